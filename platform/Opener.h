#pragma once
// Opening a file or address with its associated program. Only http(s)
// addresses and existing local files are opened; tests install a catcher so
// nothing is launched.
#include <QString>
#include <functional>

namespace platform {

using OpenHandler = std::function<bool(const QString &target)>;

// Returns false when the target is refused (not http/https, file missing) or
// the desktop could not open it; the latter is also told to the user.
bool openExternal(const QString &target);
OpenHandler setOpenHandler(OpenHandler handler);

// F1 in any window of the program calls `openHelp`: one application-wide
// filter, installed by the first call (a later call only replaces the
// function). A window that takes F1 as its own shortcut keeps it.
void setHelpKeyHandler(std::function<void()> openHelp);

} // namespace platform
