#pragma once
// What the prescription windows share: room for the marks of Polish capitals
// and the reporting of a database error that reaches a command.
#include <QString>
#include <exception>

class QAbstractItemView;
class QLabel;

namespace recepty {

// Room above the text for the marks of Polish capitals (Ś, Ż, Ź), which
// Tahoma draws above the ascent Qt reports for it: rows of a list and a label.
void WierszeZZnakamiDiakrytycznymi(QAbstractItemView *widok);
void EtykietaZZnakamiDiakrytycznymi(QLabel *etykieta);
// The message a database error or any other failure of a command shows.
QString TekstBledu(const std::exception &e);

} // namespace recepty
