/*
 * Turns any caught exception into message text: a database error's own message, otherwise what()
 * decoded as local 8-bit.
 */
#include "prescriptions/OknoRecept.h"

#include "platform/Database.h"

namespace recepty {

QString TekstBledu(const std::exception &e)
{
    if (const auto *b = dynamic_cast<const platform::DatabaseError *>(&e))
        return b->message();
    return QString::fromLocal8Bit(e.what());
}

} // namespace recepty
