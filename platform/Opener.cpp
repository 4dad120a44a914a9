/*
 * Opens an http(s) address, or an existing regular file, with the program the desktop associates
 * with it, and sends a plain F1 to a help callback. openExternal checks the target first. It then
 * passes the target to the OpenHandler kept in a function-local static when one is set, and
 * otherwise to QDesktopServices, showing a warning when that fails. The F1 filter is one object
 * watching every event of the application, and setHelpKeyHandler only swaps its callback.
 */
#include "platform/Opener.h"

#include "platform/Messages.h"

#include <QApplication>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <utility>

namespace platform {
namespace {
OpenHandler &installed()
{
    static OpenHandler handler;
    return handler;
}
// Catches F1 before the window that has the focus sees it.
class HelpKeyFilter : public QObject {
public:
    using QObject::QObject;
    std::function<void()> FOpenHelp;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // With no callback set, F1 goes on to the widget as usual.
        if (event->type() == QEvent::KeyPress && FOpenHelp && watched->isWidgetType()) {
            const auto *key = static_cast<QKeyEvent *>(event);
            // Shift+F1 or Ctrl+F1 reach the window untouched; returning true stops a plain F1
            // here.
            if (key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier) {
                FOpenHelp();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};
} // namespace

void setHelpKeyHandler(std::function<void()> openHelp)
{
    static HelpKeyFilter *filter = nullptr;
    if (!filter) {
        // Parented to the application, so it lives as long as qApp; the static pointer keeps a
        // second call from installing a second filter.
        filter = new HelpKeyFilter(qApp);
        qApp->installEventFilter(filter);
    }
    filter->FOpenHelp = std::move(openHelp);
}

bool openExternal(const QString &target)
{
    QUrl url;
    const QString lower = target.trimmed().toLower();
    if (lower.startsWith(QLatin1String("http://")) || lower.startsWith(QLatin1String("https://"))) {
        url = QUrl(target.trimmed(), QUrl::StrictMode);
        if (!url.isValid())
            return false;
    } else {
        QFileInfo fi(target);
        // A folder or a missing path is refused before anything is started.
        if (!fi.exists() || !fi.isFile())
            return false;
        url = QUrl::fromLocalFile(fi.absoluteFilePath());
    }
    // A handler gets the local path or the address text, and its answer is returned without
    // opening anything.
    if (installed())
        return installed()(url.isLocalFile() ? url.toLocalFile() : url.toString());
    if (QDesktopServices::openUrl(url))
        return true;
    // Nothing on this system opens it: the user is told what was not shown
    // and, for a file just written, where it is.
    platform::showMessage(url.isLocalFile()
                              ? QStringLiteral("Nie można otworzyć pliku %1: w systemie nie ma programu, który go "
                                               "pokazuje. Plik jest zapisany w tym miejscu.")
                                    .arg(QDir::toNativeSeparators(url.toLocalFile()))
                              : QStringLiteral("Nie można otworzyć adresu %1: w systemie nie ma przeglądarki "
                                               "stron WWW.")
                                    .arg(url.toString()),
                          platform::Icon::Warning);
    return false;
}

OpenHandler setOpenHandler(OpenHandler handler)
{
    return std::exchange(installed(), std::move(handler));
}

} // namespace platform
