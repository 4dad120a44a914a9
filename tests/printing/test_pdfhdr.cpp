/*
 * Tests TRolePDF, the PDF writer: page size and orientation in points and pixels, multi-page
 * output, the outline written at EndDoc, opening the finished file when AutoLaunch is set, and the
 * failures of BeginDoc. The file tests call it in one order: set FileName, size and orientation,
 * then BeginDoc, draw through GetPainter with NewPage between pages, then EndDoc. TRolePDFPlik
 * swaps the platform open handler for one that only records paths, so a test can check what would
 * have been opened. Files go to a temporary directory and are read back with testy helpers and
 * qpdf.
 */
#include "printing/pdfhdr.h"

#include "platform/Opener.h"
#include "tests/support/Narzedzia.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Records what would have been opened; nothing is launched.
class TRolePDFPlik : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The handler reports success for every path and launches nothing; the handler it replaces
        // is kept so TearDown can put it back for the tests that follow.
        poprzedni = platform::setOpenHandler([this](const QString &t) {
            otwarte << t;
            return true;
        });
    }
    void TearDown() override { platform::setOpenHandler(poprzedni); }

    QTemporaryDir dir;
    QStringList otwarte;
    platform::OpenHandler poprzedni;
};

struct Rozmiar {
    TPageSize rozmiar;
    TPageOrientation orientacja;
    // The pixel values are the point values times 96/72, rounded to nearest: A4 portrait 595 x 842
    // points gives 793.3 x 1122.7, so 793 x 1123; Letter 792 x 612 gives exactly 1056 x 816.
    int szer, wys;          // points after the calls
    int szerPx, wysPx;      // pixels before BeginDoc
};
// Prints a fixed word instead of the struct's bytes in failure messages; the case is named by the
// suffix from the INSTANTIATE lambda.
inline void PrintTo(const Rozmiar &, std::ostream *os) { *os << "(case)"; }


class TRolePDFRozmiar : public ::testing::TestWithParam<Rozmiar> {};

TEST_P(TRolePDFRozmiar, PunktyIPiksele)
{
    const Rozmiar r = GetParam();
    TRolePDF pdf;
    pdf.SetPageSize(r.rozmiar);
    pdf.SetOrientation(r.orientacja);
    pdf.SetOrientation(r.orientacja); // a second call changes nothing
    EXPECT_EQ(pdf.PageWidthPoints(), r.szer);
    EXPECT_EQ(pdf.PageHeightPoints(), r.wys);
    EXPECT_EQ(pdf.GetPageWidth(), r.szerPx);
    EXPECT_EQ(pdf.GetPageHeight(), r.wysPx);
}

INSTANTIATE_TEST_SUITE_P(Strony, TRolePDFRozmiar,
                         ::testing::Values(Rozmiar{psA4, poPortrait, 595, 842, 793, 1123},
                                           Rozmiar{psA4, poLandscape, 842, 595, 1123, 793},
                                           Rozmiar{psLetter, poLandscape, 792, 612, 1056, 816},
                                           Rozmiar{psLegal, poPortrait, 612, 1008, 816, 1344}),
                         [](const auto &i) { return "przypadek" + std::to_string(i.index); });

TEST(TRolePDF, RozmiarWlasnyZostajeIPoziomPowrotnie)
{
    TRolePDF pdf;
    // A new TRolePDF starts as A4 portrait.
    EXPECT_EQ(pdf.PageSize(), psA4);
    EXPECT_EQ(pdf.Orientation(), poPortrait);
    pdf.SetPageSize(psLetter);
    pdf.SetOrientation(poLandscape);
    // psCustom keeps the dimensions already set: Letter turned landscape stays 792 x 612 points.
    pdf.SetPageSize(psCustom);
    EXPECT_EQ(pdf.PageWidthPoints(), 792);
    EXPECT_EQ(pdf.PageHeightPoints(), 612);
    // The size set after the orientation resets the page to its portrait size.
    pdf.SetPageSize(psA4);
    EXPECT_EQ(pdf.PageWidthPoints(), 595);
    EXPECT_EQ(pdf.PageHeightPoints(), 842);
}

// AutoLaunch is not set here, so the recorded list must stay empty after EndDoc.
TEST_F(TRolePDFPlik, StronyPoziomeZapisaneBezOtwierania)
{
    TRolePDF pdf;
    pdf.FileName = dir.filePath(QStringLiteral("lista.pdf"));
    pdf.SetPageSize(psA4);
    pdf.SetOrientation(poLandscape);
    ASSERT_TRUE(pdf.BeginDoc()) << pdf.Blad().toStdString();
    // The pixel size already reflects landscape after BeginDoc: A4 842 x 595 points gives 1123 x
    // 793.
    EXPECT_EQ(pdf.GetPageWidth(), 1123);
    EXPECT_EQ(pdf.GetPageHeight(), 793);
    for (int i = 1; i <= 3; ++i) {
        // BeginDoc already provides page 1, so NewPage is called only before pages 2 and 3, giving
        // a page count of 3.
        if (i > 1)
            ASSERT_TRUE(pdf.NewPage());
        QPainter *p = pdf.GetPainter();
        ASSERT_NE(p, nullptr);
        QFont f(QStringLiteral("Liberation Sans"));
        f.setPixelSize(16);
        p->setFont(f);
        p->drawText(100, 100, QStringLiteral("Strona %1 zażółć gęślą jaźń").arg(i));
    }
    EXPECT_EQ(pdf.GetPageCount(), 3);
    ASSERT_TRUE(pdf.EndDoc());
    EXPECT_TRUE(otwarte.isEmpty());

    EXPECT_EQ(testy::liczbaStronPdf(pdf.FileName), 3);
    const QSizeF s = testy::rozmiarStronyPdf(pdf.FileName);
    EXPECT_NEAR(s.width(), 842, 1);
    EXPECT_NEAR(s.height(), 595, 1);
    // Checks that text with Polish letters on page 2 can be extracted again, not only drawn.
    EXPECT_TRUE(testy::pdftotext(pdf.FileName, 2, 2).contains(QStringLiteral("Strona 2 zażółć gęślą jaźń")));
}

// The outline's entries are written when the document ends; qpdf lists them
// with their nesting, titles (Polish letters too) and target pages.
TEST_F(TRolePDFPlik, SpisTresciWidocznyDlaNarzedzia)
{
    TRolePDF pdf;
    pdf.FileName = dir.filePath(QStringLiteral("spis.pdf"));
    // An entry added before BeginDoc is refused with 0 and never appears: qpdf lists only the two
    // top-level entries added later.
    EXPECT_EQ(pdf.AddOutline(QStringLiteral("poza dokumentem"), 0, 1, 0), 0);
    ASSERT_TRUE(pdf.BeginDoc()) << pdf.Blad().toStdString();
    // Accepted entries are numbered 1, 2, 3, 4 in the order they are added.
    EXPECT_EQ(pdf.AddOutline(QStringLiteral("Rozdział 1"), 0, 1, 100), 1);
    for (int i = 2; i <= 3; ++i) {
        ASSERT_TRUE(pdf.NewPage());
        pdf.GetPainter()->drawText(100, 100, QStringLiteral("Strona %1").arg(i));
    }
    EXPECT_EQ(pdf.AddOutline(QStringLiteral("Zażółć 1.1"), 1, 2, 0), 2);
    // Traced: after the level-1 entry, level 5 is placed at level 2, under "Zażółć 1.1"; page 0 is
    // taken as the current page, page 3 after the two NewPage calls.
    EXPECT_EQ(pdf.AddOutline(QStringLiteral("Gęślą 1.1.1"), 5, 0, 500), 3);   // one level deeper at most; the current page
    EXPECT_EQ(pdf.AddOutline(QStringLiteral("Rozdział 2"), 0, 3, 0), 4);
    ASSERT_TRUE(pdf.EndDoc()) << pdf.Blad().toStdString();
    EXPECT_EQ(testy::liczbaStronPdf(pdf.FileName), 3);
    EXPECT_TRUE(testy::pdftotext(pdf.FileName, 3, 3).contains(QStringLiteral("Strona 3")));

    // --json-key=outlines limits qpdf's JSON to the outline tree; destpageposfrom1 is the target
    // page counted from 1 and kids holds the nested entries.
    const testy::Wynik w = testy::uruchom(QStringLiteral("qpdf"), {QStringLiteral("--json"), QStringLiteral("--json-key=outlines"), pdf.FileName});
    ASSERT_EQ(w.kod, 0) << w.bledy.toStdString();
    const QJsonArray gora = QJsonDocument::fromJson(w.wyjscie.toUtf8()).object().value(QStringLiteral("outlines")).toArray();
    ASSERT_EQ(gora.size(), 2) << w.wyjscie.toStdString();
    const QJsonObject r1 = gora[0].toObject(), r2 = gora[1].toObject();
    EXPECT_EQ(r1.value(QStringLiteral("title")).toString(), QStringLiteral("Rozdział 1"));
    EXPECT_EQ(r1.value(QStringLiteral("destpageposfrom1")).toInt(), 1);
    EXPECT_EQ(r2.value(QStringLiteral("title")).toString(), QStringLiteral("Rozdział 2"));
    EXPECT_EQ(r2.value(QStringLiteral("destpageposfrom1")).toInt(), 3);
    const QJsonArray pod = r1.value(QStringLiteral("kids")).toArray();
    ASSERT_EQ(pod.size(), 1);
    EXPECT_EQ(pod[0].toObject().value(QStringLiteral("title")).toString(), QStringLiteral("Zażółć 1.1"));
    EXPECT_EQ(pod[0].toObject().value(QStringLiteral("destpageposfrom1")).toInt(), 2);
    const QJsonArray podpod = pod[0].toObject().value(QStringLiteral("kids")).toArray();
    ASSERT_EQ(podpod.size(), 1);
    EXPECT_EQ(podpod[0].toObject().value(QStringLiteral("title")).toString(), QStringLiteral("Gęślą 1.1.1"));
    EXPECT_EQ(podpod[0].toObject().value(QStringLiteral("destpageposfrom1")).toInt(), 3);
    EXPECT_TRUE(otwarte.isEmpty());
    // A file without entries is left as the writer made it: no outline.
    TRolePDF bez;
    bez.FileName = dir.filePath(QStringLiteral("bez.pdf"));
    ASSERT_TRUE(bez.BeginDoc());
    ASSERT_TRUE(bez.EndDoc());
    const testy::Wynik w2 = testy::uruchom(QStringLiteral("qpdf"), {QStringLiteral("--json"), QStringLiteral("--json-key=outlines"), bez.FileName});
    EXPECT_TRUE(QJsonDocument::fromJson(w2.wyjscie.toUtf8()).object().value(QStringLiteral("outlines")).toArray().isEmpty());
}

TEST_F(TRolePDFPlik, AutoLaunchOtwieraGotowyPlik)
{
    TRolePDF pdf;
    pdf.FileName = dir.filePath(QStringLiteral("druk.pdf"));
    pdf.AutoLaunch = true;
    ASSERT_TRUE(pdf.BeginDoc());
    pdf.GetPainter()->drawLine(0, 0, 100, 100);
    ASSERT_TRUE(pdf.EndDoc());
    ASSERT_EQ(otwarte.size(), 1);
    // Canonical paths are compared so that different spellings of the same file still match.
    EXPECT_EQ(QFileInfo(otwarte[0]).canonicalFilePath(), QFileInfo(pdf.FileName).canonicalFilePath());
    EXPECT_EQ(testy::liczbaStronPdf(pdf.FileName), 1);
}

// A file that cannot be written is reported, the old file stays as it was and
// nothing is opened.
TEST_F(TRolePDFPlik, NiezapisywalnyPlikZgloszonyNicNieOtwarte)
{
    const QString stary = dir.filePath(QStringLiteral("druk.pdf"));
    {
        QFile f(stary);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("stary plik");
    }
    // The old file is made read-only so that replacing it has to fail.
    QFile::setPermissions(stary, QFileDevice::ReadOwner | QFileDevice::ReadUser);
    const QString katalog = dir.filePath(QStringLiteral("katalog.pdf"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("katalog.pdf")));

    // Four targets that cannot be written: the read-only file, a file in a directory that does not
    // exist, an existing directory, and an empty name.
    for (const QString &plik : {stary, dir.filePath(QStringLiteral("brak/druk.pdf")), katalog, QString()}) {
        TRolePDF pdf;
        pdf.FileName = plik;
        pdf.AutoLaunch = true;
        EXPECT_FALSE(pdf.BeginDoc()) << plik.toStdString();
        EXPECT_FALSE(pdf.Blad().isEmpty());
        EXPECT_EQ(pdf.GetPainter(), nullptr);
        EXPECT_FALSE(pdf.EndDoc());
    }
    EXPECT_TRUE(otwarte.isEmpty());
    QFile f(stary);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("stary plik"));
    // A failed BeginDoc must not create the missing directory on its way.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("brak"))));
}

// An abandoned document leaves the previous file untouched.
TEST_F(TRolePDFPlik, PrzerwanyDokumentNieNiszczyStaregoPliku)
{
    const QString plik = dir.filePath(QStringLiteral("druk.pdf"));
    {
        QFile f(plik);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("poprzedni");
    }
    {
        TRolePDF pdf;
        pdf.FileName = plik;
        pdf.AutoLaunch = true;
        ASSERT_TRUE(pdf.BeginDoc());
        pdf.GetPainter()->drawLine(0, 0, 10, 10);
    } // destroyed without EndDoc
    QFile f(plik);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("poprzedni"));
    EXPECT_TRUE(otwarte.isEmpty());
    // Only the old file remains: no partial or temporary file is left beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

} // namespace
