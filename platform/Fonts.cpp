#include "platform/Fonts.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>

namespace platform {

namespace {

const char *const kTahomaFolders[] = {
    "/usr/share/wine/fonts/",
    "/usr/lib/wine/fonts/",
};

// Wine's tahomabd.ttf carries the regular outlines with bold advances (the
// outlines of "l" and "H" are identical in both files), so Qt would draw bold
// text thin. Only the regular face is loaded; Qt emboldens it on screen, on
// images and in PDF.
bool loadTahoma()
{
    for (const char *folder : kTahomaFolders) {
        const QString file = QString::fromLatin1(folder) + QStringLiteral("tahoma.ttf");
        if (QFile::exists(file) && QFontDatabase::addApplicationFont(file) >= 0)
            return true;
    }
    return false;
}

} // namespace

bool loadFonts()
{
    static const bool tahoma = [] {
        const bool loaded = loadTahoma();
        QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
        QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
        QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
        // Verdana (social-insurance form) has no metric clone; DejaVu Sans is its
        // descendant and closest in width.
        QFont::insertSubstitution(QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans"));
        return loaded;
    }();
    return tahoma;
}

QString resolvedFamily(const QString &face)
{
    return QFontInfo(QFont(face)).family();
}

} // namespace platform
