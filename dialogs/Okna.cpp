/*
 * Centres a window of its current size through platform::placeCentred.
 */
#include "dialogs/Okna.h"

#include "platform/Widgets.h"

#include <QWidget>

void CentrujNaEkranie(QWidget *okno)
{
    platform::placeCentred(okno, okno->size());
}
