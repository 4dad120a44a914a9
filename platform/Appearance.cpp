#include "platform/Appearance.h"

#include "platform/Fonts.h"

#include <QApplication>
#include <QFont>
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

QFont windowFont()
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(kWindowFontPixels);
    return font;
}

void useWindowFont(QWidget *window) { window->setFont(windowFont()); }

bool applyProgramLook()
{
    loadFonts();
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
