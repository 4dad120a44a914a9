#pragma once
// The program's one clock. Tests fix "now" to make dates repeatable.
#include <QDateTime>
#include <optional>

namespace platform {

QDateTime now();
QDate today();
// Fixes the clock (nullopt returns to the system clock).
void setNow(std::optional<QDateTime> fixed);

} // namespace platform
