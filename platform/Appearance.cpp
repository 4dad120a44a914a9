#include "platform/Appearance.h"

#include "platform/Fonts.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QStringList>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QWidget>

namespace platform {

QString qtTranslationsFolder() { return QLibraryInfo::path(QLibraryInfo::TranslationsPath); }

void preparePolishSystemDates()
{
    // LC_ALL overrides every category: its value moves to LANG, the fallback of
    // the categories that are not set, so that only the time category changes.
    const QByteArray all = qgetenv("LC_ALL");
    if (!all.isEmpty()) {
        qputenv("LANG", all);
        qunsetenv("LC_ALL");
    }
    qputenv("LC_TIME", QByteArrayLiteral("pl_PL.UTF-8"));
}

namespace {
QString &loadedWindowFamily()
{
    static QString family;
    return family;
}

// Loads the windows' face from the program's folder (the build folder for the
// program and its tests alike); false when it is not there.
bool loadWindowFace()
{
    if (!loadedWindowFamily().isEmpty())
        return true;
    const QString file = QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(kWindowFontFile);
    const int id = QFontDatabase::addApplicationFont(file);
    if (id < 0)
        return false;
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (!families.contains(QLatin1String(kWindowFontFamily)))
        return false;
    loadedWindowFamily() = QLatin1String(kWindowFontFamily);
    return true;
}
} // namespace

QString windowFontFamily()
{
    return loadedWindowFamily().isEmpty() ? QStringLiteral("Tahoma") : loadedWindowFamily();
}

QFont windowFont()
{
    QFont font(windowFontFamily());
    font.setPixelSize(kWindowFontPixels);
    return font;
}

void useWindowFont(QWidget *window) { window->setFont(windowFont()); }

bool applyProgramLook()
{
    loadFonts();
    // Without its file the windows fall back to Tahoma itself.
    loadWindowFace();
    QApplication::setFont(windowFont());

    // Month and day names, number texts of Qt's widgets: Polish on any system.
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));

    static QTranslator *qtTexts = nullptr;
    if (!qtTexts) {
        auto *t = new QTranslator(qApp);
        if (!t->load(QLocale(QLocale::Polish, QLocale::Poland), QStringLiteral("qtbase"), QStringLiteral("_"),
                     qtTranslationsFolder())) {
            delete t;
            return false;
        }
        QCoreApplication::installTranslator(t);
        qtTexts = t;
    }
    return true;
}

} // namespace platform
