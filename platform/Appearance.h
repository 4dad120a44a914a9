#pragma once
// How the program's windows look and speak, whatever the system's settings:
// the bundled Tahoma at the size the windows were laid out for, a Polish locale
// and Qt's own Polish texts (context menus, calendars, standard buttons).
#include <QString>

namespace platform {

// Windows' message font: Tahoma 8 pt at 96 dpi is 11 pixels high.
constexpr int kWindowFontPixels = 11;

// Loads the fonts, makes the Tahoma window font the application's font, sets
// the Polish locale as the default and installs Qt's Polish translations.
// Needs the application object; safe to call again. Returns false when Qt's
// Polish translations could not be loaded (the program then runs with
// English standard texts).
bool applyProgramLook();

// Where Qt's Polish translation of its own texts was looked for.
QString qtTranslationsFolder();

} // namespace platform
