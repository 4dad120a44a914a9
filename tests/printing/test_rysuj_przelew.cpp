/*
 * Checks the transfer-form drawing by rendering pages into images with arkusz and asking
 * UkladPrzelewu where each part should land. Most tests follow one pattern: set the global print
 * flags, draw one or more copies with RysujPrzelew, build a layout with the same flags and
 * parameters through uklad, then check the image at the layout's coordinates. The checks use
 * single pixels, counts of a colour in a rectangle, bounding boxes (obrys), text redrawn alone and
 * compared (tenSamTekst), and barcodes read back with zbar. The layout and the drawing must see
 * the same globals, so a test sets them before calling either.
 */
#include "FormTestUtil.h"

#include "printing/RysujPrzelew.h"
#include "printing/UkladPrzelewu.h"

#include <QTemporaryDir>
#include <cmath>

using namespace formtest;
using platform::Canvas;

namespace {

// kTlo1 is the fill a copy gets when UstawKolorTla has not been called; kTlo2 is the fill set
// explicitly for the later copies in stronaStandardowa.
constexpr platform::ColorRef kTlo1 = 0xB7C8FC;
constexpr platform::ColorRef kTlo2 = 0xC1DCF7;
constexpr platform::ColorRef kCzerwony = 0x0000FF;
constexpr platform::ColorRef kSzary = 0x808080;
constexpr platform::ColorRef kBialy = 0xFFFFFF;

// Clears oplata and bnk_tytulem_cd so the fee boxes and row 8 start empty, whatever a default
// _PrzelewDane holds.
_PrzelewDane pustyPrzelew()
{
    _PrzelewDane d;
    d.oplata.clear();
    d.bnk_tytulem_cd.clear();
    return d;
}

// zlec holds three CRLF-separated lines; DataStandsInItsRowsAndBoxes expects the first in row 5
// and the other two joined by ", " in row 6.
_PrzelewDane przykladowyPrzelew()
{
    _PrzelewDane d = pustyPrzelew();
    d.odbiorca = QStringLiteral("Jan Kowalski");
    d.odbiorca_cd = QStringLiteral("ul. Długa 5, 00-950 Warszawa");
    d.odbiorca_konto = QStringLiteral("12 1020 3040 5060 7080 9010 2030");
    d.zlec_konto = QStringLiteral("98765432109876543210987654");
    d.zlec = QStringLiteral("Firma Sp. z o.o.\r\nul. Krótka 1\r\n00-001 Warszawa");
    d.bnk_tytulem = QStringLiteral("Faktura 12/2026");
    d.bnk_tytulem_cd = QStringLiteral("za usługi");
    d.waluta = QStringLiteral("PLN");
    d.kwota = 1234.5;
    d.oplata = QStringLiteral("5,00");
    d.wplata = 1;
    return d;
}

int m82(const UkladPrzelewu &g) { return g.m(82); }

class RysujPrzelewTest : public ::testing::Test {
protected:
    // Fonts are loaded once for the whole suite; if loading fails, every test in it fails instead
    // of comparing text drawn with a fallback font.
    static void SetUpTestSuite() { ASSERT_TRUE(platform::loadFonts()); }
    void SetUp() override
    {
        // These globals are process-wide and several tests set them (e.g. 604, 639 to 641, 843).
        // Without this reset, one test's layout flags or barcode switches would carry into the
        // next.
        gWP4Potwierdzenia = gWP4PolA4 = gWPSkrocony3Potwierdzenia = false;
        gZaznaczWlasciwe = gTytul1JakoBarCode = gTytul2JakoBarCode = false;
        gReklamaFile.clear();
        // The data checks look for pixels in kDane (ilePikseliDanych, obrys with kDane), so the
        // text colour must be set to it before every test.
        UstawKolorTekstu(kDane);
    }
    // As a member, it is constructed before SetUp changes the globals and destroyed after the test
    // ends.
    Ustawienia zachowane;

    // The print job's copies of a standard-format page, at dpi.
    static QImage stronaStandardowa(const _PrzelewDane &d, int dpi)
    {
        // Integer division: 600 dpi gives 6 (not 6.25), 96 gives 1, and anything under 96 gives 0.
        const double skala = dpi / 96;
        // The second argument picks the sheet's orientation: true gives a 7016-pixel-wide sheet at
        // 600 dpi, false a 4961-pixel-wide one (see 655). The same UkladCzteryLubPolA4() flag also
        // feeds the height passed to each copy, so the copies and the sheet agree.
        return arkusz(dpi, UkladCzteryLubPolA4() && d.skrocony == 0, [&](Canvas &c) {
            _Blankiet f;
            f.UstawDane(d);
            const int wys = A4Wysokosc(dpi, UkladCzteryLubPolA4());
            // Copy 1 is drawn before UstawKolorTla, so it keeps the default fill; the test at 572
            // relies on this order to expect kTlo1 for copy 1 and kTlo2 for copy 2.
            RysujPrzelew(f, c, 1, false, dpi, 0, wys, skala, 0, 0, 0);
            f.UstawKolorTla(kTlo2);
            RysujPrzelew(f, c, 2, false, dpi, 0, wys, skala, 0, 0, 0);
            // Copies 3 and 4 exist only on the four-copy sheet and share copy 2's fill.
            if (gWP4Potwierdzenia) {
                RysujPrzelew(f, c, 3, false, dpi, 0, wys, skala, 0, 0, 0);
                RysujPrzelew(f, c, 4, false, dpi, 0, wys, skala, 0, 0, 0);
            }
        });
    }
    // Builds the layout the tests compare against; zero for wys, trzecia and odstep matches the
    // zeros stronaStandardowa passes to RysujPrzelew.
    static UkladPrzelewu uklad(const _PrzelewDane &d, int kopia, int dpi, bool krotki = false, int wys = 0,
                               double trzecia = 0, double odstep = 0)
    {
        UkladPrzelewu::Parametry p;
        p.kopia = kopia;
        p.dpi = dpi;
        p.krotki = krotki;
        p.wysokosc = wys;
        p.trzecia = trzecia;
        p.odstep = odstep;
        return UkladPrzelewu(d, p);
    }
};

// The standard format at 600 dpi, measure by measure.
TEST_F(RysujPrzelewTest, GeometryOfTheStandardFormatAt600Dpi)
{
    const _PrzelewDane d = pustyPrzelew();
    const UkladPrzelewu g = uklad(d, 1, 600);
    // The sheet sizes are 210 and 297 mm at 600 dpi, rounded: 4960.6 becomes 4961 and 7015.7
    // becomes 7016.
    EXPECT_EQ(g.A4w, 4961);
    EXPECT_EQ(g.A4h, 7016);
    EXPECT_EQ(g.W, 3472);
    EXPECT_EQ(g.H, 2409);
    EXPECT_EQ(g.X, 744);
    EXPECT_EQ(g.Y, 863);
    EXPECT_EQ(uklad(d, 2, 600).Y, 3744);
    EXPECT_EQ(g.w, 3188);
    EXPECT_NEAR(g.p, 118.074, 0.001);
    EXPECT_NEAR(g.q, 199.444, 0.001);
    EXPECT_NEAR(g.r, 128.444, 0.001);
    // Tlo's left and top are X + 142 and Y + 24 (744 + 142 = 886, 863 + 24 = 887), the same
    // offsets CopyLandsAtItsOrigin uses. Its right is 886 + w = 4074.
    EXPECT_EQ(g.Tlo(), (Prostokat{886, 887, 4074, 2824}));
    // Both tables follow one pattern: top of row i = trunc(935 + i·q), bottom = trunc(935 + i·q +
    // r). For row 3: 935 + 3 × 199.444 = 1533.33, giving 1533; adding 128.444 gives 1661.8, giving
    // 1661.
    const int gory[9] = {935, 1134, 1333, 1533, 1732, 1932, 2131, 2331, 2530};
    const int doly[9] = {1063, 1262, 1461, 1661, 1860, 2060, 2259, 2459, 2658};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(g.GoraWiersza(i), gory[i]) << "row " << i;
        EXPECT_EQ(g.DolWiersza(i), doly[i]) << "row " << i;
    }
}

// The same example drawn: fills, row bands, cut lines and the copy captions.
TEST_F(RysujPrzelewTest, StandardPageShowsTwoCopiesWithTheirFillsRowsAndCutLines)
{
    const _PrzelewDane d = pustyPrzelew();
    const QImage img = stronaStandardowa(d, 600);
    zapiszDoObejrzenia(img, QStringLiteral("przelew_standard_pusty_600"));

    for (int kopia : {1, 2}) {
        const UkladPrzelewu g = uklad(d, kopia, 600);
        const platform::ColorRef tlo = kopia == 1 ? kTlo1 : kTlo2;
        EXPECT_EQ(piksel(img, g.L + 20, g.T + 20), tlo);
        EXPECT_EQ(piksel(img, g.L + 20, g.T - 10), kBialy);
        // At g.L + g.m(80), the fill ends and white begins g.m(82) below T; the pixel 2 above must
        // be fill and the pixel 2 below white.
        EXPECT_EQ(piksel(img, g.L + g.m(80), g.T + m82(g) - 2), tlo);
        EXPECT_EQ(piksel(img, g.L + g.m(80), g.T + m82(g) + 2), kBialy);
        EXPECT_EQ(piksel(img, g.R + 10, g.T + 200), kBialy);
        // Each white band exactly from its top to its bottom (right and bottom excluded).
        const int x = g.Kratka(20.5);
        for (int i = 0; i < 9; ++i) {
            const Prostokat w = g.Wiersz(i);
            EXPECT_EQ(piksel(img, x, w.top - 1), tlo) << "copy " << kopia << " row " << i;
            EXPECT_EQ(piksel(img, x, w.top), kBialy) << "copy " << kopia << " row " << i;
            if (i >= 1 && i <= 4)
                continue; // the frames of rows 2 to 4 run along these bottoms
            EXPECT_EQ(piksel(img, x, w.bottom - 1), kBialy) << "copy " << kopia << " row " << i;
            EXPECT_EQ(piksel(img, x, w.bottom), tlo) << "copy " << kopia << " row " << i;
        }
        // Box dividers in the fill colour cut the bands into 27 boxes.
        EXPECT_EQ(piksel(img, g.Kratka(5), g.GoraWiersza(0) + 60), tlo);
        EXPECT_EQ(piksel(img, g.Kratka(5) + 30, g.GoraWiersza(0) + 60), kBialy);
        // Cut lines: across the sheet at the copy's top and bottom, down at its sides.
        EXPECT_GT(ilePikseli(img, QRect(0, g.Y, g.X, 1), kSzary), g.X / 3);
        EXPECT_GT(ilePikseli(img, QRect(0, g.Y + g.H, g.X, 1), kSzary), g.X / 3);
        EXPECT_GT(ilePikseli(img, QRect(g.X, 0, 1, 600), kSzary), 200);
        EXPECT_GT(ilePikseli(img, QRect(g.X + g.W, 0, 1, 600), kSzary), 200);
    }
}


// Rotated grey texts: the copy caption, compared with the text drawn alone.
TEST_F(RysujPrzelewTest, CopyCaptionsNameTheirCopy)
{
    gWP4Potwierdzenia = true;
    const _PrzelewDane d = pustyPrzelew();
    const QImage img = stronaStandardowa(d, 600);
    zapiszDoObejrzenia(img, QStringLiteral("przelew_cztery_kopie_600"));
    for (int kopia = 1; kopia <= 4; ++kopia) {
        const UkladPrzelewu g = uklad(d, kopia, 600);
        // wzor holds only the caption, drawn with the same colour, clear brush, angle 90 and size
        // 6, so the bounding boxes of the two images can be compared directly.
        QImage wzor(img.size(), QImage::Format_RGB32);
        wzor.fill(Qt::white);
        {
            Canvas c(&wzor, 600, 600);
            c.font().color = kSzary;
            c.brush().style = platform::BrushStyle::Clear;
            TekstObrocony(c, PodpisKopiiPrzelewu(kopia), g.PodpisKopiiX(), g.PodpisKopiiY(), 90, 6);
        }
        // The strip runs from R + 3 to X + W − 11 across and from Y + 10 to Y + H − 11 down. It
        // keeps clear of the kSzary cut lines at the copy's edges (593 to 596), which would
        // otherwise enlarge the page's bounding box.
        const QRect pas(g.R + 3, g.Y + 10, g.X + g.W - g.R - 13, g.H - 20);
        EXPECT_EQ(obrys(img, pas, kSzary), obrys(wzor, pas, kSzary)) << "copy " << kopia;
        EXPECT_GT(ilePikseli(img, pas, kSzary), 1000);
    }
}

// X, Y and H are the expected layout values at 600 dpi; poziomo is the orientation passed to
// arkusz.
struct UkladCase {
    const char *nazwa;
    bool wp4, polA4, skr3, krotki;
    int kopia;
    int wysokosc;
    double trzecia, odstep;
    int X, Y, H;
    bool poziomo;
};

class RysujPrzelewUklady : public RysujPrzelewTest, public ::testing::WithParamInterface<UkladCase> {};

TEST_P(RysujPrzelewUklady, CopyLandsAtItsOrigin)
{
    const UkladCase u = GetParam();
    gWP4Potwierdzenia = u.wp4;
    gWP4PolA4 = u.polA4;
    gWPSkrocony3Potwierdzenia = u.skr3;
    _PrzelewDane d = pustyPrzelew();
    d.skrocony = u.krotki ? 1 : 0;
    const UkladPrzelewu g = uklad(d, u.kopia, 600, u.krotki, u.wysokosc, u.trzecia, u.odstep);
    EXPECT_EQ(g.X, u.X);
    EXPECT_EQ(g.Y, u.Y);
    EXPECT_EQ(g.H, u.H);

    const QImage img = arkusz(600, u.poziomo, [&](Canvas &c) {
        _Blankiet f;
        f.UstawDane(d);
        RysujPrzelew(f, c, u.kopia, u.krotki, 600, 0, u.wysokosc, 6, u.trzecia, u.odstep, 0);
    });
    zapiszDoObejrzenia(img, QStringLiteral("przelew_uklad_") + QString::fromLatin1(u.nazwa));
    EXPECT_EQ(img.width(), u.poziomo ? 7016 : 4961);
    // L and T are the fill's corner, the same offsets from X and Y that Tlo shows at 554.
    const int L = u.X + 142, T = u.Y + 24;
    EXPECT_EQ(piksel(img, L + 20, T + 20), kTlo1);
    EXPECT_EQ(piksel(img, L - 60, T + 20), kBialy);
    EXPECT_EQ(piksel(img, L + 20, T - 10), kBialy);
    if (u.krotki) {
        // The receipt stub's outline at 6 mm from the sheet's left edge.
        EXPECT_EQ(piksel(img, 142, T + 400), kCzerwony);
        EXPECT_EQ(piksel(img, 141, T + 400), kBialy);
    }
}

// The table shows the placement rules by example. On the four-copy sheet, copies 3 and 4 move
// right by W (3472). The even copies of polA4 and cztery move down by H (2409). In the three-short
// layout, copy k starts at (k − 1)·(trzecia + odstep): 2300 + 50 = 2350, and 2 × (2300 + 50.5) =
// 4701.
INSTANTIATE_TEST_SUITE_P(
    Uklady, RysujPrzelewUklady,
    ::testing::Values(UkladCase{"srodek1", false, false, false, false, 1, 7016, 0, 0, 744, 863, 2409, false},
                      UkladCase{"srodek2", false, false, false, false, 2, 7016, 0, 0, 744, 3744, 2409, false},
                      UkladCase{"polA4_1", false, true, false, false, 1, 4961, 0, 0, 0, 0, 2409, true},
                      UkladCase{"polA4_2", false, true, false, false, 2, 4961, 0, 0, 0, 2409, 2409, true},
                      UkladCase{"cztery3", true, false, false, false, 3, 4961, 0, 0, 3472, 0, 2409, true},
                      UkladCase{"cztery4", true, false, false, false, 4, 4961, 0, 0, 3472, 2409, 2409, true},
                      UkladCase{"krotki", false, false, false, true, 1, 7016, 0, 0, 1382, 4607, 2409, false},
                      UkladCase{"krotki3_1", false, false, true, true, 1, 7016, 2300, 50, 1382, 0, 2300, false},
                      UkladCase{"krotki3_2", false, false, true, true, 2, 4676, 2300, 50, 1382, 2350, 2300, false},
                      UkladCase{"krotki3_3", false, false, true, true, 3, 2338, 2300, 50.5, 1382, 4701, 2300,
                                false}),
    [](const auto &info) { return std::string(info.param.nazwa); });

// The cases show that gZaznaczWlasciwe reverses which cell is crossed: wplata 1 crosses cell 1
// without it and cell 0 with it, and wplata 2 does the opposite.
struct KrzyzykCase {
    int wplata;
    bool zaznaczWlasciwe;
    int skreslona; // 0 W, 1 P
};

class RysujPrzelewKrzyzyk : public RysujPrzelewTest, public ::testing::WithParamInterface<KrzyzykCase> {};

TEST_P(RysujPrzelewKrzyzyk, CrossesTheRightCell)
{
    const KrzyzykCase k = GetParam();
    gZaznaczWlasciwe = k.zaznaczWlasciwe;
    _PrzelewDane d = pustyPrzelew();
    d.wplata = k.wplata;
    // Both resolutions are checked: 600 dpi with scale 6 and 96 dpi with scale 1.
    for (int dpi : {600, 96}) {
        const QImage img = stronaStandardowa(d, dpi);
        const UkladPrzelewu g = uklad(d, 1, dpi);
        const Prostokat wp = g.PoleWP();
        const int yS = (wp.top + wp.bottom) / 2;
        // The margin grows with the scale: 600/96 + 2 = 8 pixels at 600 dpi and 96/96 + 2 = 3 at
        // 96 dpi, trimmed from each side of the uncrossed cell.
        const int zapas = dpi / 96 + 2;
        for (int komorka : {0, 1}) {
            // The midpoint of cell komorka, with each edge truncated to whole pixels the same way
            // as the box edges.
            const int xS = (int(wp.left + komorka * g.p) + int(wp.left + (komorka + 1) * g.p)) / 2;
            const QRect srodek(xS - 1, yS - 1, 3, 3);
            if (komorka == k.skreslona)
                EXPECT_GT(ilePikseliDanych(img, srodek), 0) << dpi << " dpi, cell " << komorka;
            else
                // The other cell stays clear, but for the thick pen's overhang at the shared edge.
                EXPECT_EQ(ilePikseli(img, QRect(int(wp.left + komorka * g.p) + zapas, wp.top, int(g.p) - 2 * zapas,
                                                wp.height()),
                                     kDane),
                          0)
                    << dpi << " dpi, cell " << komorka;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Krzyzyk, RysujPrzelewKrzyzyk,
                         ::testing::Values(KrzyzykCase{1, false, 1}, KrzyzykCase{2, false, 0},
                                           KrzyzykCase{1, true, 0}, KrzyzykCase{2, true, 1}));

// Every row's data, compared pixel for pixel with the text drawn alone where
// the form puts it: names at half a box in, boxed characters a quarter box
// into their box, the amount in words in 8 points 1 mm lower.
TEST_F(RysujPrzelewTest, DataStandsInItsRowsAndBoxes)
{
    for (int dpi : {600, 96}) {
        for (int wplata : {1, 2}) {
            _PrzelewDane d = przykladowyPrzelew();
            d.wplata = wplata;
            const QImage img = stronaStandardowa(d, dpi);
            zapiszDoObejrzenia(img, QStringLiteral("przelew_dane_%1_%2").arg(wplata).arg(dpi));
            const UkladPrzelewu g = uklad(d, 1, dpi);
            auto obszar = [&](int i) {
                const Prostokat w = g.Wiersz(i);
                return QRect(g.L, w.top, g.R - g.L, w.height());
            };
            // Character k of t is expected at lewa + k·p + p/4, a quarter box into box k.
            auto kratki = [&](int lewa, int y, const QString &t) {
                std::vector<Tekst> v;
                for (int k = 0; k < t.size(); ++k)
                    v.push_back({int(lewa + k * g.p + g.p / 4), y, t.mid(k, 1)});
                return v;
            };
            const int x = int(g.L + g.p / 2);
            const QString ctx = QStringLiteral("%1 dpi, wplata %2").arg(dpi).arg(wplata);
            EXPECT_TRUE(tenSamTekst(img, dpi, obszar(0), {{x, g.GoraWiersza(0), d.odbiorca}})) << qPrintable(ctx);
            EXPECT_TRUE(tenSamTekst(img, dpi, obszar(1), {{x, g.GoraWiersza(1), d.odbiorca_cd}})) << qPrintable(ctx);
            // The expected digits are odbiorca_konto with its spaces removed, one per box from
            // g.L.
            EXPECT_TRUE(tenSamTekst(img, dpi, obszar(2),
                                    kratki(g.L, g.GoraWiersza(2), QStringLiteral("12102030405060708090102030"))))
                << qPrintable(ctx);
            auto wiersz3 = kratki(g.PoleWaluty().left, g.GoraWiersza(3), QStringLiteral("PLN"));
            for (const Tekst &t : kratki(g.PoleKwoty().left, g.GoraWiersza(3), QStringLiteral("1234,50")))
                wiersz3.push_back(t);
            // Row 3 is searched from the currency box to R, a height of r, covering both the
            // currency and the amount.
            const QRect r3(g.PoleWaluty().left, g.GoraWiersza(3), g.R - g.PoleWaluty().left, int(g.r));
            EXPECT_TRUE(tenSamTekst(img, dpi, r3, wiersz3)) << qPrintable(ctx);
            // A cash payment (wplata 1) puts the amount in words in row 4; a transfer puts the
            // payer's account there, one digit per box.
            if (wplata == 1) {
                Tekst slowa{x, g.GoraWiersza(4) + g.m(1), d.KwotaSlownie(), 8};
                EXPECT_EQ(slowa.tekst, QStringLiteral("jeden tysiąc dwieście trzydzieści cztery  zł 50/100"));
                EXPECT_TRUE(tenSamTekst(img, dpi, obszar(4), {slowa})) << qPrintable(ctx);
            } else {
                EXPECT_TRUE(tenSamTekst(img, dpi, obszar(4), kratki(g.L, g.GoraWiersza(4), d.zlec_konto)))
                    << qPrintable(ctx);
            }
            EXPECT_TRUE(tenSamTekst(img, dpi, obszar(5), {{x, g.GoraWiersza(5), QStringLiteral("Firma Sp. z o.o.")}}))
                << qPrintable(ctx);
            EXPECT_TRUE(tenSamTekst(img, dpi, obszar(6),
                                    {{x, g.GoraWiersza(6), QStringLiteral("ul. Krótka 1, 00-001 Warszawa")}}))
                << qPrintable(ctx);
            EXPECT_TRUE(tenSamTekst(img, dpi, obszar(7), {{x, g.GoraWiersza(7), d.bnk_tytulem}})) << qPrintable(ctx);
            EXPECT_TRUE(tenSamTekst(img, dpi, obszar(8), {{x, g.GoraWiersza(8), d.bnk_tytulem_cd}})) << qPrintable(ctx);
        }
    }
}

// Rows 2 and 4 of a transfer end one box short and are framed with their
// caption band; a cash payment frames rows 3 and 4 together instead.
TEST_F(RysujPrzelewTest, AccountRowsAndAmountAreFramed)
{
    for (int wplata : {1, 2}) {
        _PrzelewDane d = pustyPrzelew();
        d.wplata = wplata;
        const QImage img = stronaStandardowa(d, 600);
        const UkladPrzelewu g = uklad(d, 1, 600);
        const Prostokat w2 = g.Wiersz(2), w4 = g.Wiersz(4);
        // Row 2's right edge is one box width p short of R, truncated.
        EXPECT_EQ(w2.right, int(g.R - g.p));
        const int ySrodek2 = (w2.top + w2.bottom) / 2;
        EXPECT_EQ(piksel(img, w2.right, ySrodek2), kCzerwony);
        EXPECT_EQ(piksel(img, w2.right - 30, ySrodek2), kBialy);
        // Group ticks after boxes 2, 6, ... in the lower half of the row.
        EXPECT_EQ(piksel(img, g.Kratka(6), w2.bottom - 20), kCzerwony);
        // The group tick must not reach the upper part of the row.
        EXPECT_NE(piksel(img, g.Kratka(6), w2.top + 10), kCzerwony);
        const int ySrodek4 = (w4.top + w4.bottom) / 2;
        // Only a transfer frames row 4 on its own; the cash branch checks the frame shared by rows
        // 3 and 4 at g.L instead.
        if (wplata == 2) {
            EXPECT_EQ(piksel(img, w4.right, ySrodek4), kCzerwony);
            EXPECT_EQ(piksel(img, g.Kratka(22), w4.bottom - 20), kCzerwony);
        } else {
            // One free band, framed together with the amount row.
            EXPECT_EQ(piksel(img, int(g.R - g.p), ySrodek4), kBialy);
            EXPECT_EQ(piksel(img, g.L, ySrodek4), kCzerwony);
            EXPECT_EQ(piksel(img, g.L, g.GoraWiersza(3) + 30), kCzerwony);
            EXPECT_EQ(piksel(img, g.Kratka(6), ySrodek4), kBialy);
        }
    }
}

struct OplataCase {
    const char *oplata;
    // Each pair is a box index 0 to 3 and the character expected there; the cases trace the right
    // alignment: "10,00" prints as "1" in box 2 and "0" in box 3, "2,50" fills all four boxes as
    // written, and "12,50" becomes "12,5".
    std::vector<std::pair<int, const char *>> znaki; // box, character
};

class RysujPrzelewOplata : public RysujPrzelewTest, public ::testing::WithParamInterface<OplataCase> {};

// The fee stands right-aligned in its four boxes, an amount in its shortest
// form: "5,00" as 5, "10,00" as 10, "12,50" as 12,5.
TEST_P(RysujPrzelewOplata, FeeFillsItsBoxesFromTheRight)
{
    _PrzelewDane d = pustyPrzelew();
    d.oplata = QString::fromUtf8(GetParam().oplata);
    const QImage img = stronaStandardowa(d, 600);
    const UkladPrzelewu g = uklad(d, 1, 600);
    std::vector<Tekst> oczekiwane;
    for (const auto &[k, znak] : GetParam().znaki) {
        const int lewa = g.PoleOplaty(k).left;
        oczekiwane.push_back({int(lewa + g.p / 4), g.OplataY(), QString::fromUtf8(znak)});
    }
    // The search area spans from the signature box to the stamp box and is r + 1 high, so a fee
    // drawn outside its four boxes would also change the comparison.
    const QRect obszar(g.PolePodpisu().left, g.OplataY(), g.PolePieczeci().left - g.PolePodpisu().left,
                       int(g.r) + 1);
    EXPECT_TRUE(tenSamTekst(img, 600, obszar, oczekiwane));
}

INSTANTIATE_TEST_SUITE_P(Oplata, RysujPrzelewOplata,
                         ::testing::Values(OplataCase{"5,00", {{3, "5"}}}, OplataCase{"5", {{3, "5"}}},
                                           OplataCase{"10,00", {{2, "1"}, {3, "0"}}},
                                           OplataCase{"2,50", {{0, "2"}, {1, ","}, {2, "5"}, {3, "0"}}},
                                           OplataCase{"12,50", {{0, "1"}, {1, "2"}, {2, ","}, {3, "5"}}}));

// Titles as Code 128 B: the bars decode to the title with its Polish letters
// folded; the 11-point title text is not drawn.
TEST_F(RysujPrzelewTest, TitleBarcodesDecodeToTheFoldedTitle)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    gTytul1JakoBarCode = true;
    gTytul2JakoBarCode = true;
    _PrzelewDane d = przykladowyPrzelew();
    d.bnk_tytulem = QStringLiteral("Opłata za żółtą łódź 7/2026");
    d.bnk_tytulem_cd = QStringLiteral("Zażółć gęślą jaźń");
    const QImage img = stronaStandardowa(d, 600);
    zapiszDoObejrzenia(img, QStringLiteral("przelew_kody_600"));
    const UkladPrzelewu g = uklad(d, 1, 600);
    // Each barcode crop spans the copy's full width W, so bars running past the row's text area
    // are still read.
    const QRect r7(g.X, g.GoraWiersza(7) - g.m(4), g.W, g.m(10));
    const QRect r8(g.X, g.GoraWiersza(8) - g.m(1), g.W, g.m(10));
    EXPECT_EQ(zbar(img.copy(r7), tmp.path()), QStringLiteral("Oplata za zolta lodz 7/2026"));
    // The row-8 crop drops its top g.m(3) rows before decoding.
    EXPECT_EQ(zbar(img.copy(r8).copy(0, g.m(3), r8.width(), r8.height() - g.m(3)), tmp.path()),
              QStringLiteral("Zazolc gesla jazn"));
    // No 11-point title at the row's text position.
    EXPECT_EQ(ilePikseliDanych(img, QRect(int(g.L + g.p / 2), g.GoraWiersza(7), int(2 * g.p), int(g.r))), 0);
}

// The longest amount in words stays inside its row, even on a right-hand copy
// of the four-copy sheet where running on would take it off the paper; a short
// one keeps its 8 points.
TEST_F(RysujPrzelewTest, AmountInWordsFitsItsRow)
{
    gWP4Potwierdzenia = true;
    _PrzelewDane d = pustyPrzelew();
    d.waluta = QStringLiteral("PLN");
    // The integer part equals the largest 32-bit signed int, giving the longest words this test
    // uses.
    d.kwota = 2147483647.99;
    const QImage img = stronaStandardowa(d, 600);
    zapiszDoObejrzenia(img, QStringLiteral("przelew_dlugie_slownie_600"));
    for (int kopia = 1; kopia <= 4; ++kopia) {
        const UkladPrzelewu g = uklad(d, kopia, 600);
        const Prostokat w4 = g.Wiersz(4);
        // Copies 1 and 2 are searched up to their right edge X + W; copies 3 and 4 up to the
        // sheet's edge, so words running past R would be caught right up to the paper's edge.
        const int prawa = kopia <= 2 ? g.X + g.W : img.width();
        const QRect pas(g.X, w4.top, prawa - g.X, w4.height());
        const QRect slowa = obrys(img, pas, kDane);
        ASSERT_FALSE(slowa.isNull()) << "copy " << kopia;
        EXPECT_GE(slowa.left(), g.L) << "copy " << kopia;
        EXPECT_LT(slowa.right(), g.R) << "copy " << kopia;
    }
    d.kwota = 12;
    const QImage krotkie = stronaStandardowa(d, 600);
    const UkladPrzelewu g = uklad(d, 1, 600);
    // Amount 12 must keep the full 8-point size at m(1) below the row top, matching the words
    // drawn alone.
    EXPECT_TRUE(tenSamTekst(krotkie, 600, QRect(g.L, g.Wiersz(4).top, g.w, int(g.r)),
                            {{int(g.L + g.p / 2), g.GoraWiersza(4) + g.m(1), d.KwotaSlownie(), 8}}));
}

// An amount beyond the range of the words still prints its digits; the
// words are left out instead of failing the whole page.
TEST_F(RysujPrzelewTest, AmountBeyondTheWordsStillPrintsItsDigits)
{
    _PrzelewDane d = pustyPrzelew();
    // skrocony = 1 together with krotki true at 903 draws the short format; the amount box must
    // hold digits while the row-4 band holds nothing.
    d.kwota = 5000000000.0;
    d.skrocony = 1;
    QImage img;
    // The lambda must not throw; a throw from the words would fail the test here rather than leave
    // an empty image.
    ASSERT_NO_THROW(img = arkusz(300, false, [&](Canvas &c) {
        _Blankiet f;
        f.UstawDane(d);
        RysujPrzelew(f, c, 1, true, 300, 0, A4Wysokosc(300), 3, 0, 0, 0);
    }));
    const UkladPrzelewu g = uklad(d, 1, 300, true, A4Wysokosc(300));
    const Prostokat kw = g.PoleKwoty();
    EXPECT_GT(ilePikseliDanych(img, QRect(kw.left, kw.top, kw.width(), kw.height())), 200);
    EXPECT_EQ(ilePikseliDanych(img, QRect(g.L, g.Wiersz(4).top, g.w, int(g.r))), 0);
}

// A target under 96 dpi has a scale of 0: the barcode keeps a one-pixel module.
TEST_F(RysujPrzelewTest, ZeroScaleStillDrawsTheBarcode)
{
    QTemporaryDir tmp;
    gTytul1JakoBarCode = true;
    _PrzelewDane d = przykladowyPrzelew();
    d.bnk_tytulem = QStringLiteral("FV 1/2026");
    const QImage img = arkusz(72, false, [&](Canvas &c) {
        _Blankiet f;
        f.UstawDane(d);
        // 72/96 is integer division and passes 0 as the scale.
        RysujPrzelew(f, c, 1, false, 72, 0, A4Wysokosc(72), 72 / 96, 0, 0, 0);
    });
    const UkladPrzelewu g = uklad(d, 1, 72);
    const QImage kod = img.copy(QRect(g.X, g.GoraWiersza(7) - g.m(4), g.W, g.m(10)));
    // The crop is enlarged four times before decoding.
    EXPECT_EQ(zbar(kod.scaled(kod.size() * 4), tmp.path()), QStringLiteral("FV 1/2026"));
}

// The short format: receipt stub, envelope window with the address clipped to
// it, and the advert picture fitted into its box.
TEST_F(RysujPrzelewTest, ShortFormatWithEnvelopeAndAdvert)
{
    QTemporaryDir tmp;
    // A 200 × 100 picture is fitted into an 80 × 80 box, so it fills the box's width and takes
    // half its height.
    QImage reklama(200, 100, QImage::Format_RGB32);
    reklama.fill(QColor(0, 0, 255));
    gReklamaFile = tmp.path() + QStringLiteral("/reklama.png");
    ASSERT_TRUE(reklama.save(gReklamaFile));
    gReklamaX = 100;
    gReklamaY = 20;
    gReklamaW = 80;
    gReklamaH = 80;
    gRamkaAX = 20;
    gRamkaAY = 50;
    gRamkaAW = 40;
    _PrzelewDane d = przykladowyPrzelew();
    d.skrocony = 1;
    d.PokazAdresWysylki = true;
    d.PokazDateW = true;
    // Fourteen lines of address, so the text overflows the window and the clipping at 958 can be
    // checked.
    d.adresat = QStringLiteral("Pan Jan Kowalski\nul. Bardzo Długa Nazwa Ulicy 123 m. 45\n00-950 Warszawa\n"
                               "linia czwarta\nlinia piąta\nlinia szósta\nlinia siódma\nlinia ósma\nlinia dziewiąta\n"
                               "linia dziesiąta\nlinia jedenasta\nlinia dwunasta\nlinia trzynasta\nlinia czternasta");
    const QImage img = arkusz(600, false, [&](Canvas &c) {
        _Blankiet f;
        f.UstawDane(d);
        RysujPrzelew(f, c, 1, true, 600, 0, 7016, 6, 0, 0, 0);
    });
    zapiszDoObejrzenia(img, QStringLiteral("przelew_krotki_600"));
    const UkladPrzelewu g = uklad(d, 1, 600, true, 7016);
    // Envelope: the address inside its square only.
    const Prostokat okno = g.OknoKoperty();
    const QRect kwadrat(okno.left, okno.top, okno.width(), okno.height());
    EXPECT_GT(ilePikseliDanych(img, kwadrat), 1000);
    // The 400 pixels below the window's bottom must stay free of kDane; with fourteen lines,
    // unclipped text would land there.
    EXPECT_EQ(ilePikseliDanych(img, QRect(okno.left, okno.bottom, okno.width(), 400)), 0);
    // Advert: 2:1 picture in a square box fills its width and sits at its top.
    const Prostokat rb = g.Reklama();
    // The picture is filled with QColor(0, 0, 255) and piksel reports it as 0xFF0000.
    const platform::ColorRef niebieski = 0xFF0000;
    EXPECT_EQ(piksel(img, rb.left + 5, rb.top + 5), niebieski);
    // The fitted picture's height is half the box's width; the pixel 5 above that line must be the
    // picture and the pixel 5 below it white.
    EXPECT_EQ(piksel(img, rb.right - 5, rb.top + rb.width() / 2 - 5), niebieski);
    EXPECT_EQ(piksel(img, rb.left + 5, rb.top + rb.width() / 2 + 5), kBialy);
    // Stub: the recipient's account grouped in its band, the amount in its band.
    const Prostokat a = g.OdcinekKonto(), k = g.OdcinekKwota();
    EXPECT_GT(ilePikseliDanych(img, QRect(a.left, a.top, a.width(), a.height())), 500);
    EXPECT_GT(ilePikseliDanych(img, QRect(k.left, k.top, k.width(), k.height())), 1000);
    // The stamp circle carries the date.
    const Prostokat kolko = g.OdcinekKolko();
    EXPECT_GT(ilePikseliDanych(img, QRect(kolko.left, kolko.top, kolko.width(), kolko.height())), 100);

    // Without the picture file nothing is drawn there, not even a placeholder.
    gReklamaFile = tmp.path() + QStringLiteral("/brak.png");
    const QImage bez = arkusz(600, false, [&](Canvas &c) {
        _Blankiet f;
        f.UstawDane(d);
        RysujPrzelew(f, c, 1, true, 600, 0, 7016, 6, 0, 0, 0);
    });
    // The pixel just outside the box (981) must also stay white, so no frame is drawn in the
    // picture's place.
    EXPECT_EQ(piksel(bez, rb.left + 5, rb.top + 5), kBialy);
    EXPECT_EQ(piksel(bez, rb.left - 2, rb.top - 2), kBialy);
}

} // namespace
