#pragma once
// What the mail windows share: the program's Tahoma at the size Windows gives
// its dialogs (8 points at 96 dots per inch: an em of 11 pixels).
#include <QFont>
#include <QWidget>

namespace poczta {

inline void UstawCzcionkeOkna(QWidget *okno)
{
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(11);
    okno->setFont(f);
}

} // namespace poczta
