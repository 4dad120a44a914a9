#include "platform/Opener.h"

#include <QDesktopServices>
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
} // namespace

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
        if (!fi.exists() || !fi.isFile())
            return false;
        url = QUrl::fromLocalFile(fi.absoluteFilePath());
    }
    if (installed())
        return installed()(url.isLocalFile() ? url.toLocalFile() : url.toString());
    return QDesktopServices::openUrl(url);
}

OpenHandler setOpenHandler(OpenHandler handler)
{
    return std::exchange(installed(), std::move(handler));
}

} // namespace platform
