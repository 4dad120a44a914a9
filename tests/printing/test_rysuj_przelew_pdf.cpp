#include "FormTestUtil.h"

#include "platform/Messages.h"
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
    EXPECT_EQ(ilePikseliDanych(img, img.rect()), 0);
    // Row 0's caption strip starts where the vector layer writes the caption.
    const int x = int(g.L + g.p / 2), y = int(g.GoraWiersza(0) - g.m(3) / 2.0);
    EXPECT_EQ(piksel(img, x, y + 5), kBialy);
    EXPECT_EQ(piksel(img, x - 1, y + 5), kTlo1);
    EXPECT_EQ(piksel(img, x + 5, y - 1), kTlo1);
    // Signature box 79..102 mm, fee boxes from 94.33 mm.
    EXPECT_EQ(g.PolePodpisu().top, g.Y + g.h - g.m(1) - g.m(23));
    EXPECT_EQ(g.OplataY(), g.PolePieczeci().bottom - g.m(23) / 3);
}

// The settings dialog's small preview: under 96 dpi the whole-number scale is
// 0, and the grey rotated legend and copy caption still keep to their copy.
TEST_F(RysujPrzelewPdfTest, SmallPreviewKeepsRotatedCaptionsOnTheirCopy)
{
    _PrzelewDane d;
    d.oplata.clear();
    d.bnk_tytulem_cd.clear();
    const int dpi = 40;
    const QImage img = warstwy(d, dpi, true, -1);
    zapiszDoObejrzenia(img, QStringLiteral("przelew_podglad_40"));
    for (int kopia : {1, 2}) {
        const UkladPrzelewu g = uklad(d, kopia, dpi);
        EXPECT_EQ(piksel(img, g.Kratka(20.5), g.T + 2), kopia == 1 ? kTlo1 : 0xC1DCF7u);
        // From the sheet's edge to half way to the other copy.
        const int polowaOdstepu = g.m(20) / 2;
        const int gora = kopia == 1 ? 0 : g.Y - polowaOdstepu;
        const int dol = kopia == 1 ? g.Y + g.H + polowaOdstepu : img.height();
        for (const QRect pas : {QRect(g.X + 1, gora, g.L - g.X - 2, dol - gora),
                                QRect(g.R + 1, gora, g.X + g.W - g.R - 2, dol - gora)}) {
            const QRect szare = obrysSzarosci(img, pas);
            ASSERT_FALSE(szare.isNull()) << "copy " << kopia;
            EXPECT_GE(szare.top(), g.Y) << "copy " << kopia;
            EXPECT_LE(szare.bottom(), g.Y + g.H) << "copy " << kopia;
        }
    }
}

// Vector layer modes: 1 draws the empty form (captions, the "0" "6" code), 2 only the
// order's data and no caption.
TEST_F(RysujPrzelewPdfTest, VectorLayerPartsSplitCaptionsFromData)
{
    const _PrzelewDane d = przelew();
    const UkladPrzelewu g = uklad(d, 1, 300);
    const QImage forma = warstwy(d, 300, false, 1, 1);
    const Prostokat kod = g.PoleKodu(0);
    const QRect kody(kod.left, kod.top, kod.width(), kod.height());
    EXPECT_GT(ilePikseli(forma, forma.rect(), kCzerwony), 1000);
    EXPECT_GT(ilePikseliDanych(forma, kody), 50);
    EXPECT_EQ(ilePikseliDanych(forma, forma.rect()), ilePikseliDanych(forma, kody));

    const QImage dane = warstwy(d, 300, false, 2, 1);
    zapiszDoObejrzenia(dane, QStringLiteral("przelew_pdf_dane_300"));
    EXPECT_EQ(ilePikseli(dane, dane.rect(), kCzerwony), 0);
    EXPECT_GT(ilePikseliDanych(dane, QRect(g.L, g.GoraWiersza(0), g.w, int(g.r))), 300);
    EXPECT_EQ(ilePikseliDanych(dane, kody), 0);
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

// Three short forms on a portrait page: each stands with its bottom edge at the
// height passed (0 = the sheet's foot); a form at the top gets no cut line above it.
TEST_F(RysujPrzelewPdfTest, ThreeShortFormsStandAtTheHeightsPassed)
{
    gWPSkrocony3Potwierdzenia = true;
    _PrzelewDane d = przelew();
    d.skrocony = 1;
    const int wysokosci[3] = {0, 1123 / 3, 1123 / 3 * 2};
    EXPECT_EQ(wysokosci[1], 374);
    EXPECT_EQ(wysokosci[2], 748);
    const QImage img = arkusz(96, false, [&](Canvas &c) {
        for (int kopia = 1; kopia <= 3; ++kopia) {
            _Blankiet f;
            f.UstawDane(d);
            RysujPrzelewPodglad(f, c, kopia, true, 96, 1, wysokosci[kopia - 1]);
            RysujPrzelewPDF(f, 0, c, kopia, true, 96, 1, wysokosci[kopia - 1]);
        }
    });
    zapiszDoObejrzenia(img, QStringLiteral("przelew_pdf_trzy_krotkie_96"));
    const int oczekiwaneY[3] = {1123 - 374, 0, 374};
    for (int kopia = 1; kopia <= 3; ++kopia) {
        UkladPrzelewu::Parametry p;
        p.wariant = WariantPrzelewu::Pdf;
        p.kopia = kopia;
        p.krotki = true;
        p.dpi = 96;
        p.wysokosc = wysokosci[kopia - 1];
        const UkladPrzelewu g(d, p);
        EXPECT_EQ(g.H, 374);
        EXPECT_EQ(g.Y, oczekiwaneY[kopia - 1]) << "copy " << kopia;
        EXPECT_EQ(piksel(img, g.L + 3, g.T + 3), kTlo1) << "copy " << kopia;
        // The stub's recipient account in every copy.
        const Prostokat a = g.OdcinekKonto();
        EXPECT_GT(ilePikseliDanych(img, QRect(a.left, a.top, a.width(), a.height())), 30) << "copy " << kopia;
        const int szare = ilePikseli(img, QRect(0, g.Y, g.X - 2, 1), 0x808080);
        if (g.Y > 100)
            EXPECT_GT(szare, 20) << "copy " << kopia;
        else
            EXPECT_EQ(szare, 0) << "copy " << kopia;
    }
}

// When the barcode picture cannot be written the user is told, no bars are
// drawn, and the title is still written, centred on the barcode's left edge
// just above where the bars would stand.
TEST_F(RysujPrzelewPdfTest, UnwritableBarcodeFileLeavesTheTitleAsText)
{
    const QByteArray tmpPrzed = qgetenv("TMPDIR");
    qputenv("TMPDIR", (tmp.path() + QStringLiteral("/brak/katalogu")).toUtf8());
    QStringList komunikaty;
    const platform::Answerer poprzedni = platform::setAnswerer([&](const platform::Message &m) {
        komunikaty << m.text;
        return platform::Button::Ok;
    });
    const _PrzelewDane d = przelew();
    QImage img;
    {
        ZbiorBledowKodu zadanie;   // the job whose pictures would go to the missing folder
        img = warstwy(d, 300, false, 2, 1);
    }
    qputenv("TMPDIR", tmpPrzed);
    platform::setAnswerer(poprzedni);
    ASSERT_EQ(komunikaty.size(), 1);
    EXPECT_TRUE(komunikaty[0].startsWith(QStringLiteral("Nie można utworzyć folderu tymczasowego kodu kreskowego")));
    const UkladPrzelewu g = uklad(d, 1, 300);
    const int x = int(g.L + 3 * g.p), y = int(g.GoraWiersza(7) - g.p / 4);
    EXPECT_EQ(ilePikseli(img, QRect(x, y, int(10 * g.p), g.m(7)), 0), 0); // no bars
    const QRect tytul = obrys(img, QRect(g.L, y - g.m(3), g.w, g.m(3)), kDane);
    ASSERT_FALSE(tytul.isNull());
    EXPECT_LT(tytul.left(), x);
    EXPECT_GT(tytul.right(), x);
    EXPECT_LE(tytul.bottom(), y);
}

} // namespace
