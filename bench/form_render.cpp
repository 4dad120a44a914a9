// Time to draw one transfer form page (both copies of the standard format) at
// printer resolution on an A4 image, averaged over repeated renders.
// Usage: bench_form_render [renders] [dpi]
#include "platform/Canvas.h"
#include "platform/Fonts.h"
#include "printing/RysujPrzelew.h"
#include "store/Faktura.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <cstdio>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    platform::loadFonts();
    const int ile = argc > 1 ? std::max(1, atoi(argv[1])) : 20;
    const int dpi = argc > 2 ? std::max(72, atoi(argv[2])) : 600;

    _PrzelewDane d;
    d.odbiorca = QStringLiteral("Jan Kowalski");
    d.odbiorca_cd = QStringLiteral("ul. Długa 5, 00-950 Warszawa");
    d.odbiorca_konto = QStringLiteral("12102030405060708090102030");
    d.zlec = QStringLiteral("Firma Sp. z o.o.\r\nul. Krótka 1");
    d.bnk_tytulem = QStringLiteral("Faktura 12/2026");
    d.bnk_tytulem_cd = QStringLiteral("za usługi");
    d.waluta = QStringLiteral("PLN");
    d.kwota = 1234.5;
    d.oplata = QStringLiteral("5,00");

    QImage strona(A4Szerokosc(dpi), A4Wysokosc(dpi), QImage::Format_RGB32);
    const double skala = platform::screenScale(dpi);
    auto rysuj = [&](bool kody) {
        gTytul1JakoBarCode = gTytul2JakoBarCode = kody;
        strona.fill(Qt::white);
        platform::Canvas c(&strona, dpi, dpi);
        _Blankiet f;
        f.UstawDane(d);
        RysujPrzelew(f, c, 1, false, dpi, strona.width(), strona.height(), skala, 0, 0, 0);
        f.UstawKolorTla(0xC1DCF7);
        RysujPrzelew(f, c, 2, false, dpi, strona.width(), strona.height(), skala, 0, 0, 0);
    };
    for (const bool kody : {false, true}) {
        rysuj(kody); // fonts and glyph caches warm
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < ile; ++i)
            rysuj(kody);
        const double ms = double(t.nsecsElapsed()) / 1e6 / ile;
        std::printf("transfer page, 2 copies, %d dpi (%dx%d), title barcodes %s: %.1f ms per page (%d renders)\n",
                    dpi, strona.width(), strona.height(), kody ? "on " : "off", ms, ile);
    }
    // What clearing the page alone costs, to read the figures above by.
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < ile; ++i)
        strona.fill(Qt::white);
    std::printf("clearing the page alone: %.1f ms\n", double(t.nsecsElapsed()) / 1e6 / ile);
    return 0;
}
