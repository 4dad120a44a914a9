#pragma once
// What the program's small dialogs share: Tahoma at the size Windows gives
// dialog text, and a place in the middle of the screen.
class QWidget;

void UstawCzcionkeOkna(QWidget *okno);
void CentrujNaEkranie(QWidget *okno);
