#include "dialogs/Okna.h"

#include <QFont>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void UstawCzcionkeOkna(QWidget *okno)
{
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(11); // 8 points at 96 dots per inch
    okno->setFont(f);
}

void CentrujNaEkranie(QWidget *okno)
{
    if (const QScreen *ekran = QGuiApplication::primaryScreen())
        okno->move(ekran->availableGeometry().center() - okno->rect().center());
}
