#include "dialogs/Okna.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void CentrujNaEkranie(QWidget *okno)
{
    if (const QScreen *ekran = QGuiApplication::primaryScreen())
        okno->move(ekran->availableGeometry().center() - okno->rect().center());
}
