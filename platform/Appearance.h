#pragma once
// How the program's windows look and speak, whatever the system's settings:
// the bundled Tahoma at the size the windows were laid out for, a Polish locale
// and Qt's own Polish texts (context menus, calendars, standard buttons).
#include <QString>

class QFont;
class QWidget;

namespace platform {

// Windows' message font: Tahoma 8 pt at 96 dpi is 11 pixels high.
constexpr int kWindowFontPixels = 11;

// The window font: the bundled Tahoma at kWindowFontPixels.
QFont windowFont();
// Gives a window (and so its controls) the window font, whatever the
// application's font is.
void useWindowFont(QWidget *window);

// Loads the fonts, makes the Tahoma window font the application's font, sets
// the Polish locale as the default and installs Qt's Polish translations.
// Needs the application object; safe to call again. Returns false when Qt's
// Polish translations could not be loaded (the program then runs with
// English standard texts).
bool applyProgramLook();

// Makes the dates that Qt formats with the system's locale (the file dialog's
// "Date Modified" column) Polish too, whatever the user's environment says:
// the time category of the environment is set to Polish. Call before the
// application object is made; the other categories stay as they are.
void preparePolishSystemDates();

// Where Qt's Polish translation of its own texts was looked for.
QString qtTranslationsFolder();

} // namespace platform
