/*
 * Checks the barcode encoder three ways: against zint's module dumps, against worked Code 128
 * examples and check digits, and against rules for element widths, errors, canvas sizes and
 * printer units. It then draws symbols onto images to test placement, rotation, canvas state and
 * the readable line. Last, it reads the drawn symbols back through testutil::zbarDecode. The two
 * bity helpers turn element strings into a 1/0 module string so results compare as text. zintBity
 * does the same for zint's hexadecimal dump, running zint as an external process.
 */
#include "printing/Hbarcode.h"
#include "platform/Fonts.h"
#include "tests/printing/BarcodeTestUtil.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// Modules as bits (1 = bar) of an element string drawn with module 1, ratio 2.
QString bity(const std::string &elementy)
{
    QString out;
    for (char e : elementy) {
        const bool pasek = e >= '5';
        // Spaces '0'.. give class+1 modules, while bars come either as '5'.. or 'A'.., both
        // starting at class 0, so '6' and 'B' are each a 2-module bar; for example "605153" gives
        // 11010010000.
        const int n = pasek ? (e >= 'A' ? e - 'A' + 1 : e - '5' + 1) : e - '0' + 1;
        out += QString(n, pasek ? QLatin1Char('1') : QLatin1Char('0'));
    }
    return out;
}

// Modules as bits of an encoding with its own element widths.
QString bity(const HKodowanie &k)
{
    QString out;
    for (char e : k.elementy) {
        const bool pasek = e >= '5';
        // Same digit classes, but the width comes from k.W, so in a module-4 encoding a class-1
        // bar adds k.W[1] ones rather than 2.
        const int klasa = pasek ? (e >= 'A' ? e - 'A' : e - '5') : e - '0';
        out += QString(k.W[klasa], pasek ? QLatin1Char('1') : QLatin1Char('0'));
    }
    return out;
}

QString zintBity(const QString &dane, int symbologia = 20, const QStringList &opcje = {})
{
    QProcess zint;
    zint.start(QStringLiteral("zint"), QStringList{QStringLiteral("-b"), QString::number(symbologia), QStringLiteral("--dump")}
                                           + opcje + QStringList{QStringLiteral("-d"), dane});
    // Runs zint synchronously, waiting at most 20 s; with --dump zint prints the symbol as
    // hexadecimal digits, which the loop below expands.
    zint.waitForFinished(20000);
    QString out;
    for (const QChar c : QString::fromLatin1(zint.readAllStandardOutput()).trimmed()) {
        if (c == QLatin1Char(' '))
            continue;
        // Each hex digit becomes four bits, left-padded with zeros: 'D' is 13, "1101", and '5' is
        // "0101".
        out += QStringLiteral("%1").arg(QString::number(c.toLatin1() <= '9' ? c.toLatin1() - '0' : c.toLatin1() - 'A' + 10, 2), 4, QLatin1Char('0'));
    }
    return out;
}

class Code128BZint : public ::testing::TestWithParam<const char *> {};

TEST_P(Code128BZint, ModulesEqualZint)
{
    const QString dane = QString::fromLatin1(GetParam());
    const QString nasze = bity(H_EncodeBar(bcCode128B, dane, 1, 2.0, csNone).elementy);
    // zint pads the last hexadecimal digit with spaces (zeros).
    const QString zint = zintBity(dane);
    // Code 128 has 11·(n+2)+13 modules, so "A" gives 46 bits while zint's 12 hex digits give 48;
    // the two extra bits must all be spaces.
    ASSERT_GE(zint.size(), nasze.size());
    EXPECT_EQ(zint.left(nasze.size()), nasze);
    EXPECT_FALSE(zint.mid(nasze.size()).contains(QLatin1Char('1')));
}

INSTANTIATE_TEST_SUITE_P(Hbarcode, Code128BZint, ::testing::Values(
    "abc", "A", "Faktura nr ab-12/x", "Zaplata za styczen {x}", "~!@#$%^&*()_+`-=[]\\;',./<>?:|",
    "ZUS a1b2c3 okres 03/26"));

struct ZintCase { TBarType typ; const char *text; double ratio; int zint; const char *zintText; const char *option; };
class OtherSymbologiesZint : public ::testing::TestWithParam<ZintCase> {};

// Quiet zones and padding aside, the bars and spaces equal zint's.
TEST_P(OtherSymbologiesZint, ModulesEqualZint)
{
    const auto c = GetParam();
    // Quiet zones differ between the two encoders, so leading and trailing spaces are stripped
    // from both sides before comparing.
    auto przytnij = [](QString b) {
        while (b.endsWith(QLatin1Char('0'))) b.chop(1);
        while (b.startsWith(QLatin1Char('0'))) b.remove(0, 1);
        return b;
    };
    // An empty option string adds no argument, so zint then gets only -b, --dump and -d.
    const QStringList opcje = *c.option ? QStringList{QString::fromLatin1(c.option)} : QStringList{};
    EXPECT_EQ(przytnij(bity(H_EncodeBar(c.typ, QString::fromLatin1(c.text), 1, c.ratio, csNone))),
              przytnij(zintBity(QString::fromLatin1(c.zintText), c.zint, opcje)));
}

// The zint column is zint's -b symbology number, and zintText is what zint must be given for the
// same symbol: Codabar with its A and B ends written out, and EAN-13, UPC-A and UPC-E without
// their final digit, which zint computes.
INSTANTIATE_TEST_SUITE_P(Hbarcode, OtherSymbologiesZint, ::testing::Values(
    ZintCase{bcCode39, "KESTRINO-1", 2.0, 8, "KESTRINO-1", ""},
    ZintCase{bcCode39Extended, "Kestrino", 2.0, 9, "Kestrino", ""},
    ZintCase{bcCode93, "KESTRINO", 2.0, 25, "KESTRINO", ""},
    ZintCase{bcCode93Extended, "Kestrino", 2.0, 25, "Kestrino", ""},
    ZintCase{bcCodeCodabar, "12345", 2.0, 18, "A12345B", ""},
    ZintCase{bcCodeEAN13, "5901234123457", 2.0, 13, "590123412345", ""},
    ZintCase{bcCodeUPC_A, "036000291452", 2.0, 34, "03600029145", ""},
    ZintCase{bcCodeUPC_E0, "0123457", 2.0, 37, "012345", ""},   // check 7 from the expanded 00123400005
    ZintCase{bcCode_2_5_industrial, "12345", 3.0, 7, "12345", ""},
    ZintCase{bcCode_2_5_interleaved, "123456", 3.0, 3, "123456", ""},
    ZintCase{bcCodeMSI, "1234", 2.0, 47, "1234", "--vers=1"}));

TEST(Hbarcode, SpecExamplesOfCode128B)
{
    // Even an empty text has start, check and stop: (11·2+13)·4 = 140, and "abc" gives (11·5+13)·4
    // = 272.
    EXPECT_EQ(H_GetBarWidth(bcCode128B, QString(), 4, 2.0, csNone), 140);
    EXPECT_EQ(H_GetBarWidth(bcCode128B, QStringLiteral("abc"), 4, 2.0, csNone), 272);
    const HKodowanie a = H_EncodeBar(bcCode128B, QStringLiteral("A"), 1, 2.0, csNone);
    // Start B, widths 211214, written in the digit classes that bity reads.
    EXPECT_EQ(a.elementy.substr(0, 6), "605153");
    // A is value 33; check (104 + 33) mod 103 = 34, pattern 131123, before the stop.
    EXPECT_EQ(a.elementy.substr(12, 6), "525062");
    // The stop, widths 2331112, is the only 13-module group.
    EXPECT_EQ(a.elementy.substr(18), "6270506");
    // 11 modules per character, 13 for the stop.
    for (const QString &t : {QStringLiteral("x"), QStringLiteral("Kestrino 2026")})
        EXPECT_EQ(H_GetBarWidth(bcCode128B, t, 1, 2.0, csNone), 11 * (t.size() + 2) + 13) << t.toStdString();
}

TEST(Hbarcode, CharactersOutsideSetBAreBlanks)
{
    // The space's encoding is the reference: tab, DEL, 0x80 and 194 must each encode exactly as a
    // space.
    const std::string blank = H_EncodeBar(bcCode128B, QStringLiteral("a a"), 1, 2.0, csNone).elementy;
    for (const QString &t : {QStringLiteral("a\ta"), QStringLiteral("a\x7f" "a"), QString(QStringLiteral("a")) + QChar(0x80) + QStringLiteral("a"),
                             QString(QStringLiteral("a")) + QChar(194) + QStringLiteral("a")})
        EXPECT_EQ(H_EncodeBar(bcCode128B, t, 1, 2.0, csNone).elementy, blank);
    // 195-202 are the function values 95-102, not blanks.
    EXPECT_NE(H_EncodeBar(bcCode128B, QString(QStringLiteral("a")) + QChar(202) + QStringLiteral("a"), 1, 2.0, csNone).elementy, blank);
}

TEST(Hbarcode, Code128CPairs)
{
    const HKodowanie k = H_EncodeBar(bcCode128C, QStringLiteral("123"), 1, 2.0, csNone);
    // An odd digit count gets a leading 0 so the digits form pairs.
    EXPECT_EQ(k.tekst, QStringLiteral("0123"));
    // A pair holding a non-digit encodes like the pair 00.
    EXPECT_EQ(H_EncodeBar(bcCode128C, QStringLiteral("7x"), 1, 2.0, csNone).elementy,
              H_EncodeBar(bcCode128C, QStringLiteral("00"), 1, 2.0, csNone).elementy);
    const HKodowanie ean = H_EncodeBar(bcCodeEAN128C, QStringLiteral("1234567"), 1, 2.0, csModulo10);
    EXPECT_EQ(ean.tekst, QStringLiteral("12345670"));   // 7*1+... weights 3,1 from the right: check 0
    // A letter under a modulo-10 check throws instead of being blanked.
    EXPECT_THROW(H_EncodeBar(bcCodeEAN128B, QStringLiteral("12a"), 1, 2.0, csModulo10), EHBarcode);
}

struct Widths { TBarType typ; int modul; double ratio; int w0, w1, w2, w3; };
class ElementWidths : public ::testing::TestWithParam<Widths> {};

TEST_P(ElementWidths, FollowModuleAndClampedRatio)
{
    const auto c = GetParam();
    const HKodowanie k = H_EncodeBar(c.typ, QStringLiteral("12"), c.modul, c.ratio, csNone);
    EXPECT_EQ(k.W[0], c.w0);
    EXPECT_EQ(k.W[1], c.w1);
    EXPECT_EQ(k.W[2], c.w2);
    EXPECT_EQ(k.W[3], c.w3);
}

// The rows fit W[0] = module, W[1] = module·ratio rounded to even, W[2] = W[1]·3/2 rounded down
// and W[3] = 2·W[1]; Code 39 pulls 1.5 up to 2 and 3.5 down to 3, matrix 2 of 5 raises 2.0 to
// 2.25, and MSI keeps 1.0.
INSTANTIATE_TEST_SUITE_P(Hbarcode, ElementWidths, ::testing::Values(
    Widths{bcCode128B, 4, 2.5, 4, 10, 15, 20},
    Widths{bcCode128B, 5, 2.5, 5, 12, 18, 24},       // 12.5 to the even neighbour
    Widths{bcCode39, 2, 1.5, 2, 4, 6, 8},
    Widths{bcCode39, 2, 3.5, 2, 6, 9, 12},
    Widths{bcCode_2_5_matrix, 4, 2.0, 4, 9, 13, 18},  // 2.25
    Widths{bcCodeMSI, 4, 1.0, 4, 4, 6, 8},
    Widths{bcCode128B, 0, 2.0, 1, 2, 3, 4}));         // a zero module would lose the barcode

TEST(Hbarcode, Errors)
{
    try {
        H_EncodeBar(bcCodeEAN13, QStringLiteral("12a4"), 1, 2.0, csNone);
        FAIL();
    } catch (const EHBarcode &e) {
        EXPECT_EQ(e.message(), QStringLiteral("12a4 : Barcode must be numeric."));
    }
    EXPECT_THROW(H_EncodeBar(TBarType(23), QStringLiteral("1"), 1, 2.0, csNone), EHBarcode);
    try {
        H_EncodeBar(bcCode93, QStringLiteral("abc"), 1, 2.0, csNone);
        FAIL();
    } catch (const EHBarcode &e) {
        EXPECT_EQ(e.message(), QStringLiteral("abc : Code_93 bad data."));
    }
    // An unknown unit value gives -1 rather than an exception.
    EXPECT_EQ(H_GetPrnBarWidth(600, TUnits(7), bcCode128B, QStringLiteral("x"), 1, 2.0, csNone), -1);
}

struct CheckCase { TBarType typ; const char *text; const char *withCheck; const char *shown; };
class ComputedCheckDigits : public ::testing::TestWithParam<CheckCase> {};

// A computed check digit gives the symbol of the full number; UPC types show it.
TEST_P(ComputedCheckDigits, EqualTheGivenFullNumber)
{
    const auto c = GetParam();
    // For EAN-8 9638507 the weights 3,1 from the right sum to 86, so the computed check is 4.
    const HKodowanie k = H_EncodeBar(c.typ, QString::fromLatin1(c.text), 1, 2.0, csModulo10);
    EXPECT_EQ(k.elementy, H_EncodeBar(c.typ, QString::fromLatin1(c.withCheck), 1, 2.0, csNone).elementy);
    EXPECT_EQ(k.tekst, QString::fromLatin1(c.shown));
}

INSTANTIATE_TEST_SUITE_P(Hbarcode, ComputedCheckDigits, ::testing::Values(
    CheckCase{bcCodeEAN13, "590123412345", "5901234123457", "590123412345"},
    CheckCase{bcCodeEAN13, "5901234123450", "5901234123457", "5901234123450"},   // a wrong given check is replaced
    CheckCase{bcCodeEAN8, "9638507", "96385074", "9638507"},
    CheckCase{bcCodeEAN8, "96385071", "96385074", "96385071"},
    CheckCase{bcCodeUPC_A, "03600029145", "036000291452", "036000291452"},
    CheckCase{bcCodeUPC_E0, "012345", "0123457", "0123457"}));

TEST(Hbarcode, NamesAndSmallRules)
{
    EXPECT_EQ(H_GetBarTypeName(bcCode128B), QStringLiteral("Code128B"));
    EXPECT_EQ(H_GetBarTypeName(bcCodeCodabar), QStringLiteral("Codebar"));
    // Interleaved 2 of 5 needs digit pairs, so an odd last digit is dropped.
    EXPECT_EQ(H_EncodeBar(bcCode_2_5_interleaved, QStringLiteral("12345"), 1, 2.0, csNone).elementy,
              H_EncodeBar(bcCode_2_5_interleaved, QStringLiteral("1234"), 1, 2.0, csNone).elementy);
    EXPECT_EQ(H_GetCanvasHeight(bcCode128B, QStringLiteral("x"), 1, 2.0, csNone, 10, 0), 10);
    // Canvas sizes round up to even: height 11 gives 12.
    EXPECT_EQ(H_GetCanvasHeight(bcCode128B, QStringLiteral("x"), 1, 2.0, csNone, 11, 0), 12);
    const int w = H_GetBarWidth(bcCode128B, QStringLiteral("x"), 1, 2.0, csNone);
    EXPECT_EQ(H_GetCanvasWidth(bcCode128B, QStringLiteral("x"), 1, 2.0, csNone, 20, 0), w % 2 ? w + 1 : w);
    // At 90 degrees the canvas height follows the bar width instead of the height argument.
    EXPECT_NEAR(H_GetCanvasHeight(bcCode128B, QStringLiteral("x"), 1, 2.0, csNone, 20, 90), w, 1);
    // 0.25 mm at 600 dpi is a 6-pixel module; widths come back in whole units.
    EXPECT_EQ(H_GetPrnBarWidth(600, utMillimeter, bcCode128B, QStringLiteral("abc"), 0.25, 2.0, csNone),
              std::nearbyint(68 * 6 * 25.4 / 600));
    EXPECT_EQ(H_GetPrnBarWidth(600, utInch, bcCode128B, QStringLiteral("abc"), 0.01, 2.0, csNone),
              std::nearbyint(68 * 6 / 600.0));
}

class Drawn : public ::testing::Test {
protected:
    // Fonts load once for the whole suite, before any test renders text.
    static void SetUpTestSuite() { loadFonts(); }

    // Ink bounding box (GDI rectangle) of dark pixels.
    static Rect ink(const QImage &img)
    {
        // Starts inverted so the first dark pixel sets every side; an image with no dark pixel
        // keeps right at -1, which the error test relies on.
        Rect r{img.width(), img.height(), -1, -1};
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (qGray(img.pixel(x, y)) < 128) {
                    r.left = std::min(r.left, x); r.top = std::min(r.top, y);
                    // Right and bottom are exclusive, one past the last dark pixel.
                    r.right = std::max(r.right, x + 1); r.bottom = std::max(r.bottom, y + 1);
                }
        return r;
    }

    static QImage draw(TBarType typ, const QString &t, int modul, int height, double angle, TTextShow show,
                       int size = 400)
    {
        // The image grows to the bar width plus 60, so a long text is not cut off by the 400-pixel
        // default.
        size = std::max(size, H_GetBarWidth(typ, t, modul, 2.0, csNone) + 60);
        QImage img(size, size, QImage::Format_RGB32);
        img.fill(Qt::white);
        Canvas c(&img, 96, 96);
        Font f;
        f.height = -9;
        // The symbol is anchored at x 20, y 30 with the text at the bottom centre, and the tests
        // below measure from that corner.
        H_DrawBar(c, typ, t, modul, 2.0, csNone, 20, 30, height, f, show, tpBottomCenter, 0, 0xFFFFFF,
                  0xFFFFFF, angle);
        return img;
    }
};

TEST_F(Drawn, RotationKeepsTheBoundingBoxAtLeftTop)
{
    const QString t = QStringLiteral("abc");
    // 68 modules at module 2.
    const int W = H_GetBarWidth(bcCode128B, t, 2, 2.0, csNone);   // 136
    const Rect r0 = ink(draw(bcCode128B, t, 2, 50, 0, tsNone));
    EXPECT_EQ(r0, (Rect{20, 30, 20 + W, 30 + 51}));   // elements cover rows 0..H
    // Rotated by 90, the box still starts at 20, 30, but its sides swap: about 51 wide and W tall.
    const Rect r90 = ink(draw(bcCode128B, t, 2, 50, 90, tsNone));
    EXPECT_EQ(r90.left, 20);
    EXPECT_NEAR(r90.top, 30, 1);
    EXPECT_NEAR(r90.width(), 51, 1);
    EXPECT_NEAR(r90.height(), W, 1);
    // At 180 only left, top and width are checked, each to within one pixel.
    const Rect r180 = ink(draw(bcCode128B, t, 2, 50, 180, tsNone));
    EXPECT_NEAR(r180.left, 20, 1);
    EXPECT_NEAR(r180.top, 30, 1);
    EXPECT_NEAR(r180.width(), W, 1);
}

TEST_F(Drawn, CanvasStateSurvivesAndEncodingErrorsDrawNothing)
{
    QImage img(100, 100, QImage::Format_RGB32);
    img.fill(Qt::white);
    Canvas c(&img, 96, 96);
    // Pen, brush and font get distinct values so any change left behind by H_DrawBar would show.
    c.pen().color = 0x123456;
    c.brush().style = BrushStyle::Clear;
    c.font().name = QStringLiteral("Arial");
    H_DrawBar(c, bcCode128B, QStringLiteral("x"), 1, 2.0, csNone, 0, 0, 10, c.font(), tsBoth, tpBottomCenter,
              0, 0xFFFFFF, 0xFFFFFF, 0);
    EXPECT_EQ(c.pen().color, 0x123456u);
    EXPECT_EQ(c.brush().style, BrushStyle::Clear);
    EXPECT_EQ(c.font().name, QStringLiteral("Arial"));
    QImage clean(100, 100, QImage::Format_RGB32);
    clean.fill(Qt::white);
    Canvas c2(&clean, 96, 96);
    // Encoding fails before anything is drawn, so the clean image has no dark pixel and ink leaves
    // right at -1.
    EXPECT_THROW(H_DrawBar(c2, bcCodeEAN13, QStringLiteral("12a4"), 1, 2.0, csNone, 0, 0, 10, c2.font(), tsNone,
                           tpBottomCenter, 0, 0xFFFFFF, 0xFFFFFF, 0), EHBarcode);
    EXPECT_EQ(ink(clean).right, -1);
}

TEST_F(Drawn, ReadableLineSitsOverTheBarsAtTheBottom)
{
    const QImage bez = draw(bcCode128B, QStringLiteral("abc"), 2, 60, 0, tsNone);
    const QImage z = draw(bcCode128B, QStringLiteral("abc"), 2, 60, 0, tsBarCode);
    // The white text box blanks the lower ends of the middle bars; the top stays.
    int roznice = 0, gora = 0;
    // Rows 30 to 75 lie above the 14-pixel band at the foot of the 60-pixel bars; any change there
    // counts in gora, which must stay zero.
    for (int y = 30; y <= 90; ++y)
        for (int x = 20; x < 20 + 136; ++x)
            if (bez.pixel(x, y) != z.pixel(x, y))
                (y < 30 + 60 - 14 ? gora : roznice)++;
    EXPECT_EQ(gora, 0);
    EXPECT_GT(roznice, 30);
    // tsBoth shows the name too: a wider box.
    const QImage both = draw(bcCode128B, QStringLiteral("X"), 2, 60, 0, tsBoth);
    const QImage type = draw(bcCode128B, QStringLiteral("X"), 2, 60, 0, tsBarType);
    int biale = 0, bialeTyp = 0;
    // Row 88 is inside the text band; white pixels between x 21 and 111 measure how much of the
    // 46-module "X" symbol (92 px) the text box blanks.
    for (int x = 0; x < 400; ++x) {
        biale += qGray(both.pixel(x, 30 + 58)) > 128 && x > 20 && x < 20 + 2 * 46;
        bialeTyp += qGray(type.pixel(x, 30 + 58)) > 128 && x > 20 && x < 20 + 2 * 46;
    }
    EXPECT_GT(biale, bialeTyp);
}

struct Decodable { TBarType typ; const char *text; const char *read; };
class ZbarReads : public Drawn, public ::testing::WithParamInterface<Decodable> {};

TEST_P(ZbarReads, DrawnBarcodeDecodes)
{
    QTemporaryDir dir;
    const auto c = GetParam();
    // A 600-pixel image at module 2 leaves room and quiet space around the symbol for decoding.
    const QImage img = draw(c.typ, QString::fromLatin1(c.text), 2, 80, 0, tsNone, 600);
    EXPECT_EQ(testutil::zbarDecode(img, dir, QStringLiteral("b")), QString::fromLatin1(c.read));
}

// The read column is the decoder's output: UPC-A comes back with a leading 0, and Codabar with its
// A and B ends.
INSTANTIATE_TEST_SUITE_P(Hbarcode, ZbarReads, ::testing::Values(
    Decodable{bcCode128B, "Zaplata za fakture 12/2026", "Zaplata za fakture 12/2026"},
    Decodable{bcCode128A, "ABC-12", "ABC-12"},
    Decodable{bcCode128C, "123456", "123456"},
    Decodable{bcCode39, "KESTRINO-1", "KESTRINO-1"},
    Decodable{bcCode93, "KESTRINO 93", "KESTRINO 93"},
    Decodable{bcCodeEAN13, "5901234123457", "5901234123457"},
    Decodable{bcCodeEAN8, "96385074", "96385074"},
    Decodable{bcCodeUPC_A, "036000291452", "0036000291452"},
    Decodable{bcCode_2_5_interleaved, "12345678", "12345678"},
    Decodable{bcCodeCodabar, "12345", "A12345B"}));

} // namespace
