#pragma once
// The help pages that ship beside the program, and the printer setup whose
// choice every printout of the program then uses.
#include <QString>

class QWidget;

// The help file in the program folder.
QString PlikPomocy();
// Opens the help in the web browser; without the file nothing happens.
void PokazPomoc();

// The printer setup dialog on the program's one printer; what the user picks
// there (printer, paper, orientation) stays for every later printout.
void UstawieniaDrukarki(QWidget *rodzic);
