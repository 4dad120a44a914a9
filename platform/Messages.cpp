#include "platform/Messages.h"

#include "platform/BusyCursor.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <utility>

namespace platform {
namespace {
Answerer &installed()
{
    static Answerer answerer;
    return answerer;
}

QString buttonText(Button b)
{
    switch (b) {
    case Button::Ok: return QStringLiteral("OK");
    case Button::Yes: return QStringLiteral("Tak");
    case Button::No: return QStringLiteral("Nie");
    case Button::Cancel: return QStringLiteral("Anuluj");
    case Button::None: break;
    }
    return {};
}

Button showBox(const Message &m)
{
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(m.title.isEmpty() ? QApplication::applicationName() : m.title);
    // A run of text without blanks longer than a line may still break, so the
    // box never grows wider than the screen (only the shown text changes).
    QString shown;
    int run = 0;
    for (const QChar c : m.text) {
        run = c.isSpace() ? 0 : run + 1;
        if (run > 60 && !c.isLowSurrogate()) {
            shown += QChar(0x200B);
            run = 1;
        }
        shown += c;
    }
    // What the user typed or named shows as written: a file called
    // "<b>x</b>.kes" is no markup. The program's messages carry none.
    box.setTextFormat(Qt::PlainText);
    box.setText(shown);
    switch (m.icon) {
    case Icon::Information: box.setIcon(QMessageBox::Information); break;
    case Icon::Warning: box.setIcon(QMessageBox::Warning); break;
    case Icon::Error: box.setIcon(QMessageBox::Critical); break;
    case Icon::Question: box.setIcon(QMessageBox::Question); break;
    }
    QList<QPair<QAbstractButton *, Button>> map;
    for (Button b : m.buttons) {
        QMessageBox::ButtonRole role = b == Button::Yes || b == Button::Ok ? QMessageBox::AcceptRole
                                       : b == Button::No                 ? QMessageBox::NoRole
                                                                         : QMessageBox::RejectRole;
        QPushButton *pb = box.addButton(buttonText(b), role);
        map.append({pb, b});
        if (b == m.defaultButton)
            box.setDefaultButton(pb);
    }
    box.exec();
    for (const auto &p : map)
        if (p.first == box.clickedButton())
            return p.second;
    return m.buttons.contains(Button::Cancel) ? Button::Cancel : Button::No;
}
} // namespace

QString quoteStart(const QString &text, int maxChars)
{
    if (text.size() <= maxChars)
        return text;
    int n = maxChars;
    if (text.at(n - 1).isHighSurrogate())
        --n; // never half a character
    return text.left(n) + QChar(0x2026);
}

Button ask(const Message &message)
{
    // A message in the middle of long work is read and answered with the arrow.
    const ArrowCursorForAnswer arrow;
    if (installed())
        return installed()(message);
    return showBox(message);
}

Answerer setAnswerer(Answerer answerer)
{
    return std::exchange(installed(), std::move(answerer));
}

void showMessage(const QString &text, Icon icon)
{
    Message m;
    m.title = QApplication::applicationName();
    m.text = text;
    m.icon = icon;
    ask(m);
}

bool askYesNo(const QString &text, bool defaultNo, const QString &title)
{
    Message m;
    m.title = title;
    m.text = text;
    m.icon = Icon::Warning;
    m.buttons = {Button::Yes, Button::No, Button::Cancel};
    m.defaultButton = defaultNo ? Button::No : Button::Yes;
    return ask(m) == Button::Yes;
}

Button askYesNoCancel(const QString &text, const QString &title, Button defaultButton)
{
    Message m;
    m.title = title;
    m.text = text;
    m.icon = Icon::Question;
    m.buttons = {Button::Yes, Button::No, Button::Cancel};
    m.defaultButton = defaultButton;
    return ask(m);
}

} // namespace platform
