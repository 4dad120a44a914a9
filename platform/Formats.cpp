/*
 * Keeps one process-wide Formats value, created on first use; setFormats replaces it wholesale.
 */
#include "platform/Formats.h"

namespace platform {
namespace {
Formats &current()
{
    static Formats value;
    return value;
}
} // namespace

const Formats &formats() { return current(); }
void setFormats(const Formats &formats) { current() = formats; }

} // namespace platform
