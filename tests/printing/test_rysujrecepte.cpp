#include "printing/RysujRecepte.h"
#include "platform/Fonts.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <memory>

using namespace platform;

namespace {

_Blankiet pelna(bool ramka, bool swiadczeniodawca, bool lekarz)
{
    _Blankiet b;
    b.Recepta = {QStringLiteral("0123456789012345678"), QStringLiteral("0612345678"),
                 QStringLiteral("Przychodnia Zdrowie"), QStringLiteral("ul. Leśna 5"), QStringLiteral("00-950 Warszawa"),
                 QStringLiteral("1234567"), QStringLiteral("Kowalska"), QStringLiteral("Anna"), QStringLiteral("80010112345")};
    b.RamkaRecepty = ramka;
    b.DrukujDaneSwiadczeniodawcy = swiadczeniodawca;
    b.DrukujDaneLekarza = lekarz;
    return b;
}

// One prescription drawn at the page's top left, probed in device pixels.
class Recepta : public ::testing::TestWithParam<int> {
protected:
    static void SetUpTestSuite() { loadFonts(); }

    int dpi() const { return GetParam(); }
    int px(int mm) const { return mmToPixels(mm, dpi()); }

    // Draws form `pozycja`; the image shows that form from its left edge when
    // the form lands where it should.
    void rysuj(const _Blankiet &b, int pozycja = 0, int przesuniecie = 0)
    {
        image = QImage(px(94) + 10, px(201) + 10, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.translate(-przesuniecie, 0);
        Canvas canvas(&painter, dpi(), dpi());
        canvas.pen().width = 1;
        RysujRecepte(b, canvas, 0.0, 1.0, pozycja, dpi(), Skala(dpi()));
        // Text heights as the form measures them.
        h8 = wysokosc(canvas, 8);
        h10 = wysokosc(canvas, 10);
        h11 = wysokosc(canvas, 11);
    }

    static int wysokosc(Canvas &c, int size)
    {
        c.setFontSize(size);
        return c.textHeight(QStringLiteral("Śp"));
    }

    bool czarny(int x, int y) const { return qGray(image.pixel(x, Y + y)) < 128; }
    // Dark pixels in a GDI rectangle given relative to the form's corner.
    int tusz(int l, int t, int r, int b) const
    {
        int n = 0;
        for (int y = std::max(0, Y + t); y < std::min(image.height(), Y + b); ++y)
            for (int x = std::max(0, l); x < std::min(image.width(), r); ++x)
                n += qGray(image.pixel(x, y)) < 128;
        return n;
    }

    QImage image;
    int h8 = 0, h10 = 0, h11 = 0;
    const int Y = mmToPixels(1, GetParam());
};

TEST_P(Recepta, FrameAndRulesFollowTheGeometry)
{
    rysuj(pelna(true, true, true));
    // Frame, right and bottom edges excluded.
    EXPECT_TRUE(czarny(0, px(100)));
    EXPECT_TRUE(czarny(px(94) - 1, px(100)));
    EXPECT_FALSE(czarny(px(94), px(100)));
    EXPECT_TRUE(czarny(px(47), 0));
    EXPECT_TRUE(czarny(px(47), px(199) - 1));
    EXPECT_FALSE(czarny(px(47), px(199)));
    // Provider and patient areas.
    const int d = px(36), p = px(41);
    EXPECT_TRUE(czarny(px(45), d));
    EXPECT_FALSE(czarny(px(45), d - 1));
    EXPECT_FALSE(czarny(px(45), d + 1));
    EXPECT_TRUE(czarny(px(63), d + px(20)));
    EXPECT_FALSE(czarny(px(63) - 1, d + px(20)));
    EXPECT_FALSE(czarny(px(63) + 1, d + px(20)));
    for (int rule : {d + p / 3, d + 2 * p / 3}) {
        EXPECT_TRUE(czarny(px(63), rule));
        EXPECT_TRUE(czarny(px(93), rule));
        EXPECT_FALSE(czarny(px(62), rule));
    }
    EXPECT_TRUE(czarny(px(45), d + p));
    // Date zone: one rule across, two short ones 31 mm long.
    const int z = px(199) - px(32);
    EXPECT_TRUE(czarny(px(80), z));
    for (int rule : {z + px(10), z + 2 * px(10)}) {
        EXPECT_TRUE(czarny(px(31) - 1, rule));
        EXPECT_FALSE(czarny(px(31), rule));
    }
}

TEST_P(Recepta, TextsStandWhereTheFormPutsThem)
{
    rysuj(pelna(true, true, true));
    const int d = px(36), p = px(41), z = px(199) - px(32);
    // " Recepta " and the number: nothing above h(11)/5, ink within one line.
    EXPECT_EQ(tusz(2, 1, px(92), h11 / 5), 0);
    EXPECT_GT(tusz(2, h11 / 5, px(92), h11 / 5 + h11), 0);
    // The three captions of the right-hand column sit on their rules, centred.
    for (int dol : {d + p / 3, d + 2 * p / 3, d + p}) {
        const int l = px(63) + 1, r = px(94) - 1;
        EXPECT_EQ(tusz(l, dol - h8 - 1, r, dol - h8), 0) << dol;
        int lewy = -1, prawy = -1;
        for (int x = l; x < r; ++x)
            if (tusz(x, dol - h8, x + 1, dol) > 0) {
                if (lewy < 0) lewy = x;
                prawy = x;
            }
        ASSERT_GE(lewy, 0);
        EXPECT_NEAR(lewy - l, r - 1 - prawy, 2 * Skala(dpi()) + 2) << dol;
    }
    // Provider lines at 2, 3, 4 text heights, doctor's at 6 and 7.
    for (int k : {2, 3, 4, 6, 7})
        EXPECT_GT(tusz(2, k * h8, px(30), (k + 1) * h8), 0) << k;
    EXPECT_EQ(tusz(2, 5 * h8 + h8 / 2, px(30), 6 * h8), 0);
    // Contract number a quarter in from 50 mm, doctor's number at 50 mm.
    const int umowa = int(0.75 * px(50));
    EXPECT_EQ(tusz(px(31), 2 * h8 + px(6), umowa, 3 * h8 + px(6)), 0);
    EXPECT_GT(tusz(umowa, 2 * h8 + px(6), umowa + px(10), 3 * h8 + px(6)), 0);
    EXPECT_GT(tusz(px(50), 6 * h8 + px(6), px(50) + px(10), 7 * h8 + px(6)), 0);
    // Patient captions.
    EXPECT_GT(tusz(2, d + h10 / 2, px(20), d + h10 / 2 + h10), 0);
    EXPECT_GT(tusz(2, d + p - h10, px(20), d + p), 0);
    EXPECT_GT(tusz(2, d + p + h10 / 2, px(20), d + p + h10 / 2 + h10), 0);
    // The number again, 6 mm above the date zone, from (94 - 80) / 2 mm in.
    const int nx = (px(94) - px(80)) / 2;
    EXPECT_EQ(tusz(2, z - px(6), nx, z - px(6) + h8), 0);
    EXPECT_GT(tusz(nx, z - px(6), px(90), z - px(6) + h8), 0);
    // Date captions and the signature caption.
    EXPECT_GT(tusz(2, z + 1, px(25), z + px(3)), 0);
    EXPECT_GT(tusz(2, z + px(10) + 1, px(25), z + px(13)), 0);
    EXPECT_EQ(tusz(px(31) + 1, z + 1, px(63) - px(10), z + px(10)), 0);
    EXPECT_GT(tusz(px(63) - px(10), z + px(10) / 5, px(94) - 1, z + px(10) / 5 + h8), 0);
}

TEST_P(Recepta, FlagsAndAnEmptyRecordLeaveTheirPartsOut)
{
    rysuj(pelna(false, false, false));
    const int z = px(199) - px(32);
    EXPECT_FALSE(czarny(0, px(100)));
    EXPECT_FALSE(czarny(px(47), 0));
    EXPECT_EQ(tusz(0, 2 * h8, px(90), 7 * h8 + px(6)), 0);   // no provider or doctor lines, no numbers
    EXPECT_GT(tusz((px(94) - px(80)) / 2, z - px(6), px(90), z - px(6) + h8), 0);
    const QImage zNumerem = image;

    _Blankiet puste;
    puste.RamkaRecepty = puste.DrukujDaneSwiadczeniodawcy = puste.DrukujDaneLekarza = true;
    rysuj(puste);
    EXPECT_EQ(tusz(px(10), z - px(6), px(90), z - px(6) + h8), 0);   // no number above the date zone
    EXPECT_GT(tusz(2, h11 / 5, px(25), h11 / 5 + h11), 0);           // " Recepta " alone
    EXPECT_EQ(tusz(px(25), h11 / 5, px(92), h11 / 5 + h11), 0);
    EXPECT_EQ(tusz(2, 2 * h8, px(90), 7 * h8 + px(6)), 0);           // flags on, texts empty
    EXPECT_TRUE(czarny(px(45), px(36)));
}

TEST_P(Recepta, FormsOfAPageStand97MillimetresApart)
{
    const int krok = px(94) + px(3);
    if (dpi() == 600)
        EXPECT_EQ(krok, 2291);
    for (int pozycja : {1, 2}) {
        rysuj(pelna(true, false, false), pozycja, pozycja * krok);
        EXPECT_TRUE(czarny(0, px(100))) << pozycja;
        EXPECT_TRUE(czarny(px(94) - 1, px(100))) << pozycja;
        EXPECT_FALSE(czarny(px(94), px(100))) << pozycja;
    }
}

// The contract number never overlaps the provider's lines, however long.
TEST_P(Recepta, UmowaNieNachodziNaDaneSwiadczeniodawcy)
{
    auto roznica = [](const QImage &x, const QImage &y) {
        QRect r;
        for (int j = 0; j < x.height(); ++j)
            for (int i = 0; i < x.width(); ++i)
                if (x.pixel(i, j) != y.pixel(i, j))
                    r |= QRect(i, j, 1, 1);
        return r;
    };
    for (const QString &trzecia : {QStringLiteral("00-950 Warszawa"),
                                   QStringLiteral("00-950 Warszawa, Aleje Jerozolimskie 123 lok. 45")}) {
        _Blankiet b = pelna(false, true, false);
        b.Recepta.NazwaSwiadczeniodawcy3 = trzecia;
        rysuj(b);
        const QImage zUmowa = image;
        b.Recepta.UmowaSwiadczeniodawcy.clear();
        rysuj(b);
        const QImage bezUmowy = image;
        b.Recepta.NazwaSwiadczeniodawcy3.clear();
        rysuj(b);
        const QImage bezTrzeciej = image;
        const QRect umowa = roznica(zUmowa, bezUmowy), linia = roznica(bezUmowy, bezTrzeciej);
        ASSERT_FALSE(umowa.isNull());
        ASSERT_FALSE(linia.isNull());
        EXPECT_FALSE(umowa.intersects(linia)) << trzecia.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(RysujRecepte, Recepta, ::testing::Values(96, 600),
                         [](const auto &info) { return std::to_string(info.param) + "dpi"; });

} // namespace
