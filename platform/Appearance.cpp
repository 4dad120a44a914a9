#include "platform/Appearance.h"

#include "platform/Fonts.h"
#include "platform/Widgets.h"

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
// Texts of Qt's own dialogs that Qt's Polish translation lacks (Qt 6.4), asked
// for under these contexts: without them the printer dialog's options read
// English. Only what is missing is here, so Qt's own texts stay in force.
class MissingQtTexts : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *sourceText, const char *disambiguation, int n) const override
    {
        Q_UNUSED(disambiguation);
        Q_UNUSED(n);
        struct Text {
            const char *context, *source, *polish;
        };
        static const Text texts[] = {
            {"QPrintSettingsOutput", "Pages", "Strony"},
            {"QPrintSettingsOutput",
             "Specify pages or ranges separated by commas. Ranges are specified by two numbers separated by a "
             "hyphen. E.g: 3,5-7,9 prints pages 3, 5, 6, 7 and 9.",
             "Podaj numery stron lub zakresy stron rozdzielone przecinkami. Zakres to dwie liczby rozdzielone "
             "łącznikiem. Np. 3,5-7,9 drukuje strony 3, 5, 6, 7 i 9."},
            {"QPrintSettingsOutput", "Double Sided Printing", "Druk dwustronny"},
            {"QPrintSettingsOutput", "Off", "Wyłączony"},
            {"QPrintSettingsOutput", "Long side binding", "Łączenie wzdłuż dłuższej krawędzi"},
            {"QPrintSettingsOutput", "Short side binding", "Łączenie wzdłuż krótszej krawędzi"},
            {"QPrintPropertiesWidget", "Advanced", "Zaawansowane"},
            {"QPrintPropertiesWidget", "There are conflicts in some options. Please fix them.",
             "Niektóre opcje wykluczają się wzajemnie. Popraw je."},
            {"QAbstractFileIconProvider", "Drive", "Napęd"},
        };
        if (!context || !sourceText)
            return QString();
        for (const Text &t : texts)
            if (qstrcmp(context, t.context) == 0 && qstrcmp(sourceText, t.source) == 0)
                return QString::fromUtf8(t.polish);
        return QString();
    }
};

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
    keepWindowsOnScreen();

    // Month and day names, number texts of Qt's widgets: Polish on any system.
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));

    static QTranslator *qtTexts = nullptr;
    bool loaded = true;
    if (!qtTexts) {
        auto *t = new QTranslator(qApp);
        if (t->load(QLocale(QLocale::Polish, QLocale::Poland), QStringLiteral("qtbase"), QStringLiteral("_"),
                    qtTranslationsFolder())) {
            QCoreApplication::installTranslator(t);
            qtTexts = t;
        } else {
            delete t;
            loaded = false;
        }
    }
    // After Qt's own, so that it is asked first; it answers only what Qt's lacks.
    static QTranslator *missingTexts = nullptr;
    if (!missingTexts) {
        missingTexts = new MissingQtTexts(qApp);
        QCoreApplication::installTranslator(missingTexts);
    }
    return loaded;
}

} // namespace platform
