#pragma once
// The pictures of the ribbon's and the filter bar's commands. They are drawn
// by the program itself, so they look the same on every desktop, with no icon
// theme and no files to find.
#include <QIcon>
#include <QString>

// The icon of a command by its action's name ("nowyPrzelew", "drukarka", ...);
// a null icon for a name that has none.
QIcon IkonaPolecenia(const QString &nazwa);
