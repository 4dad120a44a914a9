#include "FormTestUtil.h"

#include "printing/RysujPrzelew.h"
#include "printing/UkladPrzelewu.h"

#include <QPageSize>
#include <QPdfWriter>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

using namespace formtest;
using platform::Canvas;

namespace {

constexpr platform::ColorRef kTlo1 = 0xB7C8FC;
constexpr platform::ColorRef kCzerwony = 0x0000FF;
constexpr platform::ColorRef kBialy = 0xFFFFFF;

_PrzelewDane przelew()
{
    _PrzelewDane d;
    d.odbiorca = QStringLiteral("Jan Kowalski");
    d.odbiorca_cd = QStringLiteral("ul. Długa 5");
    d.odbiorca_konto = QStringLiteral("12102030405060708090102030");
    d.zlec = QStringLiteral("Firma Sp. z o.o.");
    d.bnk_tytulem = QStringLiteral("Opłata za żółtą łódź");
    d.bnk_tytulem_cd = QStringLiteral("za usługi");
    d.waluta = QStringLiteral("PLN");
    d.kwota = 1234.5;
    d.oplata = QStringLiteral("5,00");
    d.wplata = 2;
    return d;
}

class RysujPrzelewPdfTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(platform::loadFonts()); }
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        gWP4Potwierdzenia = gWP4PolA4 = gWPSkrocony3Potwierdzenia = false;
        gZaznaczWlasciwe = gTytul2JakoBarCode = false;
        gTytul1JakoBarCode = true;
        gReklamaFile.clear();
        gKatalogDokumentow = tmp.path() + QLatin1Char('/');
        UstawKolorTekstu(kDane);
    }
    Ustawienia zachowane;
    QTemporaryDir tmp;

    static UkladPrzelewu uklad(const _PrzelewDane &d, int kopia, int dpi)
    {
        UkladPrzelewu::Parametry p;
        p.wariant = WariantPrzelewu::Pdf;
        p.kopia = kopia;
        p.dpi = dpi;
        return UkladPrzelewu(d, p);
    }
    // Picture layer and/or vector layer of both copies of a standard page.
    static QImage warstwy(const _PrzelewDane &d, int dpi, bool obraz, int tryb, int kopie = 2)
    {
        return arkusz(dpi, false, [&](Canvas &c) {
            for (int kopia = 1; kopia <= kopie; ++kopia) {
                _Blankiet f;
                f.UstawDane(d);
                if (kopia == 2)
                    f.UstawKolorTla(0xC1DCF7);
                if (obraz)
                    RysujPrzelewPodglad(f, c, kopia, false, dpi, dpi / 96, 0);
                if (tryb >= 0)
                    RysujPrzelewPDF(f, tryb, c, kopia, false, dpi, dpi / 96, 0);
            }
        });
    }
};

TEST_F(RysujPrzelewPdfTest, PictureLayerHasTheGroundAndWhiteStripsButNoText)
{
    const _PrzelewDane d = przelew();
    const QImage img = warstwy(d, 600, true, -1);
    zapiszDoObejrzenia(img, QStringLiteral("przelew_podglad_600"));
    const UkladPrzelewu g = uklad(d, 1, 600);
    EXPECT_EQ(g.W, platform::mmToPixels(148, 600));
    EXPECT_EQ(g.H, platform::mmToPixels(105, 600));
    EXPECT_EQ(piksel(img, g.L + 20, g.T + 20), kTlo1);
    EXPECT_EQ(ilePikseli(img, img.rect(), kDane), 0);
    // Row 0's caption strip starts where the vector layer writes the caption.
    const int x = int(g.L + g.p / 2), y = int(g.GoraWiersza(0) - g.m(3) / 2.0);
    EXPECT_EQ(piksel(img, x, y + 5), kBialy);
    EXPECT_EQ(piksel(img, x - 1, y + 5), kTlo1);
    EXPECT_EQ(piksel(img, x + 5, y - 1), kTlo1);
    // Signature box 79..102 mm, fee boxes from 94.33 mm.
    EXPECT_EQ(g.PolePodpisu().top, g.Y + g.h - g.m(1) - g.m(23));
    EXPECT_EQ(g.OplataY(), g.PolePieczeci().bottom - g.m(23) / 3);
}

// Part selector: 1 draws the empty form (captions, the "0" "6" code), 2 only the
// order's data and no caption.
TEST_F(RysujPrzelewPdfTest, VectorLayerPartsSplitCaptionsFromData)
{
    const _PrzelewDane d = przelew();
    const UkladPrzelewu g = uklad(d, 1, 300);
    const QImage forma = warstwy(d, 300, false, 1, 1);
    const Prostokat kod = g.PoleKodu(0);
    const QRect kody(kod.left, kod.top, kod.width(), kod.height());
    EXPECT_GT(ilePikseli(forma, forma.rect(), kCzerwony), 1000);
    EXPECT_GT(ilePikseli(forma, kody, kDane), 50);
    EXPECT_EQ(ilePikseli(forma, forma.rect(), kDane), ilePikseli(forma, kody, kDane));

    const QImage dane = warstwy(d, 300, false, 2, 1);
    zapiszDoObejrzenia(dane, QStringLiteral("przelew_pdf_dane_300"));
    EXPECT_EQ(ilePikseli(dane, dane.rect(), kCzerwony), 0);
    EXPECT_GT(ilePikseli(dane, QRect(g.L, g.GoraWiersza(0), g.w, int(g.r)), kDane), 300);
    EXPECT_EQ(ilePikseli(dane, kody, kDane), 0);
}

// A real PDF page as the export composes it: the picture layer copied onto
// the page at 96 dpi, the vector layer written over it. Its text is text, and
// the title barcode decodes to the folded title.
TEST_F(RysujPrzelewPdfTest, PdfPageCarriesTextAndADecodableBarcode)
{
    const _PrzelewDane d = przelew();
    const QString plik = tmp.path() + QStringLiteral("/druk.pdf");
    {
        QPdfWriter pdf(plik);
        pdf.setResolution(96);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&pdf);
        const QImage obraz = warstwy(d, 96, true, -1);
        painter.drawImage(QRect(0, 0, obraz.width(), obraz.height()), obraz);
        Canvas c(&painter, 96, 96);
        for (int kopia : {1, 2}) {
            _Blankiet f;
            f.UstawDane(d);
            RysujPrzelewPDF(f, 0, c, kopia, false, 96, 1, 0);
        }
    }
    QProcess tekst;
    tekst.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), plik, QStringLiteral("-")});
    ASSERT_TRUE(tekst.waitForFinished(30000));
    const QString t = QString::fromUtf8(tekst.readAllStandardOutput());
    for (const char *s : {"nazwa odbiorcy", "Jan Kowalski", "nr rachunku odbiorcy", "Firma Sp. z o.o.", "za usługi",
                          "Opłata za żółtą łódź", "Opłata"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s;
    EXPECT_EQ(t.count(QStringLiteral("Jan Kowalski")), 2);

    QProcess ppm;
    ppm.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"),
                                           QStringLiteral("-singlefile"), plik, tmp.path() + QStringLiteral("/strona")});
    ASSERT_TRUE(ppm.waitForFinished(60000));
    const QImage strona(tmp.path() + QStringLiteral("/strona.png"));
    ASSERT_FALSE(strona.isNull());
    zapiszDoObejrzenia(strona, QStringLiteral("przelew_pdf_strona_300"));
    const UkladPrzelewu g = uklad(d, 1, 300);
    const QImage wiersz7 = strona.copy(QRect(g.X, g.GoraWiersza(7) - g.m(4), g.W, g.m(12)));
    EXPECT_EQ(zbar(wiersz7, tmp.path()), QStringLiteral("Oplata za zolta lodz"));
}

} // namespace
