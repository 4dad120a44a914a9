#pragma once
// What the program's small dialogs share: a place in the middle of the screen.
class QWidget;

void CentrujNaEkranie(QWidget *okno);
