// A tax-office order has no short form: an order from elsewhere stored with the
// short-form flag set prints and exports as the same order without it. Four
// copies a sheet: a landscape page, its four copies on the sheet.
#include "FormTestUtil.h"

#include "platform/Printer.h"
#include "printing/Blankiet.h"
#include "printing/DokumentWydruku.h"
#include "store/Faktura.h"
#include "tests/support/Komunikaty.h"
#include "tests/support/Narzedzia.h"
#include "tests/support/Otwarte.h"
#include "tests/support/Zlecenia.h"

#include <QMap>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// czteryKopie and polA4 are copied into gWP4Potwierdzenia and gWP4PolA4 in SetUp; the test expects
// a landscape page when either is set.
struct Uklad {
    const char *nazwa;
    bool czteryKopie;
    bool polA4;
};
inline void PrintTo(const Uklad &u, std::ostream *os) { *os << u.nazwa; }

class PodatkowySkrocony : public ::testing::TestWithParam<Uklad> {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(formtest::drukDoKatalogu(dir));
        // The globals are set per parameter before any order is built or printed.
        gWP4Potwierdzenia = GetParam().czteryKopie;
        gWP4PolA4 = GetParam().polA4;
    }
    static _PrzelewDane zlecenie(int skrocony)
    {
        _PrzelewDane d = testy::podatkowy();
        d.skrocony = skrocony;
        return d;
    }
    // The order printed through a PDF-format printer without margins.
    QString drukuj(int skrocony, const QString &nazwa)
    {
        TFormPrzelew zadanie;
        zadanie.DodajPrzelew(zlecenie(skrocony), true);
        // High resolution, A4 portrait, zero margins: only the order's own orientation choice can
        // turn the page.
        QPrinter drukarka(QPrinter::HighResolution);
        drukarka.setOutputFormat(QPrinter::PdfFormat);
        drukarka.setPageSize(QPageSize(QPageSize::A4));
        drukarka.setPageOrientation(QPageLayout::Portrait);
        drukarka.setFullPage(false);
        drukarka.setPageMargins(QMarginsF(), QPageLayout::Millimeter);
        const QString plik = dir.filePath(nazwa);
        drukarka.setOutputFileName(plik);
        // An empty path signals failure so the test can assert on it; formatting must produce
        // exactly one page, and only page 1 is printed.
        if (zadanie.FormatujStrony(drukarka) != 1 || !DrukujStrony(zadanie, drukarka, 1, 1, QStringLiteral("Wydruk")))
            return {};
        return plik;
    }
    QString eksportuj(int skrocony, const QString &nazwa)
    {
        TFormPrzelew zadanie;
        zadanie.DodajPrzelew(zlecenie(skrocony), true);
        const QString plik = dir.filePath(nazwa);
        return zadanie.EksportPDF(plik, true, true) ? plik : QString();
    }
    QTemporaryDir dir;
    formtest::Ustawienia ustawienia;
    testy::Otwarte otwarte;
    testy::Komunikaty komunikaty;
};

// Words of the page, and those standing off the page.
struct Slowa {
    QMap<QString, int> wszystkie;
    QStringList poza;
};
Slowa slowa(const QString &plik)
{
    Slowa w;
    // The page size in points is scaled by 96/72 for comparison with the word boxes; half a pixel
    // of slack on each edge avoids flagging words that only touch the border.
    const QSizeF strona = testy::rozmiarStronyPdf(plik) * (96.0 / 72.0);
    for (const formtest::SlowoPdf &s : formtest::slowaPdf(plik)) {
        // Words are counted, not placed, so two files compare as the same multiset of words
        // whatever their positions.
        ++w.wszystkie[s.tekst];
        if (s.xMin < -0.5 || s.yMin < -0.5 || s.xMax > strona.width() + 0.5 || s.yMax > strona.height() + 0.5)
            w.poza << s.tekst;
    }
    return w;
}

TEST_P(PodatkowySkrocony, PrintsAndExportsAsWithoutTheFlag)
{
    const bool poziomo = GetParam().czteryKopie || GetParam().polA4;
    TFormPrzelew zadanie;
    zadanie.DodajPrzelew(zlecenie(1), true);
    ASSERT_TRUE(zadanie.OrientacjaStrony(1).has_value());
    EXPECT_EQ(*zadanie.OrientacjaStrony(1), poziomo ? QPageLayout::Landscape : QPageLayout::Portrait);
    // The flagged and unflagged orders must get the same orientation before either is printed.
    EXPECT_EQ(TFormPrzelew::OrientacjaDla(zlecenie(1)), TFormPrzelew::OrientacjaDla(zlecenie(0)));

    const struct {
        const char *co;
        QString zFlaga, bezFlagi;
    } pliki[] = {
        {"printed", drukuj(1, QStringLiteral("druk1.pdf")), drukuj(0, QStringLiteral("druk0.pdf"))},
        {"exported", eksportuj(1, QStringLiteral("eksport1.pdf")), eksportuj(0, QStringLiteral("eksport0.pdf"))},
    };
    EXPECT_EQ(komunikaty, QStringList());
    for (const auto &p : pliki) {
        SCOPED_TRACE(p.co);
        ASSERT_FALSE(p.zFlaga.isEmpty());
        ASSERT_FALSE(p.bezFlagi.isEmpty());
        const QSizeF strona = testy::rozmiarStronyPdf(p.zFlaga);
        EXPECT_EQ(strona.width() > strona.height(), poziomo) << strona.width() << " x " << strona.height();
        // Both files must have the same page size, so the flag changes neither size nor
        // orientation.
        EXPECT_EQ(strona, testy::rozmiarStronyPdf(p.bezFlagi));
        const Slowa z = slowa(p.zFlaga), bez = slowa(p.bezFlagi);
        ASSERT_GT(bez.wszystkie.size(), 10);
        EXPECT_EQ(z.poza, QStringList());
        // Same words with the same counts: the flag changed nothing that is printed.
        EXPECT_EQ(z.wszystkie, bez.wszystkie);
        // Every copy is on the page: each has one "NIP" caption.
        EXPECT_EQ(z.wszystkie.value(QStringLiteral("NIP")), GetParam().czteryKopie ? 4 : 2);
    }
}

// Each case is named by its nazwa field, e.g. CzteryKopie.
INSTANTIATE_TEST_SUITE_P(Uklady, PodatkowySkrocony,
                         ::testing::Values(Uklad{"CzteryKopie", true, false}, Uklad{"PolA4", false, true},
                                           Uklad{"DwieKopie", false, false}),
                         [](const auto &i) { return std::string(i.param.nazwa); });

} // namespace
