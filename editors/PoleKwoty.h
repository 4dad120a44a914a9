#pragma once
// A money entry of the editors: right-aligned, digits with blanks between
// groups and at most two decimals after a comma or point, shown again with
// two decimals when the user leaves it ("0,00" when emptied).
#include <QString>
#include <optional>

class QLineEdit;
class QWidget;

QLineEdit *NowePoleKwoty(const QString &nazwa, QWidget *rodzic);

// The amount of such an entry: an empty entry is 0; nullopt when the text is
// not a number.
std::optional<double> CzytajKwote(const QString &tekst);
