#pragma once
// What the prescription windows share: the reporting of a database error that
// reaches a command.
#include <QString>
#include <exception>

namespace recepty {

// The message a database error or any other failure of a command shows.
QString TekstBledu(const std::exception &e);

} // namespace recepty
