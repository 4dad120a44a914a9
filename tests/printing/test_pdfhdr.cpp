#include "printing/pdfhdr.h"

#include "platform/Opener.h"
#include "tests/support/Narzedzia.h"

#include <QFile>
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
    int szer, wys;          // points after the calls
    int szerPx, wysPx;      // pixels before BeginDoc
};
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
    EXPECT_EQ(pdf.PageSize(), psA4);
    EXPECT_EQ(pdf.Orientation(), poPortrait);
    pdf.SetPageSize(psLetter);
    pdf.SetOrientation(poLandscape);
    pdf.SetPageSize(psCustom);
    EXPECT_EQ(pdf.PageWidthPoints(), 792);
    EXPECT_EQ(pdf.PageHeightPoints(), 612);
    // The size set after the orientation resets the page to its portrait size.
    pdf.SetPageSize(psA4);
    EXPECT_EQ(pdf.PageWidthPoints(), 595);
    EXPECT_EQ(pdf.PageHeightPoints(), 842);
}

TEST_F(TRolePDFPlik, StronyPoziomeZapisaneBezOtwierania)
{
    TRolePDF pdf;
    pdf.FileName = dir.filePath(QStringLiteral("lista.pdf"));
    pdf.SetPageSize(psA4);
    pdf.SetOrientation(poLandscape);
    ASSERT_TRUE(pdf.BeginDoc()) << pdf.Blad().toStdString();
    EXPECT_EQ(pdf.GetPageWidth(), 1123);
    EXPECT_EQ(pdf.GetPageHeight(), 793);
    for (int i = 1; i <= 3; ++i) {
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
    EXPECT_TRUE(testy::pdftotext(pdf.FileName, 2, 2).contains(QStringLiteral("Strona 2 zażółć gęślą jaźń")));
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
    QFile::setPermissions(stary, QFileDevice::ReadOwner | QFileDevice::ReadUser);
    const QString katalog = dir.filePath(QStringLiteral("katalog.pdf"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("katalog.pdf")));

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
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

} // namespace
