#include "FormTestUtil.h"

#include "printing/RysujPodatkowy.h"

using namespace formtest;
using platform::Canvas;

namespace {

constexpr platform::ColorRef kTlo = 0xB1B5F5;
constexpr platform::ColorRef kCzerwony = 0x0000FF;
constexpr platform::ColorRef kBialy = 0xFFFFFF;
constexpr platform::ColorRef kPodatki = 0xDDDFFB;

_PrzelewDane zobowiazanie()
{
    _PrzelewDane d;
    d.typ_dok = 3;
    d.oplata.clear();
    d.bnk_tytulem_cd.clear();
    d.odbiorca = QStringLiteral("Urząd Skarbowy");
    d.odbiorca_cd = QStringLiteral("Warszawa-Śródmieście");
    d.odbiorca_konto = QStringLiteral("12 1010 1010 0123 4567 8901 2345");
    d.zlec_konto = QStringLiteral("98765432109876543210987654");
    d.zlec = QStringLiteral("Jan Kowalski");
    d.zlec_cd = QStringLiteral("ul. Polna 1, 00-001 Warszawa");
    d.zus_nip = QStringLiteral("1234567890");
    d.identyfikator_typ = QStringLiteral("N");
    d.zus_deklaracja = QStringLiteral("24M03");
    d.us_formularz = QStringLiteral("PIT-37");
    d.decyzja = QStringLiteral("decyzja 15/2026");
    d.waluta = QStringLiteral("PLN");
    d.kwota = 1234.5;
    d.wplata = 2;
    return d;
}

class RysujPodatkowyTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(platform::loadFonts()); }
    void SetUp() override
    {
        gWP4Potwierdzenia = gWP4PolA4 = false;
        UstawKolorTekstu(kDane);
    }
    Ustawienia zachowane;

    // The print job's page: every copy in the three passes, fill 0xB1B5F5.
    static QImage strona(const _PrzelewDane &d, int dpi, bool pdf = false)
    {
        const int kopie = gWP4Potwierdzenia ? 4 : 2;
        return arkusz(dpi, UkladCzteryLubPolA4(), [&](Canvas &c) {
            _Blankiet f;
            f.UstawDane(d);
            f.UstawKolorTla(kTlo);
            for (int kopia = 1; kopia <= kopie; ++kopia) {
                RysujPodatkowy(f, pdf, true, false, false, c, kopia, 0, dpi, dpi / 96, 0);
                RysujPodatkowy(f, pdf, false, true, false, c, kopia, 0, dpi, dpi / 96, 0);
                RysujPodatkowy(f, pdf, false, false, true, c, kopia, 0, dpi, dpi / 96, 0);
            }
        });
    }
};

TEST_F(RysujPodatkowyTest, PortraitCopiesAt600Dpi)
{
    const UkladPodatkowy g1(1, 600), g2(2, 600);
    EXPECT_EQ(g1.x0, 732);
    EXPECT_EQ(g1.y0, 792);
    EXPECT_EQ(g2.x0, 732);
    EXPECT_EQ(g2.y0, 3744);

    const QImage img = strona(zobowiazanie(), 600);
    zapiszDoObejrzenia(img, QStringLiteral("podatkowy_600"));
    for (const UkladPodatkowy &g : {g1, g2}) {
        const int L = g.x0 + g.L, T = g.y0 + g.T;
        EXPECT_EQ(piksel(img, L + 20, T + 20), kTlo);
        EXPECT_EQ(piksel(img, L + 20, T - 10), kBialy);
        // Row 0's white box starts 3 mm below the copy's top.
        const int x = int(g.Komorka(26.5));
        EXPECT_EQ(piksel(img, x, int(g.GoraWiersza(0)) - 1), kTlo);
        EXPECT_EQ(piksel(img, x, int(g.GoraWiersza(0)) + 2), kBialy);
        EXPECT_EQ(piksel(img, x, int(g.DolWiersza(0)) + 2), kTlo);
        // "PODATKI" shows in its pale colour over the boxes.
        EXPECT_GT(ilePikseli(img, QRect(L, int(g.GoraWiersza(3)), g.IW, int(4 * g.s)), kPodatki), 10000);
    }
}

TEST_F(RysujPodatkowyTest, FourCopiesFillTheLandscapeQuadrants)
{
    gWP4Potwierdzenia = true;
    const QImage img = strona(zobowiazanie(), 300);
    ASSERT_EQ(img.width(), A4Szerokosc(300, true));
    const int W = platform::mmToPixels(148, 300), H = platform::mmToPixels(105, 300);
    const int L = platform::mmToPixels(6, 300), T = platform::mmToPixels(1, 300);
    for (int kopia = 1; kopia <= 4; ++kopia) {
        const UkladPodatkowy g(kopia, 300);
        EXPECT_EQ(g.x0, kopia >= 3 ? W : 0);
        EXPECT_EQ(g.y0, kopia % 2 == 0 ? H : 0);
        EXPECT_EQ(piksel(img, g.x0 + L + 10, g.y0 + T + 10), kTlo) << "copy " << kopia;
    }
}

// The amount "**" + 1234,50 from cell 15.2 letter by letter, the period code
// one character per cell from cell 19.2, the accounts one digit per cell.
TEST_F(RysujPodatkowyTest, DataLettersStandWhereTheFormSays)
{
    for (const auto &[pdf, dpi] : {std::pair{false, 600}, std::pair{true, 600}, std::pair{false, 96}}) {
        const _PrzelewDane d = zobowiazanie();
        const QImage img = strona(d, dpi, pdf);
        const UkladPodatkowy g(1, dpi);
        const int wys = pdf ? int(0.8 * g.h) : int(g.h);
        QImage miara(10, 10, QImage::Format_RGB32);
        Canvas c(&miara, dpi, dpi);
        c.font().height = wys;
        auto proporcjonalnie = [&](double x, double y, const QString &t) {
            std::vector<Tekst> v;
            for (const QChar ch : t) {
                v.push_back({int(x), int(y), QString(ch), 0, wys});
                const int s = c.textWidth(QString(ch));
                x += pdf ? 1.2 * s : s;
            }
            return v;
        };
        auto wiersz = [&](int i) {
            return QRect(g.x0 + g.L, int(g.GoraWiersza(i)), g.IW, int(g.h));
        };
        EXPECT_TRUE(tenSamTekst(img, dpi, QRect(int(g.Komorka(15)), int(g.GoraWiersza(3)), int(12 * g.c), int(g.h)),
                                proporcjonalnie(g.Komorka(15.2), g.GoraWiersza(3), QStringLiteral("**1234,50"))))
            << "pdf " << pdf << ", " << dpi << " dpi";
        std::vector<Tekst> okres;
        const QString nip = QStringLiteral("1234567890");
        for (Tekst t : proporcjonalnie(g.Komorka(0.2), g.GoraWiersza(7), nip))
            okres.push_back(t);
        okres.push_back({int(g.Komorka(15.2)), int(g.GoraWiersza(7)), QStringLiteral("N"), 0, wys});
        for (int k = 0; k < 5; ++k)
            okres.push_back({int(g.Komorka(19.2 + k)), int(g.GoraWiersza(7)), QStringLiteral("24M03").mid(k, 1), 0, wys});
        EXPECT_TRUE(tenSamTekst(img, dpi, wiersz(7), okres)) << "pdf " << pdf << ", " << dpi << " dpi";
        std::vector<Tekst> konto;
        const QString cyfry = QStringLiteral("12101010100123456789012345");
        for (int k = 0; k < 26; ++k)
            konto.push_back({int(g.Komorka(0.2) + k * g.c), int(g.GoraWiersza(2)), cyfry.mid(k, 1), 0, wys});
        EXPECT_TRUE(tenSamTekst(img, dpi, wiersz(2), konto)) << "pdf " << pdf << ", " << dpi << " dpi";
        // Row 8: the form symbol from the left, the decision from cell 7.2 in one piece.
        auto w8 = proporcjonalnie(g.Komorka(0.2), g.GoraWiersza(8), d.us_formularz);
        w8.push_back({int(g.Komorka(7.2)), int(g.GoraWiersza(8)), d.decyzja, 0, wys});
        EXPECT_TRUE(tenSamTekst(img, dpi, wiersz(8), w8)) << "pdf " << pdf << ", " << dpi << " dpi";
    }
}

// Each pass draws only its layer: pass 1 the ground and boxes, pass 2 the
// captions with the fixed digits 0 and 7, pass 3 the order's data.
TEST_F(RysujPodatkowyTest, PassesDrawSeparateLayers)
{
    const _PrzelewDane d = zobowiazanie();
    const UkladPodatkowy g(1, 300);
    auto przebieg = [&](int n) {
        return arkusz(300, false, [&](Canvas &c) {
            _Blankiet f;
            f.UstawDane(d);
            f.UstawKolorTla(kTlo);
            RysujPodatkowy(f, true, n == 1, n == 2, n == 3, c, 1, 0, 300, 3, 0);
        });
    };
    const QImage p1 = przebieg(1), p2 = przebieg(2), p3 = przebieg(3);
    const QRect forma(g.x0, g.y0, g.W, g.H);
    const QRect cyfry(int(g.Komorka(25)), g.y0 + g.T + g.m(76), int(2 * g.c) + 1, g.m(6));
    EXPECT_GT(ilePikseli(p1, forma, kTlo), 100000);
    EXPECT_EQ(ilePikseliDanych(p1, forma), 0);
    EXPECT_EQ(ilePikseli(p2, forma, kTlo), 0);
    EXPECT_GT(ilePikseli(p2, forma, kCzerwony), 1000);
    EXPECT_GT(ilePikseliDanych(p2, cyfry), 50);
    EXPECT_EQ(ilePikseliDanych(p2, forma), ilePikseliDanych(p2, cyfry));
    EXPECT_EQ(ilePikseli(p3, forma, kTlo), 0);
    EXPECT_EQ(ilePikseli(p3, forma, kCzerwony), 0);
    EXPECT_GT(ilePikseliDanych(p3, forma), 5000);
}

// The copy caption runs up the right edge above the type legends, not through them.
TEST_F(RysujPodatkowyTest, CopyCaptionStaysClearOfTheLegends)
{
    const UkladPodatkowy g(1, 300);
    const QImage p1 = arkusz(300, false, [&](Canvas &c) {
        _Blankiet f;
        f.UstawDane(zobowiazanie());
        RysujPodatkowy(f, false, true, false, false, c, 1, 0, 300, 3, 0);
    });
    const int prawa = g.x0 + g.L + g.IW;
    const int gornaLegend = g.y0 + g.IH - g.m(24);
    EXPECT_GT(ilePikseli(p1, QRect(prawa + 1, g.y0, g.x0 + g.W - prawa - 2, gornaLegend - g.y0), kCzerwony), 500);
    EXPECT_EQ(ilePikseli(p1, QRect(prawa + 1, gornaLegend + 1, g.x0 + g.W - prawa - 2, g.y0 + g.H - gornaLegend - 2),
                         kCzerwony),
              0);
}

// A name longer than row 0 goes on at the left of row 1.
TEST_F(RysujPodatkowyTest, LongAuthorityNameContinuesInTheNextRow)
{
    _PrzelewDane d = zobowiazanie();
    d.odbiorca = QStringLiteral("Pierwszy Urząd Skarbowy dla Dzielnicy Bardzo Długiej Nazwy");
    d.odbiorca_cd = QStringLiteral("w Warszawie przy ulicy Długiej");
    const QImage img = strona(d, 300);
    const UkladPodatkowy g(1, 300);
    const QRect r0(g.x0 + g.L, int(g.GoraWiersza(0)), g.IW, int(g.h));
    const QRect r1(g.x0 + g.L, int(g.GoraWiersza(1)), g.IW, int(g.h));
    const QRect o0 = obrys(img, r0, kDane), o1 = obrys(img, r1, kDane);
    ASSERT_FALSE(o1.isNull());
    EXPECT_LE(o0.right(), int(g.Komorka(27) - 0.2 * g.c));
    EXPECT_GT(o0.right(), int(g.Komorka(24)));
    EXPECT_LT(o1.left(), int(g.Komorka(1)));
}

// A cash payment writes the amount in words in row 4, shrunk to fit; the rows
// below keep their full-size letters.
// The currency of a cash payment stands as tall as in a transfer, also when
// the amount in words above it was set smaller.
TEST_F(RysujPodatkowyTest, CurrencyAsTallInCashAsInTransfer)
{
    _PrzelewDane przelew = zobowiazanie();
    przelew.wplata = 2;
    przelew.kwota = 777777777.77;
    _PrzelewDane gotowka = przelew;
    gotowka.wplata = 1;
    const UkladPodatkowy g(1, 600);
    const QRect waluta(int(g.Komorka(11)), int(g.GoraWiersza(3)), int(3 * g.c), int(g.h));
    const QRect a = obrys(strona(przelew, 600), waluta, kDane), b = obrys(strona(gotowka, 600), waluta, kDane);
    ASSERT_FALSE(a.isNull());
    EXPECT_EQ(b, a);
}

// The large "PODATKI" does not hide the group ticks of the payer's account row.
TEST_F(RysujPodatkowyTest, WatermarkLeavesTheGroupTicks)
{
    const QImage img = strona(zobowiazanie(), 300);
    const UkladPodatkowy g(1, 300);
    const QRgb kreska = img.pixel(int(g.Komorka(2)), int(g.DolWiersza(2) - g.h / 4));
    ASSERT_NE(kreska & 0xFFFFFF, 0xFFFFFFu);
    for (int j : {2, 6, 10, 14, 18, 22})
        EXPECT_EQ(img.pixel(int(g.Komorka(j)), int(g.DolWiersza(4) - g.h / 4)), kreska) << "tick " << j;
}

TEST_F(RysujPodatkowyTest, AmountInWordsShrinksAndLaterRowsKeepTheirSize)
{
    _PrzelewDane krotka = zobowiazanie();
    krotka.wplata = 1;
    krotka.kwota = 12;
    _PrzelewDane dluga = krotka;
    dluga.kwota = 777777777.77;
    const QImage a = strona(krotka, 300), b = strona(dluga, 300);
    zapiszDoObejrzenia(b, QStringLiteral("podatkowy_slownie_300"));
    const UkladPodatkowy g(1, 300);
    const QRect r4(g.x0 + g.L - 50, int(g.GoraWiersza(4)), g.IW + 100, int(g.h));
    const QRect slowa = obrys(b, r4, kDane);
    ASSERT_FALSE(slowa.isNull());
    EXPECT_LT(slowa.right(), int(g.Komorka(27)));
    EXPECT_LT(slowa.height(), obrys(a, r4, kDane).height() + 1);
    for (int i : {5, 7, 8}) {
        const QRect r(g.x0 + g.L, int(g.GoraWiersza(i)), g.IW, int(g.h));
        EXPECT_EQ(obrys(a, r, kDane), obrys(b, r, kDane)) << "row " << i;
    }
    // The words are measured letter by letter as they are written (on the PDF
    // page spaced wider): words that fit at some smaller size stay in their row;
    // words too long even at half the height go on at the left of the next row,
    // never past the band.
    struct Przypadek {
        double kwota;
        int dpi;
        bool pdf, wSwoimRzedzie;
    };
    for (const Przypadek &p : {Przypadek{1234567.89, 300, true, true}, Przypadek{777777777.77, 300, true, false},
                               Przypadek{72368126.90, 96, false, true}}) {
        const UkladPodatkowy gp(1, p.dpi);
        _PrzelewDane d = krotka;
        d.kwota = p.kwota;
        const QImage img = strona(d, p.dpi, p.pdf), bezSlow = strona(krotka, p.dpi, p.pdf);
        zapiszDoObejrzenia(img, QStringLiteral("podatkowy_slownie_%1_%2_%3").arg(qint64(p.kwota)).arg(p.dpi).arg(p.pdf));
        const QRect r4(gp.x0, int(gp.GoraWiersza(4)), img.width() - gp.x0, int(gp.h));
        const QRect r5(gp.x0, int(gp.GoraWiersza(5)), img.width() - gp.x0, int(gp.h));
        const QRect slowa4 = obrys(img, r4, kDane);
        ASSERT_FALSE(slowa4.isNull()) << p.kwota;
        EXPECT_LT(slowa4.right(), int(gp.Komorka(27))) << p.kwota;
        if (p.wSwoimRzedzie)
            EXPECT_EQ(ilePikseliDanych(img, r5), ilePikseliDanych(bezSlow, r5)) << p.kwota;
    }
    // The amount of 0 leaves the amount box empty.
    _PrzelewDane zero = zobowiazanie();
    zero.kwota = 0;
    const QImage c = strona(zero, 300);
    EXPECT_EQ(ilePikseliDanych(c, QRect(int(g.Komorka(15)), int(g.GoraWiersza(3)), int(12 * g.c), int(g.h))), 0);
}

} // namespace
