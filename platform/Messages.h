#pragma once
// Every message box and question of the program goes through ask(): the
// window layer shows a real box, tests install an answerer instead.
#include <QList>
#include <QString>
#include <functional>

namespace platform {

enum class Button { Ok, Yes, No, Cancel, None };
enum class Icon { Information, Warning, Error, Question };

struct Message {
    QString title;            // window title ("Uwaga", or the application title)
    QString text;             // the exact text the user reads, shown as plain text
    Icon icon = Icon::Information;
    QList<Button> buttons{Button::Ok};
    Button defaultButton = Button::Ok;
};

using Answerer = std::function<Button(const Message &)>;

// Shows the message (or hands it to the installed answerer) and returns the
// button pressed; closing the box counts as Cancel (or No when there is no Cancel).
Button ask(const Message &message);

// Installs an answerer; returns the previous one. An empty answerer restores
// the real message box.
Answerer setAnswerer(Answerer answerer);

// What a message quotes of the user's input: the text itself when short, else
// its start followed by "…", so that a pasted page never makes a box wider
// than the screen.
QString quoteStart(const QString &text, int maxChars = 40);

// Shorthands used all over the program.
void showMessage(const QString &text, Icon icon = Icon::Information);
bool askYesNo(const QString &text, bool defaultNo = false, const QString &title = QStringLiteral("Uwaga"));
// `defaultButton` is what Enter answers; a question whose Yes destroys data gives No.
Button askYesNoCancel(const QString &text, const QString &title = QStringLiteral("Uwaga"),
                      Button defaultButton = Button::Yes);

} // namespace platform
