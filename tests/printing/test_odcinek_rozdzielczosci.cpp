// The short form's stub at every resolution a page is drawn at: the PDF page
// (96 dpi), the preview and the printer (the printer's resolution) show the
// same lines of the payer-and-title block, and the editors' notice counts
// exactly what they show.
#include "FormTestUtil.h"

#include "platform/Messages.h"
#include "platform/Opener.h"
#include "platform/Printer.h"
#include "printing/Blankiet.h"
#include "printing/MiejsceNaTekst.h"
#include "printing/UkladPrzelewu.h"
#include "tests/support/Komunikaty.h"
#include "tests/support/Otwarte.h"
#include "tests/support/Zlecenia.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>

using namespace formtest;

namespace {

QString powtorz(const QString &fraza, int n, const QString &koniec)
{
    QString t;
    while (t.size() < n - koniec.size())
        t += fraza;
    return t.left(n - koniec.size()) + koniec;
}

// A payer of 198 characters and two title lines of 200: more than the stub holds.
_PrzelewDane dlugiZleceniodawca()
{
    _PrzelewDane d = testy::przelew(1, 1);
    d.zlec = powtorz(QStringLiteral("Gęślarz Spółka Jawna "), 99, QStringLiteral("Handlowa")) + QStringLiteral("\r\n")
             + powtorz(QStringLiteral("ulica Długa Łódź "), 97, QStringLiteral("Polska"));
    d.zlec_cd.clear();
    d.bnk_tytulem = powtorz(QStringLiteral("Tytułem Płatności "), 200, QStringLiteral("KONIECE"));
    d.bnk_tytulem_cd = powtorz(QStringLiteral("Za Usługi Księgowe "), 200, QStringLiteral("KONIECF"));
    return d;
}

struct Strona {
    WariantPrzelewu wariant;
    int dpi;
};
void PrintTo(const Strona &s, std::ostream *os) { *os << s.dpi << " dpi"; }

UlozenieOdcinka uloz(const _PrzelewDane &d, const Strona &s, BlokOdcinka blok)
{
    QImage miarka(8, 8, QImage::Format_RGB32);
    platform::Canvas c(&miarka, s.dpi, s.dpi);
    UkladPrzelewu::Parametry par{s.wariant, 1, true, s.dpi};
    return UlozNaOdcinku(c, UkladPrzelewu(d, par), d, blok);
}

class OdcinekWRozdzielczosci : public ::testing::TestWithParam<Strona> {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(drukDoKatalogu(dir)); }
    Ustawienia zachowane;
    QTemporaryDir dir;
};

// The lines laid out for a page at this resolution are the PDF page's lines;
// they lie inside the block's box there; the notice's count is what they hold.
TEST_P(OdcinekWRozdzielczosci, TeSameWierszeCoNaStroniePdf)
{
    const Strona s = GetParam();
    const _PrzelewDane d = dlugiZleceniodawca();
    for (BlokOdcinka blok : {BlokOdcinka::Zleceniodawca, BlokOdcinka::Odbiorca}) {
        const UlozenieOdcinka pdf = uloz(d, {WariantPrzelewu::Pdf, 96}, blok);
        const UlozenieOdcinka u = uloz(d, s, blok);
        EXPECT_EQ(u.linie, pdf.linie) << u.linie.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(u.punkty, pdf.punkty);
        EXPECT_EQ(u.znakow, pdf.znakow);
        EXPECT_EQ(ZnakowNaOdcinku(d, blok), u.znakow);

        QImage miarka(8, 8, QImage::Format_RGB32);
        platform::Canvas c(&miarka, s.dpi, s.dpi);
        c.font().name = u.krojPisma;
        c.font().height = u.wysokosc;
        for (const QString &l : u.linie)
            EXPECT_LE(c.textWidth(l), u.pole.width()) << l.toStdString();
        EXPECT_LE(int(u.linie.size()) * c.textMetrics().height, u.pole.height());
    }
}

INSTANTIATE_TEST_SUITE_P(Strony, OdcinekWRozdzielczosci,
                         ::testing::Values(Strona{WariantPrzelewu::Pdf, 96}, Strona{WariantPrzelewu::Drukarka, 300},
                                           Strona{WariantPrzelewu::Drukarka, 360},
                                           Strona{WariantPrzelewu::Drukarka, 600},
                                           Strona{WariantPrzelewu::Drukarka, 720},
                                           Strona{WariantPrzelewu::Drukarka, 1200}));

// The stub's lines of text, top to bottom, each its words joined by blanks:
// the words below the stub's caption "zleceniodawca" and down to its
// "opłata", from that caption's left to the stub's right edge 51 mm on (the
// copy's turned captions stand on either side), that are part of `blok` (not
// the fee above "opłata").
QStringList WierszeOdcinka(const std::vector<SlowoPdf> &slowa, const QString &blok)
{
    double formularz = 1e9, lewa = 0, prawa = 0, gora = 0, dol = 1e9;
    for (const SlowoPdf &s : slowa)
        if (s.tekst == QStringLiteral("nazwa"))
            formularz = std::min(formularz, s.xMin);
    for (const SlowoPdf &s : slowa)
        if (s.xMax <= formularz && s.tekst == QStringLiteral("zleceniodawca")) {
            lewa = s.xMin - 4;
            prawa = s.xMin + 51 * 96 / 25.4;
            gora = s.yMax;
        } else if (s.xMax <= formularz && s.tekst == QStringLiteral("opłata")) {
            dol = std::min(dol, s.yMin);
        }
    QStringList wiersze;
    double y = -1;
    for (const SlowoPdf &s : wKolejnosciCzytania(slowa)) {
        if (s.xMax > prawa || s.xMin < lewa || s.yMin < gora || s.yMax > dol || !blok.contains(s.tekst))
            continue;
        if (wiersze.isEmpty() || s.yMin - y >= 1)
            wiersze << s.tekst;
        else
            wiersze.last() += QLatin1Char(' ') + s.tekst;
        y = s.yMin;
    }
    return wiersze;
}

class OdcinekNaStronach : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(drukDoKatalogu(dir));
        gTytul1JakoBarCode = gTytul2JakoBarCode = false;
        gReklamaFile.clear();
    }
    void TearDown() override
    {
        QPrinter &drukarka = platform::SharedPrinter();
        drukarka.setOutputFileName(QString());
        drukarka.setResolution(rozdzielczosc);
    }
    Ustawienia zachowane;
    QTemporaryDir dir;
    testy::Komunikaty komunikaty;
    testy::Otwarte otwarte;
    const int rozdzielczosc = platform::SharedPrinter().resolution();
};

// The PDF page the program writes (96 dpi) and the printer's page at 300 and
// 600 dpi (a PDF file printed through Qt's printer, the same drawing the
// preview scales onto the screen) show the same lines on the stub, and they
// hold exactly the characters the editors' notice counts.
TEST_F(OdcinekNaStronach, PdfIDrukarkaPokazujaTeSameWierszeIleZapowiedziano)
{
    const _PrzelewDane d = dlugiZleceniodawca();
    TFormPrzelew zadanie;
    zadanie.DodajPrzelew(d, true);
    const QString pdf = dir.filePath(QStringLiteral("odcinek.pdf"));
    ASSERT_TRUE(zadanie.EksportPDF(pdf, true, true));
    const QString blok = CzesciOdcinka(d, BlokOdcinka::Zleceniodawca).join(QLatin1Char('\n'));
    const QStringList naPdf = WierszeOdcinka(slowaPdf(pdf), blok);

    // What the notice counts, as the words it holds.
    const int zapowiedziane = ZnakowNaOdcinku(d, BlokOdcinka::Zleceniodawca);
    ASSERT_LT(zapowiedziane, blok.size());
    EXPECT_EQ(naPdf.join(QLatin1Char(' ')).split(QLatin1Char(' ')),
              blok.left(zapowiedziane).simplified().split(QLatin1Char(' ')))
        << naPdf.join(QLatin1Char('|')).toStdString();

    for (int dpi : {300, 600}) {
        QPrinter &drukarka = platform::SharedPrinter();
        drukarka.setOutputFormat(QPrinter::PdfFormat);
        drukarka.setResolution(dpi);
        const QString plik = dir.filePath(QStringLiteral("drukarka_%1.pdf").arg(dpi));
        drukarka.setOutputFileName(plik);
        drukarka.setPageOrientation(QPageLayout::Portrait);
        zadanie.Pokaz(true);
        ASSERT_EQ(drukarka.resolution(), dpi);
        EXPECT_EQ(WierszeOdcinka(slowaPdf(plik), blok), naPdf) << dpi << " dpi";
    }
    // Copies to look at, in the folder KESTRINO_FORM_PNG names.
    if (const QString folder = qEnvironmentVariable("KESTRINO_FORM_PNG"); !folder.isEmpty()) {
        QDir().mkpath(folder);
        for (const QString &nazwa : {QStringLiteral("odcinek.pdf"), QStringLiteral("drukarka_300.pdf"),
                                     QStringLiteral("drukarka_600.pdf")}) {
            QFile::remove(folder + QLatin1Char('/') + nazwa);
            QFile::copy(dir.filePath(nazwa), folder + QLatin1Char('/') + nazwa);
        }
    }
    EXPECT_TRUE(komunikaty.isEmpty()) << komunikaty.join(QLatin1Char('\n')).toStdString();
}

} // namespace
