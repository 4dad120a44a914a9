/*
 * Answers now() and today() from the system clock, unless setNow has fixed a moment; that moment
 * holds until setNow(nullopt) clears it.
 */
#include "platform/Clock.h"

namespace platform {
namespace {
std::optional<QDateTime> &fixedNow()
{
    // A function-local static is built on first use, so it is ready for calls made during other
    // statics' initialization.
    static std::optional<QDateTime> value;
    return value;
}
} // namespace

QDateTime now() { return fixedNow() ? *fixedNow() : QDateTime::currentDateTime(); }
QDate today() { return now().date(); }
void setNow(std::optional<QDateTime> fixed) { fixedNow() = std::move(fixed); }

} // namespace platform
