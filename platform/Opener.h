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

} // namespace platform
