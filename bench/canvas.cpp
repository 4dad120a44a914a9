// Measures the canvas's text drawing and a whole prescription page, by hand:
//   build/bench_canvas
#include "platform/Canvas.h"
#include "platform/Fonts.h"
#include "printing/Hbarcode.h"
#include "printing/RysujRecepte.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <cstdio>

// Times text drawing and a prescription page on offscreen images. The first block draws at 96 dpi
// and the second at 600 dpi, each with its own Canvas over one shared 2000x2000 image; the second
// also times textWidth and H_DrawBar. The last part draws three prescription forms per page, ten
// times, on a page sized by A4Szerokosc and A4Wysokosc. Each part runs a fixed loop under a
// QElapsedTimer and prints the mean cost per call or per page.
int main(int argc, char **argv)
{
    // The platform plugin is chosen when QApplication is constructed, so this has to come first;
    // offscreen lets the benchmark run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Fonts are loaded once, before any timed loop, so every loop draws with the same loaded
    // fonts.
    platform::loadFonts();

    QImage image(2000, 2000, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // Screen resolution: glyphs come from Qt's glyph cache.
        platform::Canvas canvas(&image, 96, 96);
        canvas.brush().style = platform::BrushStyle::Clear;
        QElapsedTimer t;
        t.start();
        const int n = 20000;
        for (int i = 0; i < n; ++i) {
            // i % 6 cycles the size through 6 to 11 pt. The position spreads the calls over the
            // image: i = 300 gives x 300 and y 2100 % 1800 = 300.
            canvas.setFontSize(6 + i % 6);
            canvas.textOut(i % 1500, (i * 7) % 1800, QStringLiteral("nazwa odbiorcy"));
        }
        // Nanoseconds divided by 1000 and by n give microseconds per call.
        std::printf("textOut, 96 dpi, sizes 6-11 pt: %.1f us per call\n", t.nsecsElapsed() / 1000.0 / n);
    }
    {
        // Glyphs over 64 pixels are drawn as outlines by Qt's raster engine.
        platform::Canvas canvas(&image, 600, 600);
        canvas.brush().style = platform::BrushStyle::Clear;
        QElapsedTimer t;
        t.start();
        const int n = 20000;
        for (int i = 0; i < n; ++i) {
            canvas.setFontSize(6 + i % 6);
            canvas.textOut(i % 1500, (i * 7) % 1800, QStringLiteral("nazwa odbiorcy"));
        }
        std::printf("textOut, 600 dpi, sizes 6-11 pt: %.1f us per call\n", t.nsecsElapsed() / 1000.0 / n);
        // restart() reuses the timer, so textWidth is timed alone, without drawing.
        t.restart();
        for (int i = 0; i < n; ++i)
            canvas.textWidth(QStringLiteral("nazwa odbiorcy"));
        std::printf("textWidth: %.1f us per call\n", t.nsecsElapsed() / 1000.0 / n);
        t.restart();
        // This loop runs 1000 times, not n, and the printf below divides by the same 1000.
        for (int i = 0; i < 1000; ++i)
            H_DrawBar(canvas, bcCode128B, QStringLiteral("Faktura 12/2026 za styczen"), 6, 2.0, csNone, 10, 10, 189,
                      canvas.font(), tsBarCode, tpBottomCenter, 0, 0xFFFFFF, 0xFFFFFF, 0);
        std::printf("H_DrawBar, 26 characters, module 6: %.1f us per call\n", t.nsecsElapsed() / 1000.0 / 1000);
    }

    const int dpi = 600;
    QImage page(A4Szerokosc(dpi, true), A4Wysokosc(dpi, true), QImage::Format_RGB32);
    _Blankiet b;
    b.RamkaRecepty = b.DrukujDaneSwiadczeniodawcy = b.DrukujDaneLekarza = true;
    b.Recepta = {QStringLiteral("0123456789012345678"), QStringLiteral("0612345678"), QStringLiteral("Przychodnia"),
                 QStringLiteral("ul. Leśna 5"), QStringLiteral("00-950 Warszawa"), QStringLiteral("1234567"),
                 QStringLiteral("Kowalska"), QStringLiteral("Anna"), QString()};
    QElapsedTimer t;
    t.start();
    const int pages = 10;
    for (int i = 0; i < pages; ++i) {
        page.fill(Qt::white);
        // The Canvas is built inside the page loop, so its construction is part of each page's
        // time, like the fill above it.
        platform::Canvas canvas(&page, dpi, dpi);
        // j runs 0, 1, 2: the three forms of one page, as the printout states.
        for (int j = 0; j < 3; ++j)
            RysujRecepte(b, canvas, 0.0, 1.0, j, dpi, Skala(dpi));
    }
    // The timer spans the whole loop, so the per-page figure includes page.fill.
    std::printf("prescription page, 3 forms, 600 dpi (incl. clearing 7016x4961): %.1f ms per page\n",
                t.nsecsElapsed() / 1e6 / pages);
    return 0;
}
