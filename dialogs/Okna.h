#pragma once
// What the program's small dialogs share: a place in the middle of the screen's
// work area, the frame included.
class QWidget;

void CentrujNaEkranie(QWidget *okno);
