#pragma once
// How the program's windows look and speak, whatever the system's settings:
// Tahoma at the size the windows were laid out for, a Polish locale
// and Qt's own Polish texts (context menus, calendars, standard buttons).
#include <QString>

class QFont;
class QWidget;

namespace platform {

// Windows' message font: Tahoma 8 pt at 96 dpi is 11 pixels high.
constexpr int kWindowFontPixels = 11;

// The face of the windows: Wine's Tahoma as the build copies it beside the
// program ("kestrino-tahoma.ttf"), under a family name of its own and with an
// ascent that holds the accents of the Polish capitals (Wine's own declares
// less, so labels and message boxes cut them off). The printed forms keep
// Tahoma itself, whose metrics their layout depends on.
constexpr const char *kWindowFontFile = "kestrino-tahoma.ttf";
constexpr const char *kWindowFontFamily = "Kestrino Tahoma";

// The family the windows are drawn in: kWindowFontFamily once applyProgramLook
// has loaded it, else (the file missing) the bundled Tahoma.
QString windowFontFamily();

// The window font: the windows' face at kWindowFontPixels.
QFont windowFont();
// Gives a window (and so its controls) the window font, whatever the
// application's font is.
void useWindowFont(QWidget *window);

// Loads the fonts (the windows' face from the program's folder), makes the
// window font the application's font, keeps every window's frame on the
// screen's work area (keepWindowsOnScreen), sets
// the Polish locale as the default and installs Qt's Polish translations,
// with the program's own Polish for the few texts of Qt's dialogs they lack.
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
