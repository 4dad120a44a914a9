/*
 * Draws the blank prescription form and works out how much of a provider's or doctor's line fits
 * on it. RysujRecepte places one form on the page by its position, resets the canvas font, pen and
 * brush, then draws the rules, captions and optional data rows. Every data row goes through
 * WierszRecepty, which first shrinks the font and then cuts the text at a whole character.
 * ZnakowWWierszuRecepty runs that same routine on scratch canvases at several resolutions, so a
 * caller can learn the printable length before drawing.
 */
#include "printing/RysujRecepte.h"

#include "printing/MiejsceNaTekst.h"
#include "printing/Olowek.h"

#include <QImage>
#include <algorithm>

using platform::Canvas;

// Each form is shifted right by px(94) + px(3), the form width plus a 3 mm gap, converted
// separately. For pozycja 2 the form starts two such steps right of x.
void RysujRecepte(const _Blankiet &blankiet, Canvas &canvas, double x, double y, int pozycja, int dpi, double)
{
    auto px = [dpi](int mm) { return platform::mmToPixels(mm, dpi); };
    const _DaneRecepty &r = blankiet.Recepta;

    const int X = px(int(x)) + pozycja * (px(94) + px(3));
    const int Y = px(int(y));

    // Every font, pen and brush setting the form relies on is set here, so nothing is inherited
    // from whatever the caller drew before.
    canvas.font().name = QStringLiteral("Tahoma");
    canvas.font().color = 0x000000;
    canvas.font().bold = canvas.font().italic = canvas.font().underline = canvas.font().strikeOut = false;
    canvas.font().escapement = 0;
    canvas.font().width = 0;
    canvas.setFontSize(8);
    canvas.pen().color = 0x000000;
    canvas.brush().style = platform::BrushStyle::Clear;

    // Text height of the font at a size, as the canvas reports it.
    auto h = [&canvas](int rozmiar) {
        canvas.setFontSize(rozmiar);
        return canvas.textHeight(QStringLiteral("Śp"));
    };
    auto tekst = [&](int rozmiar, int tx, int ty, const QString &t) {
        canvas.setFontSize(rozmiar);
        canvas.textOut(X + tx, Y + ty, t);
    };
    // Centred between the right-hand column's divider and the form's edge.
    auto wKolumnie = [&](int rozmiar, int dol, const QString &t) {
        canvas.setFontSize(rozmiar);
        const int a = px(63), b = px(94);
        // The text's bottom rests on the rule at dol, so each caption sits just above the line
        // that closes its third.
        canvas.textOut(X + a + (b - a - canvas.textWidth(t)) / 2, Y + dol - h(rozmiar), t);
    };
    auto linia = [&](int x1, int x2, int ly) {
        canvas.moveTo(X + x1, Y + ly);
        canvas.lineTo(X + x2, Y + ly);
    };

    // These are zone heights in pixels: 36 mm for the provider, 41 mm for the patient, and a date
    // zone that starts 32 mm above the form's 199 mm bottom.
    const int dostawca = px(36);
    const int pacjent = px(41);
    const int strefaDaty = px(199) - px(32);
    const int h8 = h(8);
    const int h10 = h(10);
    const int h11 = h(11);

    if (blankiet.RamkaRecepty)
        canvas.rectangle(X, Y, X + px(94), Y + px(199));
    linia(0, px(94), dostawca);
    canvas.moveTo(X + px(63), Y + dostawca);
    canvas.lineTo(X + px(63), Y + dostawca + pacjent);
    // The right column, from 63 mm to 94 mm, is split into three equal parts by rules at one and
    // two thirds of the patient zone. Each caption sits on the rule below it.
    linia(px(63), px(94), dostawca + pacjent / 3);
    wKolumnie(8, dostawca + pacjent / 3, QStringLiteral("Oddział NFZ"));
    wKolumnie(8, dostawca + 2 * pacjent / 3, QStringLiteral("Uprawnienia"));
    wKolumnie(8, dostawca + pacjent, QStringLiteral("Ch. przewlekłe"));
    tekst(11, 0, h11 / 5, QStringLiteral(" Recepta ") + r.NumerRecepty);
    tekst(6, 0, dostawca - h(6), QStringLiteral(" Świadczeniodawca"));
    // A provider's or doctor's line stays inside its own form (see
    // WierszRecepty), on the line's usual baseline when it is set smaller.
    auto wiersz = [&](int tx, int ty, const QString &t) {
        canvas.setFontSize(8);
        // The ascent is taken at 8 points before any shrinking. Subtracting the shrunk font's
        // ascent lowers a smaller line so that its baseline matches that of an 8-point line.
        const int nadLinia = canvas.textMetrics().ascent;
        const QString widoczny = WierszRecepty(canvas, t, px(94) - px(1) - tx);
        canvas.textOut(X + tx, Y + ty + nadLinia - canvas.textMetrics().ascent, widoczny);
        // WierszRecepty leaves the canvas at the size it chose, so the size goes back to 8 for the
        // next row.
        canvas.setFontSize(8);
    };
    if (blankiet.DrukujDaneSwiadczeniodawcy) {
        wiersz(0, 2 * h8, QStringLiteral(" ") + r.NazwaSwiadczeniodawcy1);
        wiersz(0, 3 * h8, QStringLiteral(" ") + r.NazwaSwiadczeniodawcy2);
        wiersz(0, 4 * h8, QStringLiteral(" ") + r.NazwaSwiadczeniodawcy3);
    }
    if (blankiet.DrukujDaneLekarza) {
        wiersz(0, 6 * h8, QStringLiteral(" ") + r.NazwiskoLekarza);
        wiersz(0, 7 * h8, QStringLiteral(" ") + r.ImionaLekarza);
    }
    tekst(10, 0, dostawca + h10 / 2, QStringLiteral(" Pacjent"));
    tekst(10, 0, dostawca + pacjent - h10, QStringLiteral(" PESEL"));
    tekst(10, 0, dostawca + pacjent + h10 / 2, QStringLiteral(" Rp."));
    linia(px(63), px(94), dostawca + 2 * pacjent / 3);
    linia(0, px(94), dostawca + pacjent);
    linia(0, px(94), strefaDaty);
    linia(0, px(31), strefaDaty + px(10));
    linia(0, px(31), strefaDaty + 2 * px(10));
    tekst(6, 0, strefaDaty, QStringLiteral(" Data wystawienia"));
    tekst(6, 0, strefaDaty + px(10), QStringLiteral(" Data realizacji od dnia"));
    tekst(8, px(63) - px(10), strefaDaty + px(10) / 5, QStringLiteral("dane id. i podpis lekarza"));
    // The number is indented by half of (94 − 80) mm, as for a centred 80 mm field, and placed 6
    // mm above the date zone.
    if (!r.NumerRecepty.isEmpty())
        tekst(8, (px(94) - px(80)) / 2, strefaDaty - px(6), r.NumerRecepty);
    if (blankiet.DrukujDaneSwiadczeniodawcy && !r.UmowaSwiadczeniodawcy.isEmpty()) {
        // The contract number stands right of the provider's lines; when the
        // second or third line reaches under it, it moves down below them.
        const int xUmowy = int(0.75 * px(50));
        canvas.setFontSize(8);
        const int odstep = canvas.textWidth(QStringLiteral(" "));
        // The overlap test is always done at 8 points with one extra space width. The first
        // provider line is not tested, because the number starts 6 mm below it.
        const bool zachodzi = canvas.textWidth(QStringLiteral(" ") + r.NazwaSwiadczeniodawcy2) + odstep > xUmowy
                              || canvas.textWidth(QStringLiteral(" ") + r.NazwaSwiadczeniodawcy3) + odstep > xUmowy;
        wiersz(xUmowy, zachodzi ? 5 * h8 : 2 * h8 + px(6), r.UmowaSwiadczeniodawcy);
    }
    if (blankiet.DrukujDaneLekarza && !r.NumerLekarza.isEmpty())
        wiersz(px(50), 6 * h8 + px(6), r.NumerLekarza);
}

QString WierszRecepty(Canvas &canvas, const QString &tekst, int szerokosc)
{
    // The order matters: the font is shrunk first, then whole characters are counted at the size
    // finally chosen.
    olowek::Dopasuj(canvas, tekst, szerokosc, 8, 6);
    return tekst.left(CalychZnakow(canvas, tekst, szerokosc));
}

int ZnakowWWierszuRecepty(const QString &tekst, int odLewej)
{
    // Letters are not equally wide at every resolution: the narrowest result
    // of the usual printer and screen resolutions counts.
    int najmniej = int(tekst.size());
    // The 1x1 image only hosts a canvas for measuring; nothing drawn on it is kept.
    QImage obraz(1, 1, QImage::Format_RGB32);
    for (int dpi : {96, 300, 600, 1200}) {
        Canvas canvas(&obraz, dpi, dpi);
        canvas.font().name = QStringLiteral("Tahoma");
        const int szerokosc = platform::mmToPixels(94, dpi) - platform::mmToPixels(1, dpi)
                              - int(odLewej * platform::mmToPixels(1000, dpi) / 1000.0);
        najmniej = std::min(najmniej, int(WierszRecepty(canvas, tekst, szerokosc).size()));
    }
    return najmniej;
}
