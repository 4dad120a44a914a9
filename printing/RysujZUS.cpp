/*
 * Draws the social-insurance payment band, one copy in the upper or lower half of an A4 page, for
 * either a transfer or a cash payment. UkladZUS supplies the geometry in pixels (band origin,
 * margins, cell width, row tops and bottoms), and RysujZUS draws in numbered steps on one shared
 * canvas. Each step sets its own pen, brush and font through the olowek helpers. The steps are
 * ordered so that later ones paint over earlier ones: white boxes over the coloured band, then the
 * frame over the boxes' edges, then marks, legends and rotated captions.
 */
#include "printing/RysujZUS.h"

#include "platform/Canvas.h"
#include "printing/MiejsceNaTekst.h"
#include "printing/Olowek.h"
#include "printing/UkladPrzelewu.h"
#include "store/Faktura.h"

#include <stdexcept>
#include <vector>

using platform::Canvas;
using platform::ColorRef;
using namespace olowek;

UkladZUS::UkladZUS(bool gornaKopia, int dpi)
    : UkladPasa(dpi, 147, 106, 24, false)
{
    // The lower copy starts one band height plus the gap below the upper one.
    if (!gornaKopia)
        y0 += H + gap;
}

namespace {

// Boxes of rows 2 to 8, in cells.
std::vector<std::pair<int, int>> polaWiersza(int i, bool krotszy4)
{
    // Each pair is (first cell, end cell) for one white box, passed to Komorka as x positions. A
    // row missing from the switch gets one box over cells 0 to 27.
    switch (i) {
    case 2: return {{0, 26}};
    case 3: return {{8, 10}, {11, 14}, {15, 27}};
    case 4: return {{0, krotszy4 ? 26 : 27}};
    case 7: return {{0, 10}, {11, 12}, {13, 27}};
    case 8: return {{0, 1}, {2, 4}, {5, 11}, {12, 27}};
    default: return {{0, 27}};
    }
}

const char *const kLegenda1[] = {"07. Typ drugiego", "identyfikatora", "N - NUSP", "R - REGON",
                                 "P - PESEL", "1 - Dowód osobisty", "2 - Paszport"};
const char *const kLegenda2[] = {"01. Nr rachunku bankowego ZUS",
                                 "Ubezpieczenie społeczne - wpisać 83 w 1 i 2 kratce",
                                 "oraz 1 w 21 kratce",
                                 "Ubezpieczenie zdrowotne - wpisać 78 w 1 i 2 kratce",
                                 "oraz 2 w 21 kratce",
                                 "FP i FGŚP - wpisać 73 w 1 i 2 kratce oraz 3 w 21 kratce"};
const char *const kLegenda3[] = {"09. Typ wpłaty",         "S - składka za 1 m-c", "M - składka dłuższa niż m-c",
                                 "U - układ ratalny",      "T - odroczenie terminu", "D - dodatkowa opłata",
                                 "E - koszty egzekucyjne", "A - dodatkowa opłata",   "za błędy podatnika"};

// Boxed texts are one character per cell; a line break would take a cell
// with an unprintable character, so it becomes a blank. The order's free
// texts come here already joined into one line (their line breaks as ", ");
// the account numbers do not.
QString bezZnakowKonca(QString t)
{
    t.replace(QLatin1Char('\r'), QLatin1Char(' '));
    t.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return t;
}

template <size_t N>
void legenda(Canvas &c, int x, int y, const char *const (&linie)[N])
{
    // The line step is measured once, at the font current when the legend is called.
    const int wys = c.textHeight(QStringLiteral("Ha"));
    for (const char *t : linie) {
        c.textOut(x, y, QString::fromUtf8(t));
        y += wys;
    }
}

} // namespace

// The unnamed int is not used, and the function always returns true. Only wplata 1 counts as cash;
// every other value draws the transfer layout.
bool RysujZUS(_Blankiet &form, Canvas &c, bool gornaKopia, int, int dpi, double scale)
{
    const UkladZUS g(gornaKopia, dpi);
    const _PrzelewDane &d = form.Przelew;
    const bool przelew = d.wplata != 1;
    const int s1 = int(scale), s2 = int(2 * scale), s3 = int(3 * scale);
    // Cell index to pixel x, truncated. K(27) is the right edge of the last cell.
    auto K = [&](double k) { return int(g.Komorka(k)); };
    Kroj(c, QStringLiteral("Tahoma"), c.font().color);

    const int left = g.x0 + g.L, top = g.y0 + g.T, right = g.x0 + g.L + g.IW;
    const int dolPasa = top + g.IH - g.gap;

    // 1. Cut lines.
    {
        // The block limits the LinieCiecia object to these four lines. They run the full page
        // height or width along the band's edges.
        const LinieCiecia ciecie(c);
        Linia(c, g.x0, 0, g.x0, g.A4h);
        Linia(c, g.x0 + g.W, 0, g.x0 + g.W, g.A4h);
        Linia(c, 0, g.y0, g.A4w, g.y0);
        Linia(c, 0, g.y0 + g.H, g.A4w, g.y0 + g.H);
    }

    // 2. The band and the rule under the field area.
    Pioro(c, form.KolorLinii, 1);
    Pedzel(c, form.KolorTla);
    c.rectangle(left, top, right, dolPasa);
    // The rule at 76 mm closes the field area and runs on to the band's outer width (x0 + W), past
    // the inner right edge.
    Linia(c, left, top + g.m(76), g.x0 + g.W, top + g.m(76));

    // 3. Digit cells with their zeros.
    Czcionka(c, 14, KolorTekstu());
    // Cell 26's rectangle is drawn over the right part of cell 25's, so its left edge becomes the
    // divider. Each cell gets a zero centred vertically.
    for (int k : {25, 26}) {
        Pioro(c, form.KolorLinii, 1);
        Pedzel(c, kBialy);
        const int gora = top + g.m(76);
        c.rectangle(K(k), gora, right, dolPasa);
        BezTla(c);
        const QString zero = QStringLiteral("0");
        TekstWKratkach(c, K(k), gora + (dolPasa - gora - c.textHeight(zero)) / 2, g.c, 1, 1, zero, false);
    }

    // 4. Rows 2 to 8.
    for (int i = 2; i <= 8; ++i) {
        const int gora = int(g.GoraWiersza(i)), dol = int(g.DolWiersza(i));
        // Only a transfer (wplata 2) ends row 4 one cell short.
        const auto pola = polaWiersza(i, d.wplata == 2);
        // The fill comes before the outline, so the white does not hide the edges. Row 2's outline
        // is always 1 pixel, while other rows use the scaled width.
        for (const auto &[od, doK] : pola) {
            Pedzel(c, kBialy);
            c.fillRect(K(od), gora, K(doK), dol);
            Pioro(c, form.KolorLinii, i == 2 ? 1 : s1);
            DwieLinie(c, K(od), gora, K(doK), dol);
        }
        // Cell dividers, across the gaps between boxes too. A cash payment's
        // row 4 holds the amount in words as running text: one box, no cells.
        const bool slownieWiersz = i == 4 && !przelew;
        Pioro(c, form.KolorLinii, s1);
        // Dividers run from cell 0 (cell 8 in row 3) to cell 26; the box outlines supply the edge
        // at 27. Because they span gaps between boxes, row 3's empty cell 10 is divided as well.
        for (int j = (i == 3 ? 8 : 0); j <= 26 && !slownieWiersz; ++j)
            Linia(c, K(j), gora, K(j), dol);
        if (slownieWiersz) {
            Linia(c, K(0), gora, K(0), dol);
            Linia(c, K(27), gora, K(27), dol);
        }
        // Group ticks.
        Pioro(c, form.KolorLinii, s3);
        const int odTicku = gora + int(2 * g.h) / 3;
        // Ticks at cells 2, 6, …, 22 split a 26-digit account number into 2 + 6 × 4. They run from
        // two thirds down the row to one scale unit above its bottom. Row 8 gets a tick at every
        // cell from 12 to 27.
        if (i == 2 || (i == 4 && !slownieWiersz)) {
            for (int j : {2, 6, 10, 14, 18, 22})
                Linia(c, K(j), odTicku, K(j), int(g.DolWiersza(i) - scale));
        }
        if (i == 8) {
            for (int j = 12; j <= 27; ++j)
                Linia(c, K(j), odTicku, K(j), int(g.DolWiersza(i) - scale));
        }

        // Captions, their top one "hp" line above the box.
        Czcionka(c, 5, form.KolorLinii);
        BezTla(c);
        const int yP = gora - c.textHeight(QStringLiteral("hp"));
        const int wciecie = int(0.25 * g.c);
        auto podpis = [&](double x, const char *t) { c.textOut(int(x), yP, QString::fromUtf8(t)); };
        switch (i) {
        case 2: podpis(g.Komorka(0) + wciecie, "01. Nr rachunku bankowego ZUS"); break;
        case 3: podpis(g.Komorka(15), "03. Kwota "); break;
        case 4: podpis(g.Komorka(0) + wciecie, "04. Nr rachunku bankowego płatnika / kwota słownie "); break;
        case 5: podpis(g.Komorka(0) + wciecie, "05. Nazwa skrócona płatnika lub nazwisko i imię płatnika"); break;
        case 6: podpis(g.Komorka(0) + wciecie, "Nazwa skrócona płatnika lub nazwisko i imię płatnika c.d."); break;
        case 7:
            podpis(g.Komorka(0) + wciecie, "06. NIP płatnika");
            podpis(g.Komorka(11), "07.");
            podpis(g.Komorka(13), "08. Drugi identyfikator płatnika");
            break;
        case 8:
            podpis(g.Komorka(0) + wciecie, "09.");
            // The caption for box 10 starts half a cell left of its box.
            podpis(g.Komorka(2) - 0.5 * g.c, "10. Nr deklaracji");
            podpis(g.Komorka(5), "11. Deklaracja");
            podpis(g.Komorka(12), "12. Numer decyzji / umowy / tytułu wykonawczego");
            break;
        }

        if (i == 3) {
            const int wpL = K(8), wpP = K(10);
            Czcionka(c, 11, form.KolorLinii);
            c.textOut(int(wpL + 0.25 * g.c), gora, QStringLiteral("W"));
            c.textOut(int(wpL + (wpP - wpL) / 2 + 0.25 * g.c), gora, QStringLiteral("P"));
            const bool gotowka = d.wplata == 1;
            // With the global flag set, a cash payment crosses cell 8 (W) and a transfer crosses
            // cell 9 (P); with it cleared the two swap.
            const int k = gZaznaczWlasciwe ? (gotowka ? 0 : 1) : (gotowka ? 1 : 0);
            Pioro(c, KolorTekstu(), s2);
            Linia(c, K(8 + k), gora, K(9 + k), dol);
            Linia(c, K(9 + k), gora, K(8 + k), dol);
        }

        // Data, one character per cell.
        Czcionka(c, 11, KolorTekstu());
        BezTla(c);
        // pierwszy is the 1-based first character to print and ile the number of cells. Row 6
        // starts at character 28, right after row 5's 27.
        auto kratki = [&](int komorka, const QString &t, int pierwszy, int ile) {
            TekstWKratkach(c, K(komorka), gora, g.c, pierwszy, ile, bezZnakowKonca(t), false);
        };
        switch (i) {
        case 2: kratki(0, d.KontoOdbiorcy(true), 1, 26); break;
        case 3: {
            kratki(11, JednaLiniaDruku(d.waluta), 1, 3);
            // The amount is never cut: a cut amount would print a wrong sum.
            const QString kw = TekstKwoty(d.kwota);
            // At least 12 cells, from 15 to 27. A longer amount runs on past the box instead of
            // being cut.
            kratki(15, kw, 1, std::max<int>(12, kw.size()));
            break;
        }
        case 4:
            if (!przelew) {
                // A zero amount leaves the row empty. If KwotaSlownie throws out_of_range, the
                // words stay empty.
                if (d.kwota != 0) {
                    QString slowa;
                    try {
                        slowa = d.KwotaSlownie();
                    } catch (const std::out_of_range &) {
                    }
                    // A long amount in words steps down in size rather than run off the sheet.
                    Czcionka(c, 8, KolorTekstu());
                    // The width keeps a quarter cell free at each end, and the font may drop from
                    // 8 to 5 points.
                    Dopasuj(c, slowa, K(27) - int(K(0) + g.c / 4) - int(g.c / 4), 8, 5);
                    TekstWKratkach(c, K(0), gora + g.m(1), g.c, 1, 0, slowa, true);
                    Czcionka(c, 11, KolorTekstu());
                }
            } else {
                kratki(0, d.KontoZleceniodawcy(true), 1, 26);
            }
            break;
        // The payer's name is joined into one line before it is split
        // between rows 5 and 6, so the continuation takes up where row 5 ends.
        case 5: kratki(0, JednaLiniaDruku(d.zlec), 1, 27); break;
        case 6: kratki(0, JednaLiniaDruku(d.zlec), 28, 27); break;
        case 7:
            // Ten cells for the NIP with its dashes removed.
            kratki(0, JednaLiniaDruku(d.NipBezKresek()), 1, 10);
            kratki(11, JednaLiniaDruku(d.identyfikator_typ), 1, 1);
            kratki(13, JednaLiniaDruku(d.identyfikator_numer), 1, 14);
            break;
        case 8:
            kratki(0, JednaLiniaDruku(d.zus_typ_wplaty), 1, 1);
            kratki(2, JednaLiniaDruku(d.zus_numer), 1, 2);
            kratki(5, JednaLiniaDruku(d.zus_deklaracja), 1, 6);
            kratki(12, JednaLiniaDruku(d.decyzja), 1, 15);
            break;
        }
    }

    // 5. Frame of the band.
    Pioro(c, form.KolorLinii, s1);
    BezTla(c);
    // The frame is drawn again after the rows, because the white boxes were filled over its edges.
    c.rectangle(left, top, right, dolPasa);

    // 6. Corner marks around the field area.
    Pioro(c, 0, s2);
    const int dolPol = top + g.m(76);
    ZnakiNarozne(c, left, top, right, dolPol, g.L / 4, g.L, int(dolPol - g.h), g.L / 5, int(top + g.s));

    // 7, 8. Signature box, stamp box and fee boxes.
    g.RysujPolaPodPasem(c, form.KolorLinii, s1);
    Czcionka(c, 6, form.KolorLinii);
    BezTla(c);
    // The caption sits one row height above the fee box's origin.
    c.textOut(g.OplataX(), int(g.OplataY() - g.h), QStringLiteral("Opłata"));

    // 9. Legends.
    Czcionka(c, 4, form.KolorLinii, false, QStringLiteral("Verdana"));
    // Legends 1 and 2 start 15 and 18 cells in, three top margins below the copy's top. Legend 3
    // goes below the band.
    legenda(c, left + int(15 * g.c), g.y0 + 3 * g.T, kLegenda1);
    legenda(c, left + int(18 * g.c), g.y0 + 3 * g.T, kLegenda2);
    legenda(c, left + int(23 * g.c), g.y0 + g.IH + 2 * g.T - g.gap, kLegenda3);

    // 10. Titles.
    Czcionka(c, 9, form.KolorLinii, false, QStringLiteral("Verdana"));
    c.textOut(int(left + 3.5 * g.c), int(g.y0 + 1.5 * g.h), QStringLiteral("Należności z tytułu składek"));
    Czcionka(c, 12, 0, false, QStringLiteral("Verdana"));
    c.textOut(int(left + 0.5 * g.c), g.y0 + 3 * g.T, QStringLiteral("Zakład Ubezpieczeń Społecznych"));

    // 11. Rotated captions.
    const double skala = SkalaObrotu(scale, dpi);
    Kroj(c, QStringLiteral("Tahoma"), form.KolorLinii);
    TekstObrocony(c, QStringLiteral("Polecenie przelewu / wpłata gotówkowa"), g.x0 + g.L / 4,
                  int(g.y0 + g.IH - 1.6 * g.gap), 90, skala);
    // The colour is set again before the second rotated caption, so it does not depend on what
    // TekstObrocony leaves on the font.
    c.font().color = form.KolorLinii;
    // The right-edge caption names the copy, and its start differs slightly between the upper and
    // lower copy.
    if (gornaKopia)
        TekstObrocony(c, QStringLiteral("odcinek dla banku"), right, int(g.y0 + g.IH - 2.6 * g.gap), 90, skala);
    else
        TekstObrocony(c, QStringLiteral("odcinek dla płatnika"), right, int(g.y0 + g.IH - 2.3 * g.gap), 90, skala);
    return true;
}
