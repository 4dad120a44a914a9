#include "platform/Appearance.h"

#include "platform/Fonts.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace platform {

QString qtTranslationsFolder() { return QLibraryInfo::path(QLibraryInfo::TranslationsPath); }

bool applyProgramLook()
{
    loadFonts();
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(kWindowFontPixels);
    QApplication::setFont(font);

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
