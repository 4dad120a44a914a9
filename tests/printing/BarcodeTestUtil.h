#pragma once
// Helpers for barcode tests: draw on a white image with a quiet zone and read
// it back with zbarimg.
#include <QImage>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace testutil {

// What zbarimg reads from the picture file; empty when it finds nothing.
inline QString zbarDecode(const QString &file)
{
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("-q"), QStringLiteral("--raw"), QStringLiteral("--nodbus"), file});
    if (!zbar.waitForFinished(30000))
        return QStringLiteral("<zbarimg timed out>");
    return QString::fromUtf8(zbar.readAllStandardOutput()).trimmed();
}

inline QString zbarDecode(const QImage &image, const QTemporaryDir &dir, const QString &name)
{
    const QString file = dir.filePath(name + QStringLiteral(".png"));
    image.save(file);
    return zbarDecode(file);
}

} // namespace testutil
