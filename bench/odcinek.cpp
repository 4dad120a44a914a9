// The short form's stub: laying out its two blocks for a page (the PDF's at
// 96 dpi, a printer's at 600 dpi) and the editors' count, for orders whose
// payer and title fill the stub. Run by hand:
//   QT_QPA_PLATFORM=offscreen build/bench_odcinek [orders]
#include "platform/Canvas.h"
#include "platform/Fonts.h"
#include "printing/MiejsceNaTekst.h"
#include "printing/UkladPrzelewu.h"
#include "store/PrzelewDane.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <cstdio>

int main(int argc, char **argv)
{
    // The offscreen platform is set only when the variable is empty, so the benchmark runs without
    // a display but a platform the caller chose is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::loadFonts();
    const int ile = argc > 1 ? atoi(argv[1]) : 200;

    // The phrase is repeated until the text reaches n characters and then cut to exactly n; for
    // example, "ab" with n = 5 gives "ababa". This gives each field a fixed length however long
    // the phrase is.
    auto powtorz = [](const QString &fraza, int n) {
        QString t;
        while (t.size() < n)
            t += fraza;
        return t.left(n);
    };
    _PrzelewDane d;
    d.typ_dok = 1;
    d.skrocony = 1;
    d.odbiorca = powtorz(QStringLiteral("Żółta Łąka Spółka "), 70);
    d.odbiorca_cd = powtorz(QStringLiteral("ul. Źródlana 5 Gdańsk "), 70);
    // The payer holds two lines joined by CRLF, of 99 and 97 characters, so the stub has to lay
    // out a line break inside one field.
    d.zlec = powtorz(QStringLiteral("Gęślarz Spółka Jawna "), 99) + QStringLiteral("\r\n")
             + powtorz(QStringLiteral("ulica Długa Łódź "), 97);
    d.bnk_tytulem = powtorz(QStringLiteral("Tytułem Płatności "), 200);
    d.bnk_tytulem_cd = powtorz(QStringLiteral("Za Usługi Księgowe "), 200);

    // Each layout variant is paired with its own resolution, and that one value sets both the
    // canvas and the layout's parameters.
    for (const auto &[wariant, dpi] : {std::pair{WariantPrzelewu::Pdf, 96}, std::pair{WariantPrzelewu::Drukarka, 600}}) {
        QImage obraz(8, 8, QImage::Format_RGB32);
        platform::Canvas c(&obraz, dpi, dpi);
        const UkladPrzelewu g(d, UkladPrzelewu::Parametry{wariant, 1, true, dpi});
        QElapsedTimer t;
        t.start();
        int linii = 0;
        // Each pass lays out both blocks, so dividing the line total by ile gives the lines of one
        // whole stub.
        for (int i = 0; i < ile; ++i)
            for (BlokOdcinka blok : {BlokOdcinka::Odbiorca, BlokOdcinka::Zleceniodawca})
                linii += int(UlozNaOdcinku(c, g, d, blok).linie.size());
        std::printf("%4d dpi: %d stubs laid out in %lld ms (%.2f ms a stub, %d lines)\n", dpi, ile,
                    t.elapsed(), double(t.elapsed()) / ile, linii / ile);
    }
    QElapsedTimer t;
    t.start();
    int znakow = 0;
    // znakow is overwritten on every pass, so the printed figure is the count of a single order's
    // two blocks added together.
    for (int i = 0; i < ile; ++i)
        znakow = ZnakowNaOdcinku(d, BlokOdcinka::Zleceniodawca) + ZnakowNaOdcinku(d, BlokOdcinka::Odbiorca);
    std::printf("editors' count: %d orders in %lld ms (%.2f ms an order, %d characters)\n", ile, t.elapsed(),
                double(t.elapsed()) / ile, znakow);
    return 0;
}
