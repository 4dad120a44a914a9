/*
 * Tests the platform drawing canvas against the pixel rules of the Windows drawing calls it
 * follows: a table of mulDiv rounding cases, millimetre, scale and colour conversions, then text,
 * shapes and PDF output. Each drawing test paints a white QImage inside its own scope, so the
 * Canvas is destroyed before the pixels are read, and then scans for dark pixels (grey below 128).
 * The CanvasFonts fixture loads the bundled fonts once per suite, and every font test depends on
 * that. The PDF tests run the external pdftotext and pdffonts tools on the file that was written.
 */
#include "platform/Canvas.h"
#include "platform/Fonts.h"

#include <QImage>
#include <QPageSize>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>

using namespace platform;

namespace {

// One row of the table: mulDiv(number, numerator, denominator) must return expected.
struct MulDivCase { int number, numerator, denominator, expected; };

class MulDivTable : public ::testing::TestWithParam<MulDivCase> {};

TEST_P(MulDivTable, RoundsLikeWindows)
{
    const auto c = GetParam();
    EXPECT_EQ(mulDiv(c.number, c.numerator, c.denominator), c.expected);
}

// 3000/127 is 600 dpi per millimetre (600 / 25.4). So 1 mm gives 23.6, which rounds to 24, and 147
// mm gives 3472.4, which rounds to 3472. 5·1/2 = 2.5 becomes 3. A zero denominator and an
// overflowing product both give -1.
INSTANTIATE_TEST_SUITE_P(Canvas, MulDivTable, ::testing::Values(
    MulDivCase{0, 3000, 127, 0},
    MulDivCase{1, 3000, 127, 24},        // 1 mm at 600 dpi
    MulDivCase{1, 1500, 127, 12},        // 1 mm at 300 dpi
    MulDivCase{1, 480, 127, 4},          // 1 mm at 96 dpi
    MulDivCase{147, 3000, 127, 3472},
    MulDivCase{5, 1, 2, 3},              // halves away from zero
    MulDivCase{-5, 1, 2, -3},
    MulDivCase{5, -1, 2, -3},
    MulDivCase{1, 30, 127, 0},           // MulDiv(1, 6*5, 127): a scale of 6 gives no millimetre
    MulDivCase{7, 1, 0, -1},
    MulDivCase{2000000000, 4, 2, -1}));  // overflows int

TEST(Canvas, MillimetresScaleAndColours)
{
    // 94 mm is 282000/127 = 2220.5, which gives 2220, and 3 mm is 70.9, which gives 71, so the sum
    // is 2291.
    EXPECT_EQ(mmToPixels(94, 600) + mmToPixels(3, 600), 2291);
    EXPECT_EQ(screenScale(600), 6);
    EXPECT_EQ(screenScale(96), 1);
    // 72 dpi is below 96, but the scale is held at least at 1.
    EXPECT_EQ(screenScale(72), 1);   // never 0
    // The value is 0x00BBGGRR: the low byte FC is red 252, C8 is green 200 and B7 is blue 183.
    // rgb() packs its bytes the same way.
    EXPECT_EQ(toQColor(0xB7C8FC), QColor(252, 200, 183));
    EXPECT_EQ(toColorRef(QColor(252, 200, 183)), 0xB7C8FCu);
    EXPECT_EQ(rgb(1, 2, 3), 0x030201u);
}

class CanvasFonts : public ::testing::Test {
protected:
    // An ASSERT here stops the whole suite when the fonts cannot be loaded.
    static void SetUpTestSuite() { ASSERT_TRUE(loadFonts()); }
};

TEST_F(CanvasFonts, FacesResolveToInstalledClones)
{
    EXPECT_EQ(resolvedFamily(QStringLiteral("Tahoma")), QStringLiteral("Tahoma"));
    EXPECT_EQ(resolvedFamily(QStringLiteral("Arial")), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(resolvedFamily(QStringLiteral("Courier New")), QStringLiteral("Liberation Mono"));
}

TEST_F(CanvasFonts, HeightsFollowTheWinMetrics)
{
    QImage image(50, 50, QImage::Format_RGB32);
    Canvas canvas(&image, 96, 96);
    // A negative height asks for that em height and a positive one for that cell height. Here em
    // 100 and cell 121 describe the same font.
    canvas.font().height = -100;            // em height
    TextMetrics tm = canvas.textMetrics();
    EXPECT_EQ(tm.ascent, 100);
    EXPECT_EQ(tm.height, 121);
    canvas.font().height = 121;             // cell height
    tm = canvas.textMetrics();
    EXPECT_EQ(tm.ascent, 100);
    EXPECT_EQ(tm.height, 121);
    // 8 pt at 96 dpi is 8·96/72 = 10.67, which is stored rounded as -11.
    canvas.setFontSize(8);                  // 8 pt at 96 dpi: em 11
    EXPECT_EQ(canvas.font().height, -11);
    EXPECT_EQ(canvas.fontSize(), 8);
    EXPECT_EQ(canvas.textHeight(QStringLiteral("Śp")), canvas.textMetrics().height);
    EXPECT_GT(canvas.textWidth(QStringLiteral("WWW")), canvas.textWidth(QStringLiteral("iii")));
}

// Sets first and last to the rows holding dark pixels, and the optional columns to the outermost
// dark columns. With no ink, the rows stay -1, the first column stays width and the last column
// stays -1. Returns first.
int inkRows(const QImage &image, int *first, int *last, int *firstCol = nullptr, int *lastCol = nullptr)
{
    *first = -1; *last = -1;
    int fc = image.width(), lc = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                if (*first < 0) *first = y;
                *last = y;
                fc = std::min(fc, x); lc = std::max(lc, x);
            }
    if (firstCol) *firstCol = fc;
    if (lastCol) *lastCol = lc;
    return *first;
}

TEST_F(CanvasFonts, TextOutPutsTheTopOfTheCellAtY)
{
    QImage image(300, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        Canvas canvas(&image, 96, 96);
        // A Clear brush leaves the cell background unpainted, so only glyph ink is dark.
        canvas.brush().style = BrushStyle::Clear;
        canvas.font().height = -100;
        canvas.textOut(10, 20, QStringLiteral("H"));
    }
    int first, last;
    inkRows(image, &first, &last);
    // The lowest ink row lies just above the baseline, which is at y 20 plus ascent 100.
    EXPECT_NEAR(last, 20 + 100 - 1, 1);          // baseline at y + ascent
    EXPECT_NEAR(last - first + 1, 73, 3);        // Tahoma capital height 0.727 em
}

TEST_F(CanvasFonts, BoldTextIsDrawnBold)
{
    auto inkOf = [](bool bold) {
        QImage image(200, 60, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            Canvas canvas(&image, 96, 96);
            canvas.brush().style = BrushStyle::Clear;
            canvas.font().height = -30;
            canvas.font().bold = bold;
            canvas.textOut(5, 5, QStringLiteral("Hgl"));
        }
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += qGray(image.pixel(x, y)) < 128;
        return n;
    };
    // Bold must add more than a fifth of the regular ink. The factor uses integer arithmetic, so
    // 100 regular pixels need more than 120 bold ones.
    EXPECT_GT(inkOf(true), inkOf(false) * 6 / 5);
}

TEST_F(CanvasFonts, OpaqueTextFillsTheCellWithTheBrush)
{
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        Canvas canvas(&image, 96, 96);
        // The brush style is left at its default, so the text cell is filled. The cell is 24 rows
        // tall for em 20, which puts rows 10 to 33 in blue and row 34 in white.
        canvas.brush().color = rgb(0, 0, 255);
        canvas.font().height = -20;
        canvas.textOut(10, 10, QStringLiteral("ab"));
    }
    EXPECT_EQ(image.pixelColor(11, 10), QColor(0, 0, 255));
    EXPECT_EQ(image.pixelColor(11, 10 + 24 - 1), QColor(0, 0, 255));   // cell 24 for em 20
    EXPECT_EQ(image.pixelColor(11, 10 + 24), QColor(Qt::white));
}

TEST_F(CanvasFonts, EscapementTurnsTextCounterClockwise)
{
    QImage image(200, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        Canvas canvas(&image, 96, 96);
        canvas.brush().style = BrushStyle::Clear;
        canvas.font().height = 12;
        canvas.font().width = 6;
        // The escapement is in tenths of a degree, so 900 is a quarter turn.
        canvas.font().escapement = 900;
        canvas.textOut(50, 150, QStringLiteral("odcinek dla odbiorcy"));
    }
    int first, last, fc, lc;
    inkRows(image, &first, &last, &fc, &lc);
    EXPECT_LE(last, 150);            // grows upward from y
    EXPECT_GE(fc, 50);               // the cell lies right of x
    EXPECT_LE(lc, 50 + 12);
    // 20 characters of about 6 px span roughly 120 rows, well above 60.
    EXPECT_GT(last - first, 60);     // 20 characters about 6 pixels wide
}

TEST(Canvas, RectanglesLinesAndPensFollowGdiEdges)
{
    QImage image(60, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        Canvas canvas(&image, 96, 96);
        // Width 0 still draws a one-pixel pen.
        canvas.pen().width = 0;                 // one pixel, not a hairline
        canvas.brush().color = rgb(255, 0, 0);
        // The right and bottom edges are excluded: the border covers 10 and 19, the red inside is
        // at 15, and 20 stays white.
        canvas.rectangle(10, 10, 20, 20);
        canvas.moveTo(30, 5);
        canvas.lineTo(40, 5);
        canvas.moveTo(30, 40);
        // The line runs from y 40 up toward 30 and stops at 31, because the end point is never
        // drawn.
        canvas.lineTo(30, 30);
        canvas.brush().color = rgb(0, 255, 0);
        // fillRect has no border: it fills 45..49 and leaves 50 white.
        canvas.fillRect(45, 45, 50, 50);
        canvas.pen().style = PenStyle::Clear;
        // Without a pen the fill still excludes the right edge and stops one pixel short, so x
        // 30..33 is green.
        canvas.rectangle(30, 45, 35, 50);       // no pen: one pixel smaller
    }
    auto px = [&](int x, int y) { return image.pixelColor(x, y); };
    EXPECT_EQ(px(10, 10), QColor(Qt::black));
    EXPECT_EQ(px(19, 19), QColor(Qt::black));
    EXPECT_EQ(px(20, 20), QColor(Qt::white));
    EXPECT_EQ(px(20, 15), QColor(Qt::white));
    EXPECT_EQ(px(15, 15), QColor(255, 0, 0));
    EXPECT_EQ(px(30, 5), QColor(Qt::black));
    EXPECT_EQ(px(39, 5), QColor(Qt::black));
    EXPECT_EQ(px(40, 5), QColor(Qt::white));    // end point left out
    EXPECT_EQ(px(30, 40), QColor(Qt::black));
    EXPECT_EQ(px(30, 31), QColor(Qt::black));
    EXPECT_EQ(px(30, 30), QColor(Qt::white));
    EXPECT_EQ(px(45, 45), QColor(0, 255, 0));
    EXPECT_EQ(px(49, 49), QColor(0, 255, 0));
    EXPECT_EQ(px(50, 50), QColor(Qt::white));
    EXPECT_EQ(px(33, 48), QColor(0, 255, 0));
    EXPECT_EQ(px(34, 48), QColor(Qt::white));
}

TEST(Canvas, WidePensAndPolygons)
{
    QImage image(60, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        Canvas canvas(&image, 96, 96);
        canvas.pen().width = 3;
        canvas.brush().style = BrushStyle::Clear;
        // A 3-pixel pen is centred on the edge x 10 and covers 9..11, which leaves 12 and the
        // clear inside white.
        canvas.rectangle(10, 10, 30, 30);
        canvas.pen().width = 1;
        canvas.brush().style = BrushStyle::Solid;
        canvas.brush().color = 0;
        // With a 1-pixel pen the bottom edge at y 50 is drawn from x 40 to 42, and x 43 stays
        // white.
        canvas.polygon({QPoint(40, 40), QPoint(40, 50), QPoint(42, 50), QPoint(42, 40)});
    }
    EXPECT_EQ(image.pixelColor(9, 20), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(11, 20), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(12, 20), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(20, 20), QColor(Qt::white));
    for (int x = 40; x <= 42; ++x)
        EXPECT_EQ(image.pixelColor(x, 50), QColor(Qt::black)) << x;
    EXPECT_EQ(image.pixelColor(43, 45), QColor(Qt::white));
}

TEST_F(CanvasFonts, WordBreakAndClip)
{
    QImage image(100, 100, QImage::Format_RGB32);
    Canvas canvas(&image, 96, 96);
    canvas.setFontSize(8);
    const int line = canvas.textMetrics().height;
    // 200 px holds the whole phrase on one line. The narrow width fits "ala ma" by 1 px, so "kota"
    // wraps to a second line.
    const QSize one = canvas.measureText(200, QStringLiteral("ala ma kota"), DtWordBreak);
    EXPECT_EQ(one.height(), line);
    const QSize narrow = canvas.measureText(canvas.textWidth(QStringLiteral("ala ma")) + 1,
                                            QStringLiteral("ala ma kota"), DtWordBreak);
    EXPECT_EQ(narrow.height(), 2 * line);
    // With flags 0 nothing wraps, but "\r\n" and "\n" each start a line, which gives 3 lines.
    EXPECT_EQ(canvas.measureText(10, QStringLiteral("a\r\nb\nc"), 0).height(), 3 * line);
}

// Bold stays bold at every size, also where large glyphs are drawn as outlines
// (a 600 dpi page): the stem of "l" is wider than the regular one by about the
// emboldening of small sizes.
class BoldAtSize : public CanvasFonts, public ::testing::WithParamInterface<int> {};

TEST_P(BoldAtSize, StemIsWider)
{
    const int em = GetParam();
    auto stem = [em](bool bold) {
        QImage image(em * 2, em * 2, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            // At 600 dpi the larger sizes take the outline glyph path that the comment above
            // names.
            Canvas canvas(&image, 600, 600);
            canvas.brush().style = BrushStyle::Clear;
            canvas.font().height = -em;
            canvas.font().bold = bold;
            canvas.textOut(em / 4, em / 4, QStringLiteral("l"));
        }
        // The longest dark run across the middle of the glyph.
        const int y = em / 4 + em * 3 / 4;
        int best = 0, run = 0;
        for (int x = 0; x < image.width(); ++x) {
            // A light pixel ends the run, so best holds the widest continuous dark stretch, taken
            // as the stem.
            run = qGray(image.pixel(x, y)) < 128 ? run + 1 : 0;
            best = std::max(best, run);
        }
        return best;
    };
    const int regular = stem(false), bold = stem(true);
    ASSERT_GT(regular, 0);
    // The required gain grows with size: em 60 needs 2 extra pixels, em 250 needs 8, and small
    // sizes need 1.
    EXPECT_GE(bold, regular + std::max(1, em / 30)) << "em " << em << ": regular " << regular << ", bold " << bold;
}

INSTANTIATE_TEST_SUITE_P(Em, BoldAtSize, ::testing::Values(30, 60, 64, 66, 92, 100, 150, 250));

// Words come out of a PDF as typed: no "fi" ligature glyph replaces two letters.
TEST_F(CanvasFonts, PdfTextHasNoLigatures)
{
    // The directory and the PDF are removed when dir goes out of scope.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("t.pdf"));
    {
        QPdfWriter writer(file);
        writer.setResolution(96);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        Canvas canvas(&writer);
        canvas.brush().style = BrushStyle::Clear;
        for (const char *face : {"Tahoma", "Arial", "Courier New"}) {
            canvas.font().name = QString::fromLatin1(face);
            canvas.setFontSize(11);
            // The y offsets come from the length of the face name (Tahoma 340, Arial 300, Courier
            // New 540), so the three lines never overlap. drawText uses the same offsets from 500.
            canvas.textOut(100, 100 + 40 * int(canvas.font().name.size()), QStringLiteral("identyfikator fiflffi"));
            canvas.drawText(100, 500 + 40 * int(canvas.font().name.size()), 600, 600 + 40 * int(canvas.font().name.size()),
                            QStringLiteral("identyfikator2 fiflffi"), 0);
        }
    }
    QProcess text;
    // The "-" argument sends the text to standard output. The tool must be on PATH, or the wait
    // fails.
    text.start(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(20000));
    const QString t = QString::fromUtf8(text.readAllStandardOutput());
    // Each of the three faces contributes one exact copy. A ligature glyph would break the match.
    EXPECT_EQ(t.count(QStringLiteral("identyfikator fiflffi")), 3) << t.toStdString();
    EXPECT_EQ(t.count(QStringLiteral("identyfikator2 fiflffi")), 3) << t.toStdString();
}

TEST_F(CanvasFonts, PdfPageCarriesTheText)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("t.pdf"));
    {
        QPdfWriter writer(file);
        writer.setResolution(96);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        Canvas canvas(&writer);
        // The canvas takes its dpi from the writer's resolution.
        EXPECT_EQ(canvas.dpiX(), 96);
        canvas.brush().style = BrushStyle::Clear;
        canvas.setFontSize(11);
        canvas.textOut(100, 100, QStringLiteral("Zażółć gęślą jaźń"));
    }
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(20000));
    EXPECT_TRUE(QString::fromUtf8(text.readAllStandardOutput()).contains(QStringLiteral("Zażółć gęślą jaźń")));
    QProcess fonts;
    fonts.start(QStringLiteral("pdffonts"), {file});
    ASSERT_TRUE(fonts.waitForFinished(20000));
    // No face is set in this test, so the font listing is expected to name Tahoma.
    EXPECT_TRUE(QString::fromUtf8(fonts.readAllStandardOutput()).contains(QStringLiteral("Tahoma")));
}

} // namespace
