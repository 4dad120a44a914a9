#include "platform/Widgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QMargins>
#include <QPointer>
#include <QScreen>
#include <QSet>
#include <QWindow>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHash>
#include <QHeaderView>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QPushButton>
#include <QSplitter>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTreeView>
#include <QTextCursor>

#include "platform/Dataset.h"
#include "platform/Messages.h"
#include "platform/Text.h"

namespace platform {

void OnDemandComboBox::showPopup()
{
    if (beforePopup)
        beforePopup();
    QComboBox::showPopup();
}

QLineEdit *namedLineEdit(const QString &name, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    return e;
}

QCheckBox *namedCheckBox(const QString &name, const QString &text, QWidget *parent)
{
    auto *c = new QCheckBox(text, parent);
    c->setObjectName(name);
    return c;
}

QDateEdit *namedDateEdit(const QString &name, QWidget *parent)
{
    auto *d = new QDateEdit(parent);
    d->setObjectName(name);
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    return d;
}

QPushButton *namedButton(const QString &name, const QString &text, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

namespace {
// The window style draws a memo's frame as a plain box that stays the same when
// the memo takes the focus, while a line edit's frame lights up. A memo that
// Tab reaches gets the line edit's frame, so the user sees where typing goes.
class MemoFrameStyle : public QProxyStyle {
public:
    explicit MemoFrameStyle(QStyle *base) : QProxyStyle(base) {}
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        if (element == PE_Frame && qobject_cast<const QPlainTextEdit *>(widget))
            element = PE_FrameLineEdit;
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
};

QStyle *memoFrameStyle()
{
    // One for every memo, made over the style the windows have (never owning that one).
    static QPointer<QStyle> style;
    if (!style) {
        QStyle *base = QStyleFactory::create(QApplication::style()->name());
        style = base ? new MemoFrameStyle(base) : nullptr;
        if (style)
            style->setParent(qApp);
    }
    return style;
}
} // namespace

QPlainTextEdit *namedMemo(const QString &name, QWidget *parent)
{
    auto *m = new QPlainTextEdit(parent);
    m->setObjectName(name);
    m->setTabChangesFocus(true);
    if (QStyle *style = memoFrameStyle())
        m->setStyle(style);
    return m;
}

namespace {
QString cutMessage(const QString &caption, int limit)
{
    return QStringLiteral("Pole \"%1\" mieści najwyżej %2: dłuższy tekst skrócono do tej długości.")
        .arg(caption, characterCount(limit));
}
} // namespace

void limitTextLength(QLineEdit *field, int limit, const QString &caption)
{
    // Not maxLength: a line edit cuts a paste to it without a word.
    QObject::connect(field, &QLineEdit::textEdited, field, [field, limit, caption](const QString &text) {
        if (text.size() <= limit)
            return;
        const int cursor = qMin(field->cursorPosition(), limit);
        field->setText(text.left(limit));
        field->setCursorPosition(cursor);
        showMessage(cutMessage(caption, limit), Icon::Warning);
    });
}

int storedLength(const QPlainTextEdit *memo)
{
    return int(crLfLines(memo->toPlainText()).size());
}

void limitTextLength(QPlainTextEdit *memo, int limit, const QString &caption)
{
    QObject::connect(memo, &QPlainTextEdit::textChanged, memo, [memo, limit, caption] {
        // A text the program loads comes in with the signals blocked and is not cut unseen.
        if (storedLength(memo) <= limit || memo->property("kestrino_cutting").toBool())
            return;
        memo->setProperty("kestrino_cutting", true);
        QString t = memo->toPlainText();
        while (!t.isEmpty() && crLfLines(t).size() > limit)
            t.chop(1);
        memo->setPlainText(t);
        memo->moveCursor(QTextCursor::End);
        memo->setProperty("kestrino_cutting", false);
        showMessage(cutMessage(caption, limit), Icon::Warning);
    });
}

QString checkTextLengths(Dataset &dataset, const QList<TypedText> &texts)
{
    for (const TypedText &t : texts) {
        const std::optional<Field> f = dataset.findField(t.column);
        if (!f || f->size() <= 0 || t.text.size() <= f->size())
            continue;
        if (t.field) {
            // A field on a page not shown: its page comes to the front first.
            for (QWidget *w = t.field->parentWidget(); w; w = w->parentWidget())
                if (auto *strony = qobject_cast<QTabWidget *>(w))
                    for (int i = 0; i < strony->count(); ++i)
                        if (strony->widget(i)->isAncestorOf(t.field))
                            strony->setCurrentIndex(i);
            t.field->setFocus();
        }
        return tooLongMessage(t.caption, int(t.text.size()), f->size());
    }
    return QString();
}

namespace {
int heldLength(const QWidget *field)
{
    if (const auto *memo = qobject_cast<const QPlainTextEdit *>(field))
        return storedLength(memo);
    if (const auto *edit = qobject_cast<const QLineEdit *>(field))
        return int(edit->text().size());
    return 0;
}

// The text cut to `limit` characters, never through a character made of two UTF-16 units.
QString cutTo(const QString &text, int limit)
{
    QString t = text.left(limit);
    if (!t.isEmpty() && t.size() < text.size() && t.back().isHighSurrogate())
        t.chop(1);
    return t;
}
} // namespace

bool cutTextsOverLimits(const QList<TextLimit> &fields)
{
    QStringList lines;
    QWidget *first = nullptr;
    for (const TextLimit &f : fields) {
        const int length = heldLength(f.field);
        if (length <= f.limit)
            continue;
        if (!first)
            first = f.field;
        lines << QStringLiteral("%1: %2, najwyżej %3").arg(f.caption, characterCount(length)).arg(f.limit);
    }
    if (!first)
        return true;
    Message m;
    m.title = QStringLiteral("Uwaga");
    m.text = (lines.size() == 1 ? QStringLiteral("Tekst w tym polu jest dłuższy, niż można zapisać:\n")
                                : QStringLiteral("Teksty w tych polach są dłuższe, niż można zapisać:\n"))
             + lines.join(QLatin1Char('\n'))
             + (lines.size() == 1 ? QStringLiteral("\n\nSkrócić go do tej długości? Wybierz „Nie”, aby wrócić "
                                                   "i poprawić go samemu.")
                                  : QStringLiteral("\n\nSkrócić je wszystkie naraz do tych długości? Wybierz „Nie”, "
                                                   "aby wrócić i poprawić je samemu."));
    m.icon = Icon::Warning;
    m.buttons = {Button::Yes, Button::No};
    m.defaultButton = Button::No;   // cutting drops the user's text
    if (ask(m) != Button::Yes) {
        first->setFocus();
        return false;
    }
    for (const TextLimit &f : fields) {
        if (heldLength(f.field) <= f.limit)
            continue;
        if (auto *memo = qobject_cast<QPlainTextEdit *>(f.field)) {
            QString t = memo->toPlainText();
            while (!t.isEmpty() && crLfLines(t).size() > f.limit)
                t = cutTo(t, int(t.size()) - 1);
            memo->setPlainText(t);
        } else if (auto *edit = qobject_cast<QLineEdit *>(f.field)) {
            edit->setText(cutTo(edit->text(), f.limit));
        }
    }
    return true;
}

namespace {
QHash<QString, QString> &lastFolders()
{
    static QHash<QString, QString> folders;   // for the run only
    return folders;
}
} // namespace

QString documentsFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString program = documents + QStringLiteral("/kestrino");
    return QFileInfo(program).isDir() ? program : documents;
}

QString startFolder(const FileChoice &choice)
{
    const QString last = lastFolders().value(choice.kind);
    if (!last.isEmpty() && QFileInfo(last).isDir())
        return last;
    if (!choice.folder.isEmpty() && QFileInfo(choice.folder).isDir())
        return QDir::cleanPath(choice.folder);
    return documentsFolder();
}

void rememberFolder(const QString &kind, const QString &path)
{
    const QFileInfo info(path);
    lastFolders().insert(kind, info.isDir() ? info.absoluteFilePath() : info.absolutePath());
}

QString polishFileSize(qint64 bytes)
{
    if (bytes < 1024)
        return polishCount(bytes, "bajt", "bajty", "bajtów");
    static const char *const jednostki[] = {"KiB", "MiB", "GiB", "TiB", "PiB", "EiB"};
    double wartosc = double(bytes) / 1024;
    int jednostka = 0;
    while (wartosc >= 1024 && jednostka < 5) {
        wartosc /= 1024;
        ++jednostka;
    }
    return QString::number(wartosc, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')) + QLatin1Char(' ')
           + QLatin1String(jednostki[jednostka]);
}

namespace {
// Qt's file list writes sizes in the system's language ("397 bytes", "14.00
// KiB" under an English one): the size column is written by the program.
class PolishSizes : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (index.column() == 1 && role == Qt::DisplayRole)
            if (const auto *pliki = qobject_cast<const QFileSystemModel *>(sourceModel())) {
                const QModelIndex zrodlo = mapToSource(index);
                if (!pliki->isDir(zrodlo))
                    return polishFileSize(pliki->size(zrodlo));
            }
        return QIdentityProxyModel::data(index, role);
    }
};
} // namespace

void chooseFileInto(QWidget *parent, QLineEdit *field, FileChoice choice)
{
    if (!field->text().isEmpty())
        choice.folder = QFileInfo(field->text()).path();
    const QString plik = chooseFile(parent, choice);
    if (!plik.isEmpty())
        field->setText(plik);
}

QString chooseFile(QWidget *parent, const FileChoice &choice)
{
    QFileDialog dialog(parent, choice.title, startFolder(choice), choice.filter);
    dialog.setProxyModel(new PolishSizes(&dialog));
    switch (choice.mode) {
    case FileChoice::Open:
        // A new name may be typed as well.
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::AnyFile);
        break;
    case FileChoice::OpenExisting:
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        break;
    case FileChoice::Save:
        dialog.setAcceptMode(QFileDialog::AcceptSave); // asks before replacing a file
        dialog.setFileMode(QFileDialog::AnyFile);
        break;
    case FileChoice::Folder:
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly, true);
        break;
    }
    if (!choice.suffix.isEmpty())
        dialog.setDefaultSuffix(choice.suffix);
    if (!choice.fileName.isEmpty())
        dialog.selectFile(choice.fileName);
    // Qt's own dialog opens too small for its detail columns: the name takes the
    // room left, size, type and date are as wide as their texts.
    dialog.resize(860, 540);
    if (auto *lista = dialog.findChild<QTreeView *>(QStringLiteral("treeView"))) {
        QHeaderView *naglowek = lista->header();
        naglowek->setStretchLastSection(false);
        naglowek->setSectionResizeMode(QHeaderView::ResizeToContents);
        naglowek->setSectionResizeMode(0, QHeaderView::Stretch);
    }
    // The places on the left get room for a folder's name.
    if (auto *podzial = dialog.findChild<QSplitter *>(QStringLiteral("splitter")))
        podzial->setSizes({170, 690});
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

QHBoxLayout *buttonRow(std::initializer_list<QPushButton *> buttons)
{
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    for (QPushButton *b : buttons)
        row->addWidget(b);
    return row;
}

QRect centredInWorkArea(const QRect &workArea, const QMargins &frame, const QSize &size)
{
    const QSize outside = size.grownBy(frame);
    const QPoint corner(workArea.x() + (workArea.width() - outside.width()) / 2,
                        workArea.y() + (workArea.height() - outside.height()) / 2);
    return QRect(corner + QPoint(frame.left(), frame.top()), size);
}

QRect fittedInWorkArea(const QRect &workArea, const QMargins &frame, const QRect &wanted, const QSize &smallest)
{
    const QSize room = workArea.size().shrunkBy(frame);
    const QSize size = wanted.size().boundedTo(room.expandedTo(smallest));
    QRect outside(wanted.topLeft() - QPoint(frame.left(), frame.top()), size.grownBy(frame));
    // Right and bottom first: when the frame is larger than the work area, its
    // top left corner is the one kept inside.
    if (outside.right() > workArea.right())
        outside.moveRight(workArea.right());
    if (outside.bottom() > workArea.bottom())
        outside.moveBottom(workArea.bottom());
    if (outside.left() < workArea.left())
        outside.moveLeft(workArea.left());
    if (outside.top() < workArea.top())
        outside.moveTop(workArea.top());
    return QRect(outside.topLeft() + QPoint(frame.left(), frame.top()), size);
}

namespace {

// What the placement keeps on a window between its showings.
const char *const kPlacedCentred = "kestrino_placedCentred"; // placed by placeCentred
const char *const kDesignedSize = "kestrino_designedSize";   // the inside size the program gave it
const char *const kPlacedSize = "kestrino_placedSize";       // the size the placement gave it
const char *const kPlacedFrame = "kestrino_placedFrame";     // the frame it was placed by

bool framedWindow(const QWidget *w)
{
    if (!w->isWindow() || w->testAttribute(Qt::WA_DontShowOnScreen)
        || w->windowFlags().testFlag(Qt::FramelessWindowHint))
        return false;
    return w->windowType() == Qt::Window || w->windowType() == Qt::Dialog;
}

// Null while the window manager has not framed the window yet.
QMargins reportedFrame(const QWidget *w)
{
    const QWindow *okno = w->windowHandle();
    return okno && okno->handle() ? okno->frameMargins() : QMargins();
}

bool fixedSize(const QWidget *w) { return w->minimumSize() == w->maximumSize(); }

// The least a window can take: what its contents need, or its size when
// nothing says.
QSize smallestSize(const QWidget *w, const QSize &designed)
{
    QSize s = w->minimumSizeHint();
    if (!s.isValid())
        return designed;
    if (!fixedSize(w))
        s = s.expandedTo(w->minimumSize());
    return s.boundedTo(designed);
}

void place(QWidget *w)
{
    const QScreen *ekran = w->screen();
    if (!ekran || !framedWindow(w))
        return;
    const QMargins ramka = frameThickness(w);
    const bool wSrodku = w->property(kPlacedCentred).toBool();
    QSize zaprojektowany = w->property(kDesignedSize).toSize();
    // A window the program (or its user) has sized since is placed at that size.
    if (!wSrodku && (!zaprojektowany.isValid() || w->size() != w->property(kPlacedSize).toSize()))
        zaprojektowany = w->size();
    const QRect chciany = wSrodku ? centredInWorkArea(ekran->availableGeometry(), ramka, zaprojektowany)
                                  : QRect(w->geometry().topLeft(), zaprojektowany);
    const QRect miejsce = fittedInWorkArea(ekran->availableGeometry(), ramka, chciany,
                                           smallestSize(w, zaprojektowany));
    w->setProperty(kDesignedSize, zaprojektowany);
    w->setProperty(kPlacedSize, miejsce.size());
    w->setProperty(kPlacedFrame, QVariant::fromValue(ramka));
    if (miejsce == w->geometry())
        return;
    // A dialog not moved by the program is centred over its parent again at
    // its next showing, as Qt does; the placement does not change that.
    const bool przesuniety = w->testAttribute(Qt::WA_Moved);
    const bool zmieniony = w->testAttribute(Qt::WA_Resized);
    if (miejsce.size() != w->size() && fixedSize(w))
        w->setFixedSize(miejsce.size());
    w->setGeometry(miejsce);
    w->setAttribute(Qt::WA_Moved, przesuniety || wSrodku);
    w->setAttribute(Qt::WA_Resized, zmieniony || wSrodku);
}

// Places every window of the program as it is shown, after its own showing
// (a dialog centres itself over its parent then), and again when the window
// manager's frame turns out other than the one it was placed by: that is
// known only once the window is framed, after it is mapped.
class WindowKeeper : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::Show: {
            if (!o->isWidgetType() || e->spontaneous() || FShowing.contains(o))
                return false;
            auto *w = static_cast<QWidget *>(o);
            if (!framedWindow(w))
                return false;
            QPointer<QWidget> okno(w);
            FShowing.insert(o);
            QCoreApplication::sendEvent(o, e);
            FShowing.remove(o);
            if (okno)
                place(w);
            return true;
        }
        case QEvent::Move:
        case QEvent::Resize:
            if (o->isWidgetType())
                placeAgainIfFramedOtherwise(static_cast<QWidget *>(o));
            return false;
        case QEvent::Expose:
            if (o->isWindowType())
                if (QWidget *w = QWidget::find(static_cast<QWindow *>(o)->winId()))
                    placeAgainIfFramedOtherwise(w);
            return false;
        default:
            return false;
        }
    }

private:
    void placeAgainIfFramedOtherwise(QWidget *w)
    {
        if (!w->isWindow() || !w->isVisible() || FShowing.contains(w) || !w->property(kPlacedFrame).isValid())
            return;
        const QMargins ramka = reportedFrame(w);
        if (ramka.isNull() || ramka == w->property(kPlacedFrame).value<QMargins>())
            return;
        place(w);
    }

    QSet<QObject *> FShowing;
};

} // namespace

QMargins frameThickness(const QWidget *window)
{
    const QMargins zgloszona = reportedFrame(window);
    if (!zgloszona.isNull())
        return zgloszona;
    QMargins najgrubsza;
    for (const QWidget *w : QApplication::topLevelWidgets()) {
        if (w == window || !w->isVisible() || !framedWindow(w))
            continue;
        const QMargins m = reportedFrame(w);
        najgrubsza = QMargins(qMax(najgrubsza.left(), m.left()), qMax(najgrubsza.top(), m.top()),
                              qMax(najgrubsza.right(), m.right()), qMax(najgrubsza.bottom(), m.bottom()));
    }
    if (!najgrubsza.isNull())
        return najgrubsza;
    // Thicker than the usual desktops' frames: a window placed by it fits under
    // any of them until its own frame is known.
    return QMargins(8, 40, 8, 8);
}

void placeCentred(QWidget *window, const QSize &size)
{
    window->setProperty(kPlacedCentred, true);
    window->setProperty(kDesignedSize, size);
    place(window);
}

void keepWindowsOnScreen()
{
    static QPointer<WindowKeeper> keeper;
    if (!keeper) {
        keeper = new WindowKeeper(qApp);
        qApp->installEventFilter(keeper);
    }
}

} // namespace platform
