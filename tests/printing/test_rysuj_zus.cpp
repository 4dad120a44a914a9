#include "FormTestUtil.h"

#include "printing/RysujZUS.h"

using namespace formtest;
using platform::Canvas;

namespace {

constexpr platform::ColorRef kBialy = 0xFFFFFF;
constexpr platform::ColorRef kCzerwony = 0x0000FF;

_PrzelewDane skladki()
{
    _PrzelewDane d;
    d.typ_dok = 2;
    d.oplata.clear();
    d.bnk_tytulem_cd.clear();
    d.odbiorca_konto = QStringLiteral("83 1010 1023 0000 2613 9510 0000");
    d.zlec_konto = QStringLiteral("98765432109876543210987654");
    d.zlec = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcdefghijklmnopqrstuvwx"); // 60 characters
    d.zus_nip = QStringLiteral("123-456-78-90");
    d.identyfikator_typ = QStringLiteral("P");
    d.identyfikator_numer = QStringLiteral("80010112345");
    d.zus_typ_wplaty = QStringLiteral("S");
    d.zus_numer = QStringLiteral("01");
    d.zus_deklaracja = QStringLiteral("032026");
    d.waluta = QStringLiteral("PLN");
    d.kwota = 1234.5;
    d.wplata = 2;
    return d;
}

class RysujZUSTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(platform::loadFonts()); }
    void SetUp() override
    {
        gZaznaczWlasciwe = false;
        UstawKolorTekstu(kDane);
    }
    Ustawienia zachowane;

    // The print job's page: the upper copy in the form's colours, the lower one
    // grey with black lines; the data colour is kept for the lower copy here so
    // that the data can be found.
    static QImage strona(const _PrzelewDane &d, int dpi)
    {
        return arkusz(dpi, false, [&](Canvas &c) {
            _Blankiet f;
            f.UstawDane(d);
            RysujZUS(f, c, true, 0, dpi, dpi / 96);
            f.UstawKolorTla(0xE1E2E3);
            f.UstawKolorLinii(0);
            RysujZUS(f, c, false, 0, dpi, dpi / 96);
        });
    }
};

// A cash payment's amount in words runs through one box: no cell dividers or
// group ticks cross it; a transfer's payer account keeps its cells.
TEST_F(RysujZUSTest, CashAmountInWordsHasNoCellDividers)
{
    _PrzelewDane d = skladki();
    const UkladZUS g(true, 300);
    const int y = int(g.GoraWiersza(4)) + 3;
    for (int wplata : {1, 2}) {
        d.wplata = wplata;
        d.kwota = 987654321.99;
        const QImage img = strona(d, 300);
        int kresek = 0;
        for (int j = 1; j <= 26; ++j)
            kresek += (img.pixel(int(g.Komorka(j)), y) & 0xFFFFFF) == (platform::toQColor(kCzerwony).rgb() & 0xFFFFFF);
        if (wplata == 1)
            EXPECT_EQ(kresek, 0);
        else
            EXPECT_GE(kresek, 20);
    }
}

TEST_F(RysujZUSTest, TwoCopiesOnAPortraitSheet)
{
    const UkladZUS g1(true, 600), g2(false, 600);
    EXPECT_EQ(g1.x0, 744);
    EXPECT_EQ(g1.y0, 768);
    EXPECT_EQ(g2.y0, 3744);
    const QImage img = strona(skladki(), 600);
    zapiszDoObejrzenia(img, QStringLiteral("zus_600"));
    EXPECT_EQ(piksel(img, g1.x0 + g1.L + 20, g1.y0 + g1.T + 20), 0xB7C8FCu);
    EXPECT_EQ(piksel(img, g2.x0 + g2.L + 20, g2.y0 + g2.T + 20), 0xE1E2E3u);
    // The band's outline: red above, black below.
    EXPECT_EQ(piksel(img, g1.x0 + g1.L + 200, g1.y0 + g1.T), kCzerwony);
    EXPECT_EQ(piksel(img, g2.x0 + g2.L + 200, g2.y0 + g2.T), 0u);
    // The band ends 85 mm down; below it white paper.
    const int dol = g1.y0 + g1.T + g1.IH - g1.gap;
    EXPECT_EQ(piksel(img, g1.x0 + g1.m(80), dol - 5), 0xB7C8FCu);
    EXPECT_EQ(piksel(img, g1.x0 + g1.m(80), dol + 5), kBialy);
}

// Boxed data: the payer's name split over rows 5 and 6 and cut after 54
// characters, the NIP without dashes, the amount in its cells.
TEST_F(RysujZUSTest, DataFillsTheCells)
{
    for (const int dpi : {600, 96}) {
        const _PrzelewDane d = skladki();
        const QImage img = strona(d, dpi);
        const UkladZUS g(true, dpi);
        auto kratki = [&](double komorka, double y, const QString &t) {
            std::vector<Tekst> v;
            for (int k = 0; k < t.size(); ++k)
                v.push_back({int(int(g.Komorka(komorka)) + k * g.c + g.c / 4), int(y), t.mid(k, 1)});
            return v;
        };
        auto wiersz = [&](int i) { return QRect(g.x0 + g.L, int(g.GoraWiersza(i)), g.IW, int(g.h)); };
        EXPECT_TRUE(tenSamTekst(img, dpi, wiersz(5), kratki(0, g.GoraWiersza(5), d.zlec.left(27)))) << dpi;
        EXPECT_TRUE(tenSamTekst(img, dpi, wiersz(6), kratki(0, g.GoraWiersza(6), d.zlec.mid(27, 27)))) << dpi;
        auto w7 = kratki(0, g.GoraWiersza(7), QStringLiteral("1234567890"));
        for (const Tekst &t : kratki(11, g.GoraWiersza(7), QStringLiteral("P")))
            w7.push_back(t);
        for (const Tekst &t : kratki(13, g.GoraWiersza(7), d.identyfikator_numer))
            w7.push_back(t);
        EXPECT_TRUE(tenSamTekst(img, dpi, wiersz(7), w7)) << dpi;
        auto w3 = kratki(11, g.GoraWiersza(3), QStringLiteral("PLN"));
        for (const Tekst &t : kratki(15, g.GoraWiersza(3), QStringLiteral("1234,50")))
            w3.push_back(t);
        const QRect r3(int(g.Komorka(11)), int(g.GoraWiersza(3)), int(16 * g.c), int(g.h));
        EXPECT_TRUE(tenSamTekst(img, dpi, r3, w3)) << dpi;
        EXPECT_TRUE(tenSamTekst(img, dpi, wiersz(4), kratki(0, g.GoraWiersza(4), d.zlec_konto))) << dpi;
    }
}

// An amount too long for the twelve cells is never cut: a shortened amount
// would be another sum.
TEST_F(RysujZUSTest, LongAmountIsNotCut)
{
    _PrzelewDane d = skladki();
    d.kwota = 1234567890.12;
    const QImage img = strona(d, 300);
    const UkladZUS g(true, 300);
    const QRect poza(int(g.Komorka(27)), int(g.GoraWiersza(3)), int(2 * g.c), int(g.h));
    EXPECT_GT(ilePikseliDanych(img, poza), 0);
}

// The longest amount in words of a cash payment stays within the band.
TEST_F(RysujZUSTest, LongAmountInWordsStaysInTheBand)
{
    _PrzelewDane d = skladki();
    d.wplata = 1;
    d.kwota = 2147483647.99;
    const QImage img = strona(d, 300);
    const UkladZUS g(true, 300);
    const QRect pas(g.x0, int(g.GoraWiersza(4)), img.width() - g.x0, int(g.h));
    const QRect slowa = obrys(img, pas, kDane);
    ASSERT_FALSE(slowa.isNull());
    EXPECT_LT(slowa.right(), int(g.Komorka(27)));
}

struct KrzyzykCase {
    int wplata;
    bool zaznacz;
    int komorka; // 0 W, 1 P
};

class RysujZUSKrzyzyk : public RysujZUSTest, public ::testing::WithParamInterface<KrzyzykCase> {};

TEST_P(RysujZUSKrzyzyk, CrossFollowsTheSetting)
{
    gZaznaczWlasciwe = GetParam().zaznacz;
    _PrzelewDane d = skladki();
    d.wplata = GetParam().wplata;
    d.kwota = 0;
    const QImage img = strona(d, 300);
    const UkladZUS g(true, 300);
    const int yS = int((g.GoraWiersza(3) + g.DolWiersza(3)) / 2);
    for (int k : {0, 1}) {
        const int xS = int(g.Komorka(8.5 + k));
        const int n = ilePikseliDanych(img, QRect(xS - 1, yS - 1, 3, 3));
        if (k == GetParam().komorka)
            EXPECT_GT(n, 0) << "cell " << k;
        else
            EXPECT_EQ(n, 0) << "cell " << k;
    }
    // Amount 0: no amount and no amount in words.
    EXPECT_EQ(ilePikseliDanych(img, QRect(int(g.Komorka(15)), int(g.GoraWiersza(3)), int(12 * g.c), int(g.h))), 0);
    if (d.wplata == 1)
        EXPECT_EQ(ilePikseliDanych(img, QRect(g.x0 + g.L, int(g.GoraWiersza(4)), g.IW, int(g.h))), 0);
}

INSTANTIATE_TEST_SUITE_P(Krzyzyk, RysujZUSKrzyzyk,
                         ::testing::Values(KrzyzykCase{1, true, 0}, KrzyzykCase{1, false, 1},
                                           KrzyzykCase{2, true, 1}, KrzyzykCase{2, false, 0}));

struct Wiersz4Case {
    int wplata;
    bool kratka27; // row 4's white box reaches cell 27
};

class RysujZUSWiersz4 : public RysujZUSTest, public ::testing::WithParamInterface<Wiersz4Case> {};

// Only a transfer (wplata 2) ends row 4 one cell short, as the recipient's
// account in row 2; any other way of payment keeps the full row.
TEST_P(RysujZUSWiersz4, Row4EndsOneCellShortOnlyForATransfer)
{
    _PrzelewDane d = skladki();
    d.wplata = GetParam().wplata;
    const QImage img = strona(d, 300);
    const UkladZUS g(true, 300);
    const int x = int(g.Komorka(26.5));
    const int y = int((g.GoraWiersza(4) + g.DolWiersza(4)) / 2);
    EXPECT_EQ(piksel(img, x, y), GetParam().kratka27 ? kBialy : 0xB7C8FCu);
}

INSTANTIATE_TEST_SUITE_P(Wiersz4, RysujZUSWiersz4,
                         ::testing::Values(Wiersz4Case{1, true}, Wiersz4Case{2, false}, Wiersz4Case{0, true}));

} // namespace
