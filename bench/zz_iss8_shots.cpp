// temporary, not committed
#include "platform/Canvas.h"
#include "platform/Fonts.h"
#include "printing/PrzelewBlankiet.h"
#include "printing/RysujRecepte.h"
#include "printing/RysujZUS.h"
#include "printing/RysujPodatkowy.h"
#include "tests/support/Zlecenia.h"
#include <QApplication>
#include <QImage>
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    platform::loadFonts();
    const int dpi = 150;
    {
        // At 150 dpi an A4 page is 210 / 25.4 × 150 ≈ 1240 by 297 / 25.4 × 150 ≈ 1754 pixels.
        QImage img(1240, 1754, QImage::Format_RGB32);
        img.fill(Qt::white);
        platform::Canvas c(&img, dpi, dpi);
        _Blankiet f;
        _PrzelewDane d = testy::skladki();
        d.wplata = 1;
        d.kwota = 987654321.99;
        f.UstawDane(d);
        RysujZUS(f, c, true, 0, dpi, 1);
        // Only the top 800 pixel rows of the page go into the PNG, in a folder under /tmp.
        img.copy(0, 0, 1240, 800).save("/tmp/iss8_shots/zus_gotowka.png");
    }
    {
        // A narrower canvas for the prescription. Only its top 300 rows are saved below.
        QImage img(600, 1200, QImage::Format_RGB32);
        img.fill(Qt::white);
        platform::Canvas c(&img, dpi, dpi);
        _Blankiet b;
        b.Recepta = {QStringLiteral("0123456789012345678"), QStringLiteral("0612345678"),
                     QStringLiteral("Przychodnia Zdrowie"), QStringLiteral("ul. Leśna 5"),
                     QStringLiteral("00-950 Warszawa, Aleje Jerozolimskie 123 lok. 45"),
                     QStringLiteral("1234567"), QStringLiteral("Kowalska"), QStringLiteral("Anna"), QStringLiteral("80010112345")};
        b.RamkaRecepty = true;
        // Both printing flags are set, so the image shows the provider block and the doctor block
        // together.
        b.DrukujDaneSwiadczeniodawcy = b.DrukujDaneLekarza = true;
        RysujRecepte(b, c, 0.0, 1.0, 0, dpi, 1);
        img.copy(0, 0, 600, 300).save("/tmp/iss8_shots/recepta.png");
    }
    return 0;
}
