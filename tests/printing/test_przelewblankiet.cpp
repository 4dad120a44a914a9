/*
 * Tests the transfer-form drawing helpers in isolation: A4 size in pixels, record defaults and the
 * global text colour, folding text to printable ASCII, and drawing text in boxes, rotated text,
 * double lines and pictures onto a QImage through a 96-dpi Canvas. The barcode JPEG tests check
 * where the file is written and with what permissions, that zbar can decode it, that its header
 * carries no physical size, and that a write failure is reported once per job. Drawings are
 * checked by counting dark pixels (gray below 128) in columns or boxes, or by comparing single
 * pixels.
 */
#include "printing/PrzelewBlankiet.h"
#include "platform/Fonts.h"
#include "platform/Messages.h"
#include "printing/Hbarcode.h"
#include "store/Faktura.h"
#include "tests/printing/BarcodeTestUtil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// A4 is 210 by 297 mm, and the pixel counts are rounded to the nearest pixel. At 600 dpi:
// 210/25.4*600 = 4960.6 gives 4961, and 297 mm gives 7015.7, hence 7016. At 96 dpi: 793.7 gives
// 794 and 1122.5 gives 1123. Landscape swaps width and height.
struct A4Case { int dpi; bool landscape; int w, h; };
class A4Table : public ::testing::TestWithParam<A4Case> {};

TEST_P(A4Table, SheetInPixels)
{
    const auto c = GetParam();
    EXPECT_EQ(A4Szerokosc(c.dpi, c.landscape), c.w);
    EXPECT_EQ(A4Wysokosc(c.dpi, c.landscape), c.h);
}

INSTANTIATE_TEST_SUITE_P(PrzelewBlankiet, A4Table, ::testing::Values(
    A4Case{600, false, 4961, 7016}, A4Case{600, true, 7016, 4961}, A4Case{96, false, 794, 1123},
    A4Case{300, false, 2480, 3508}));

TEST(PrzelewBlankiet, RecordDefaultsAndTextColour)
{
    _Blankiet b;
    EXPECT_EQ(b.KolorTla, 0xB7C8FC);
    EXPECT_EQ(b.KolorLinii, 0x0000FF);
    EXPECT_EQ(b.Przelew.idp, -1);
    EXPECT_TRUE(b.Recepta.NumerRecepty.isEmpty());
    _PrzelewDane d;
    d.odbiorca = QStringLiteral("Jan");
    // UstawDane copies the transfer data into the record; only the recipient is checked.
    b.UstawDane(d);
    b.UstawKolorTla(0xB1B5F5);
    b.UstawKolorLinii(0);
    EXPECT_EQ(b.Przelew.odbiorca, QStringLiteral("Jan"));
    EXPECT_EQ(b.KolorTla, 0xB1B5F5);
    EXPECT_EQ(b.KolorLinii, 0);
    EXPECT_EQ(KolorTekstu(), 0);
    // The text colour is global, so it is set back to 0 at the end, otherwise the change would
    // leak into later tests.
    UstawKolorTekstu(0x808080);
    EXPECT_EQ(KolorTekstu(), 0x808080);
    UstawKolorTekstu(0);
    // 147 mm at 600 dpi is 147/25.4*600 = 3472.4, which gives 3472 pixels.
    EXPECT_EQ(MmNaPiksele(147, 600), 3472);
    EXPECT_EQ(Skala(600), 6);
    EXPECT_EQ(Skala(72), 1);
}

// in is UTF-16 and may hold any character. out is the expected Latin-1 result.
struct FoldCase { const char16_t *in; const char *out; };
class Fold : public ::testing::TestWithParam<FoldCase> {};

TEST_P(Fold, ToPrintableAscii)
{
    const QString in = QString::fromUtf16(GetParam().in);
    const QString out = BezPolskichZnakow(in);
    EXPECT_EQ(out, QString::fromLatin1(GetParam().out));
}

// Polish letters lose their accents. Tab, euro, section sign, DEL and ü each become one blank, and
// printable ASCII stays, so the length never changes: "a\tb€c§d\x7f" is 8 characters in and 8 out.
INSTANTIATE_TEST_SUITE_P(PrzelewBlankiet, Fold, ::testing::Values(
    FoldCase{u"Zażółć gęślą jaźń", "Zazolc gesla jazn"},
    FoldCase{u"ĄĘÓŚŁĆŃŹŻ ąęóśłćńźż", "AEOSLCNZZ aeoslcnzz"},
    FoldCase{u"a\tb€c§d\x7f", "a b c d "},
    FoldCase{u"Müller ~!", "M ller ~!"},
    FoldCase{u"", ""}));

// Fonts are loaded once for the suite. The 800 by 200 image is whitened before every test.
class Primitives : public ::testing::Test {
protected:
    static void SetUpTestSuite() { loadFonts(); }
    void SetUp() override { image.fill(Qt::white); }

    // Dark pixels in the columns [x0, x1).
    int inkIn(int x0, int x1) const
    {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = std::max(0, x0); x < std::min(x1, image.width()); ++x)
                n += qGray(image.pixel(x, y)) < 128;
        return n;
    }

    QImage image{800, 200, QImage::Format_RGB32};
};

TEST_F(Primitives, TextInBoxesStopsAtTheLastBoxOrTheText)
{
    // A fractional pitch puts box i at int(10 + i*20.5); box 26 starts at x 543.
    const double pitch = 20.5;
    {
        Canvas c(&image, 96, 96);
        c.brush().style = BrushStyle::Clear;
        c.setFontSize(11);
        // With the fifth argument at 1, drawing starts from the first character, and with 3 from
        // the third, so "12888" draws "888". The sixth argument is the number of boxes: 30
        // characters stop after box 25.
        TekstWKratkach(c, 10, 10, pitch, 1, 26, QString(30, QLatin1Char('8')), false);
        TekstWKratkach(c, 10, 60, pitch, 1, 26, QStringLiteral("88888"), false);
        TekstWKratkach(c, 10, 110, pitch, 3, 26, QStringLiteral("12888"), false);
        TekstWKratkach(c, 10, 160, pitch, 1, 26, QString(), false);
    }
    auto box = [&](int i) { return int(10 + i * pitch); };
    auto inkBox = [&](int i, int y0, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = box(i); x < box(i + 1); ++x)
                n += qGray(image.pixel(x, y)) < 128;
        return n;
    };
    EXPECT_GT(inkBox(25, 10, 30), 0);
    EXPECT_EQ(inkBox(26, 10, 30), 0);    // characters 27-30 are not drawn
    EXPECT_GT(inkBox(4, 60, 80), 0);
    EXPECT_EQ(inkBox(5, 60, 80), 0);
    EXPECT_EQ(inkBox(0, 110, 130), inkBox(0, 60, 80));   // starts from the third character
    EXPECT_EQ(inkBox(3, 110, 130), 0);
    EXPECT_EQ(inkBox(0, 150, 200), 0);
}

// With the last argument true, the whole text starts a quarter of a box in, at 100 + 40/4 = 110,
// and runs past the single box (100 to 140) regardless of the box count.
TEST_F(Primitives, WholeTextStartsAQuarterBoxIn)
{
    {
        Canvas c(&image, 96, 96);
        c.brush().style = BrushStyle::Clear;
        c.setFontSize(11);
        TekstWKratkach(c, 100, 10, 40, 5, 1, QStringLiteral("Ala ma kota"), true);
    }
    EXPECT_EQ(inkIn(0, 110), 0);
    EXPECT_GT(inkIn(110, 118), 0);
    EXPECT_GT(inkIn(150, 180), 0);   // more than one box: the count is ignored
}

TEST_F(Primitives, RotatedTextRestoresTheFontAndTwoLines)
{
    Canvas c(&image, 96, 96);
    c.brush().style = BrushStyle::Clear;
    c.setFontSize(11);
    c.font().bold = true;
    const Font before = c.font();
    // The call changes the font's escapement to rotate the text, so afterwards height, bold and
    // escapement 0 must be back as they were.
    EXPECT_TRUE(TekstObrocony(c, QStringLiteral("odcinek"), 20, 150, 90, 1));
    EXPECT_EQ(c.font().height, before.height);
    EXPECT_TRUE(c.font().bold);
    EXPECT_EQ(c.font().escapement, 0);
    EXPECT_GT(inkIn(20, 33), 0);
    EXPECT_EQ(inkIn(0, 20), 0);
    // Ink at (100, 10) and at (199, 30) with white at the midpoint (150, 20) shows two separate
    // lines instead of a filled rectangle.
    DwieLinie(c, 100, 10, 200, 30);
    EXPECT_EQ(image.pixelColor(100, 10), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(199, 30), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(150, 20), QColor(Qt::white));
}

// The documents folder is redirected to a temporary one, so the tests can check that the barcode
// file is never written there and that nothing is left behind.
class TempJpeg : public Primitives {
protected:
    void SetUp() override
    {
        Primitives::SetUp();
        saved = gKatalogDokumentow;
        gKatalogDokumentow = dir.path() + QLatin1Char('/');
    }
    void TearDown() override
    {
        gKatalogDokumentow = saved;
        // The answerer is cleared because WriteFailureIsReportedNotHidden installs one that
        // captures its own local variables.
        setAnswerer({});
    }
    QTemporaryDir dir;
    QString saved;
};

TEST_F(TempJpeg, BarcodePictureDecodesAndIsOverwritten)
{
    QString first;
    QString folder;
    {
        // A ZbiorBledowKodu in scope makes a job. The JPEG goes into a folder that belongs to the
        // job, and the folder goes when the job's scope ends.
        ZbiorBledowKodu zadanie;
        first = KodKreskowyDoJPG(QStringLiteral("Faktura 1/2026"), 96);
        ASSERT_FALSE(first.isEmpty());
        // A private folder of the job, not the user's documents.
        folder = QFileInfo(first).absolutePath();
        EXPECT_EQ(QFileInfo(first).fileName(), QStringLiteral("tempfile.jpg"));
        EXPECT_FALSE(first.startsWith(gKatalogDokumentow));
        // Qt keeps the user bits at 0x0700, group at 0x0070 and other at 0x0007. The mask drops
        // the owner bits, so the folder must be user rwx with nothing for group or others, and the
        // file user rw.
        EXPECT_EQ(QFileInfo(folder).permissions() & 0x0777, QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
        EXPECT_EQ(QFileInfo(first).permissions() & 0x0777, QFileDevice::ReadUser | QFileDevice::WriteUser);
        EXPECT_EQ(testutil::zbarDecode(first), QStringLiteral("Faktura 1/2026"));
    }
    // Gone with the job.
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());

    // Outside a job, the call still writes a readable JPEG.
    first = KodKreskowyDoJPG(QStringLiteral("Faktura 1/2026"), 96);
    QImageReader r(first);
    EXPECT_EQ(r.format(), QByteArray("jpeg"));
    const QSize size = r.size();
    // The picture is the bar width plus 4 pixels of margin on each side, and 32 mm tall plus the
    // same margins.
    EXPECT_EQ(size.width(), H_GetBarWidth(bcCode128B, QStringLiteral("Faktura 1/2026"), 4, 2.0, csNone) + 2 * 4);
    EXPECT_EQ(size.height(), MmNaPiksele(32, 96) + 2 * 4);
    EXPECT_EQ(testutil::zbarDecode(first), QStringLiteral("Faktura 1/2026"));

    const QString second = KodKreskowyDoJPG(QStringLiteral("Druga"), 96);
    // A second call returns the same path and overwrites the file with the new code.
    EXPECT_EQ(second, first);
    EXPECT_EQ(testutil::zbarDecode(second), QStringLiteral("Druga"));

    // Drawn at a quarter, as the PDF page does: one pixel per module, still readable.
    Rect covered;
    QImage page(600, 200, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        Canvas c(&page, 96, 96);
        RysujObraz(c, 50, 40, 0.25, second, covered);
    }
    const QImage jpg(second);
    // The covered rectangle runs from the given origin to the origin plus the picture's size
    // scaled by 0.25, truncated to int.
    EXPECT_EQ(covered, (Rect{50, 40, 50 + int(0.25 * jpg.width()), 40 + int(0.25 * jpg.height())}));
    // The page is enlarged three times before decoding, so zbar gets more than one pixel per bar
    // module.
    EXPECT_EQ(testutil::zbarDecode(page.scaled(page.size() * 3), dir, QStringLiteral("page")), QStringLiteral("Druga"));
}

TEST_F(TempJpeg, BarcodePictureClaimsNoPhysicalSize)
{
    QFile plik(KodKreskowyDoJPG(QStringLiteral("x"), 600));
    ASSERT_TRUE(plik.open(QIODevice::ReadOnly));
    const QByteArray naglowek = plik.read(18);
    // JFIF APP0: units 0 = pixel aspect only (1 x 1), not a resolution of 1 dot per inch.
    ASSERT_EQ(naglowek.mid(6, 5), QByteArray("JFIF", 5));
    EXPECT_EQ(int(naglowek.at(13)), 0);
}

TEST_F(TempJpeg, WriteFailureIsReportedNotHidden)
{
    // No temporary folder to make the job's folder in.
    const QByteArray tmp = qgetenv("TMPDIR");
    // TMPDIR points at a folder that does not exist, so the job's folder cannot be made.
    qputenv("TMPDIR", (dir.path() + QStringLiteral("/missing")).toUtf8());
    QString reason;
    QStringList shown;
    setAnswerer([&](const Message &m) { shown << m.text; return Button::Ok; });
    {
        ZbiorBledowKodu zadanie;
        // Both calls fail with an empty path, and the first one also fills reason. No message
        // appears while the job is still in scope.
        EXPECT_EQ(KodKreskowyDoJPG(QStringLiteral("x"), 96, &reason), QString());
        EXPECT_EQ(KodKreskowyDoJPG(QStringLiteral("y"), 96), QString());
        EXPECT_TRUE(shown.isEmpty());
    }
    // TMPDIR is restored before the ASSERT below, so a failed check cannot leave it pointing at
    // the missing folder.
    qputenv("TMPDIR", tmp);
    EXPECT_EQ(reason, QStringLiteral("Nie można utworzyć folderu tymczasowego kodu kreskowego w %1/missing: folder nie istnieje.")
                          .arg(dir.path()));
    // Once for the job, in Polish to the end.
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0], reason);
}

TEST_F(TempJpeg, PicturesFittedIntoBoxes)
{
    QImage wide(200, 50, QImage::Format_RGB32);
    wide.fill(Qt::black);
    QImage tall(50, 200, QImage::Format_RGB32);
    tall.fill(Qt::black);
    const QString widePath = dir.filePath(QStringLiteral("wide.png")), tallPath = dir.filePath(QStringLiteral("tall.bmp"));
    wide.save(widePath);
    tall.save(tallPath);
    QFile bad(dir.filePath(QStringLiteral("bad.png")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a picture");
    bad.close();

    Canvas c(&image, 96, 96);
    // The two outputs are preset to values that the successful calls must overwrite.
    double scale = 0;
    int dx = -1;
    // Box 100 x 100: the wide picture fills the width at the top.
    EXPECT_TRUE(RysujObrazWProstokacie(c, Rect{10, 10, 110, 110}, 0, widePath, scale, dx));
    EXPECT_DOUBLE_EQ(scale, 0.5);
    EXPECT_EQ(dx, 0);
    EXPECT_EQ(image.pixelColor(10, 10), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(109, 34), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(60, 36), QColor(Qt::white));
    // The tall one fills the height, centred across.
    EXPECT_TRUE(RysujObrazWProstokacie(c, Rect{200, 10, 300, 110}, 0, tallPath, scale, dx));
    EXPECT_DOUBLE_EQ(scale, 0.5);
    EXPECT_EQ(dx, 37);
    EXPECT_EQ(image.pixelColor(236, 60), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(237, 60), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(261, 109), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(262, 60), QColor(Qt::white));
    // Unreadable or missing: grey halo, grey outline, white inside.
    for (const QString &p : {bad.fileName(), dir.filePath(QStringLiteral("none.jpg"))}) {
        c.brush().color = 0xFFFFFF;
        // The area is whitened again, so the second file's placeholder is not judged on the first
        // one's pixels.
        c.fillRect(390, 40, 510, 160);
        EXPECT_FALSE(RysujObrazWProstokacie(c, Rect{400, 50, 500, 150}, 0, p, scale, dx));
        EXPECT_EQ(image.pixelColor(396, 100), QColor(216, 216, 216));   // 50 % grey over white
        EXPECT_EQ(image.pixelColor(397, 100), QColor(178, 178, 178));
        EXPECT_EQ(image.pixelColor(450, 100), QColor(Qt::white));
    }
    // The rectangle is preset to nonzero values, so the check below proves that a failed draw sets
    // it to an empty rectangle at the origin.
    Rect covered{1, 1, 1, 1};
    RysujObraz(c, 5, 6, 1.0, bad.fileName(), covered);
    EXPECT_EQ(covered, (Rect{5, 6, 5, 6}));
}

} // namespace
