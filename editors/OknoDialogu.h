#pragma once
// What the editors' and dialogs' windows share: the program's Tahoma at the
// size Windows gives dialogs (8 points at 96 dpi, 11 pixels).
#include <QFont>
#include <QWidget>

inline void UstawCzcionkeOkna(QWidget *okno)
{
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(11);
    okno->setFont(f);
}
