#pragma once
// The faces the forms are drawn in. Tahoma comes from Wine's metric-compatible
// copy, which fontconfig does not list, so it is loaded into the application;
// the Windows core faces the forms name resolve to their metric-compatible
// Liberation (and DejaVu) counterparts.
#include <QString>

namespace platform {

// Loads Tahoma once per process (bold is emboldened from it) and installs the
// face substitutions. Needs the Qt application object. Returns whether Tahoma
// is available; safe to call again.
bool loadFonts();

// The family Qt actually draws with for a requested face name.
QString resolvedFamily(const QString &face);

} // namespace platform
