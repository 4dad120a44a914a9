#pragma once
// The controls every window of the program builds the same way: named so that
// tests and settings find them, buttons that never take Enter from a field,
// memos that leave Tab to the focus chain, and the right-aligned row of
// buttons under a window's pages.
#include <QComboBox>
#include <QList>
#include <QString>
#include <functional>
#include <initializer_list>

class QCheckBox;
class QDateEdit;
class QHBoxLayout;
class QMargins;
class QRect;
class QSize;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace platform {

class Dataset;

// A combo box that asks for its items just before its list drops down.
class OnDemandComboBox : public QComboBox {
public:
    using QComboBox::QComboBox;
    std::function<void()> beforePopup;
    void showPopup() override;
};

QLineEdit *namedLineEdit(const QString &name, QWidget *parent);
QCheckBox *namedCheckBox(const QString &name, const QString &text, QWidget *parent);
// A date edit in day-month-year form with a calendar to drop down.
QDateEdit *namedDateEdit(const QString &name, QWidget *parent);
// A push button that is not the dialog's default: Enter in a field presses nothing.
QPushButton *namedButton(const QString &name, const QString &text, QWidget *parent);
// A plain-text memo in which Tab moves to the next control.
QPlainTextEdit *namedMemo(const QString &name, QWidget *parent);
// Keeps a field within `limit` characters where the text it holds is stored or
// printed with no more room. A paste (or a key) that would go beyond is cut at the
// limit and the user is told so, the field named by its caption. A memo counts its
// line ends as CR LF, as it is stored.
void limitTextLength(QLineEdit *field, int limit, const QString &caption);
void limitTextLength(QPlainTextEdit *memo, int limit, const QString &caption);
// The text a memo stores (line ends CR LF) and its length.
int storedLength(const QPlainTextEdit *memo);

// A typed text on its way into a column of a dataset, with the caption of the
// field the user typed it in.
struct TypedText {
    QWidget *field;
    QString caption;
    QString column;
    QString text;
};
// The message for the first text longer than its column allows (see
// tooLongMessage), with the focus moved to its field; empty when all fit. Checked
// before a row is posted, so the user reads the caption, never a column name.
QString checkTextLengths(Dataset &dataset, const QList<TypedText> &texts);

// A field (a line edit or a memo, whose line ends count as CR LF) and the most
// characters the program keeps of it.
struct TextLimit {
    QWidget *field;
    QString caption;
    int limit;
};
// Texts over their limits (such as ones an older version stored) are named all
// in one question, which offers to cut every one of them to its limit at once.
// True when none is over or the user had them cut; false when the user chose to
// go back to the window, the focus then in the first of them.
bool cutTextsOverLimits(const QList<TextLimit> &fields);

// What a file dialog of the program is asked for. Every file dialog goes
// through chooseFile, so that each opens large enough for its columns (size,
// type and date read whole, sizes in Polish) and starts where the user
// expects: the folder last used for that kind of file in this run, else the
// caller's folder, else the documents folder.
struct FileChoice {
    enum Mode { Open, OpenExisting, Save, Folder };
    Mode mode = OpenExisting;
    QString kind;      // e.g. "csv", "pdf": the last folder is remembered per kind
    QString title;
    QString folder;    // the caller's idea of where to start (may be empty)
    QString fileName;  // a proposed name, without or with a folder
    QString filter;    // e.g. "Plik CSV (*.csv)"
    QString suffix;    // default extension without the dot
};
// The chosen path (a folder in Folder mode), or "" when cancelled. The folder
// is not remembered here: the caller does that with rememberFolder once it has
// written or read the file.
QString chooseFile(QWidget *parent, const FileChoice &choice);
// Makes the folder of `path` (`path` itself when it is a folder) the one the
// next dialog for `kind` starts in, for the rest of the run. Only after a file
// was written or read there: a folder where the program was refused (a
// system folder such as /proc, which a file dialog cannot even list) is never
// offered again.
void rememberFolder(const QString &kind, const QString &path);
// A file's size as the program's file dialogs show it, in Polish whatever the
// system's language: "1 bajt", "2 bajty", "5 bajtów" below 1 KiB, else two
// decimals after a comma and the binary unit ("14,00 KiB").
QString polishFileSize(qint64 bytes);
// The file dialog of a browse button beside a path field: it starts in the
// folder of the path the field holds, and a chosen path replaces the field's
// text (left as it was when cancelled).
void chooseFileInto(QWidget *parent, QLineEdit *field, FileChoice choice);
// The folder a dialog for `choice` starts in.
QString startFolder(const FileChoice &choice);
// The program's documents folder (the user's documents + "/kestrino" when it exists).
QString documentsFolder();

// The buttons in a row pushed to the right edge, in the given order.
QHBoxLayout *buttonRow(std::initializer_list<QPushButton *> buttons);

// Windows on the screen. Geometries are a window's inside (its contents, as
// QWidget::geometry); the frame (title bar and borders) is drawn by the window
// manager, `frame` its thickness on each side. The work area is the screen
// less the desktop's panels (QScreen::availableGeometry).

// The inside of a window `size` large whose frame stands in the middle of the
// work area.
QRect centredInWorkArea(const QRect &workArea, const QMargins &frame, const QSize &size);
// The inside `wanted` brought onto the work area: made no larger than the work
// area less the frame (yet never smaller than `smallest`), then moved only as
// far as its frame needs to lie in the work area. A window that even at its
// smallest is larger than the work area keeps its title bar at the work area's
// top left, where the user can take hold of it.
QRect fittedInWorkArea(const QRect &workArea, const QMargins &frame, const QRect &wanted, const QSize &smallest);
// The frame of a top-level window as the window system reports it, or, while
// the window is not yet framed (before it is first shown under a window
// manager), the thickest frame of the program's windows already on the screen,
// else a generous guess, so that a guessed frame never lets a title bar leave
// the screen.
QMargins frameThickness(const QWidget *window);
// A window of the given inside size in the middle of its screen's work area,
// as large as the work area holds it with its frame; where the work area is
// smaller, the window takes the whole of it. A window of a fixed size keeps a
// fixed size. Placed again when it is shown and whenever the window system
// reports a frame other than the one it was placed by.
void placeCentred(QWidget *window, const QSize &size);
// From now on every window of the program opens with its frame inside its
// screen's work area: one larger than the work area gives up size down to what
// its contents need; one that would reach past an edge moves in. Windows
// placed by placeCentred stay centred. Installed once, by applyProgramLook.
void keepWindowsOnScreen();

} // namespace platform
