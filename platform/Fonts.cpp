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

bool loadTahoma()
{
    bool regular = false;
    for (const char *folder : kTahomaFolders) {
        const QString dir = QString::fromLatin1(folder);
        if (!regular && QFile::exists(dir + QStringLiteral("tahoma.ttf")))
            regular = QFontDatabase::addApplicationFont(dir + QStringLiteral("tahoma.ttf")) >= 0;
        if (QFile::exists(dir + QStringLiteral("tahomabd.ttf"))) {
            QFontDatabase::addApplicationFont(dir + QStringLiteral("tahomabd.ttf"));
            break;
        }
    }
    return regular;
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
