/*
 * Tests the transfer-list report that FormCreateWydruk().WydrukListyPrzelewow builds. Each test
 * inserts orders into the przelewy table of a private copy of the template database, asks for the
 * report with a filter, and checks its cells, totals, column widths, and the PDF or printed pages
 * made from it. The fixture points the global DataModuleFak at its own data module and sets the
 * report header and a landscape shared printer. It also swaps the open handler and message
 * answerer for ones that never block, and TearDown restores them. raport() returns the shared
 * builder's Raport, so every call rebuilds that same object in place.
 */
#include "printing/PrzygotujWydruk.h"

#include "platform/Database.h"
#include "platform/Dataset.h"
#include "platform/Fonts.h"
#include "platform/Messages.h"
#include "platform/Opener.h"
#include "platform/Printer.h"
#include "platform/Text.h"
#include "printing/PreviewFrm.h"
#include "store/BazaDanych.h"
#include "store/Faktura.h"
#include "tests/platform/DbTestUtil.h"
#include "tests/support/Narzedzia.h"

#include <QDate>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::Connection;
using platform::Dataset;

namespace {

// One row of przelewy as dodaj writes it: the _cd fields are second lines, wystawienia and termin
// are day numbers (0 or 6 give an empty date cell), and zaplacono is the part already paid.
struct Zlecenie {
    QString odbiorca, odbiorca_cd, odbiorca_konto;
    QString zlec, zlec_cd, zlec_konto;
    QString tytul, tytul_cd;
    double wystawienia = 0, termin = 0;
    double kwota = 0, zaplacono = 0;
    QString waluta = QStringLiteral("PLN");
};

class ListaPrzelewow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(platform::loadFonts());
        const QString plik = dir.filePath(QStringLiteral("druki_dane.kes"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(KESTRINO_BUILD_DIR "/tempdb"), plik)) << "build the template first";
        // Gives the owner read and write rights, so the copied database can be written whatever
        // rights the template file carries.
        QFile::setPermissions(plik, QFile::ReadOwner | QFile::WriteOwner);
        dm.Baza.open(plik, DomyslneHasloBazy());
        // Report code reaches the database through this global; it is cleared in TearDown before
        // dm is destroyed.
        DataModuleFak = &dm;
        // Two-line header of the report; PdfWieluStronZEtykietami looks for its first line on page
        // one.
        gRaportNaglowek = QStringLiteral("Firma Zażółć Sp. z o.o.\r\nul. Gęślą 1");
        platform::SharedPrinter().setPageOrientation(QPageLayout::Landscape);
        // Every request to open a file counts as done without starting anything; the old handler
        // is kept for TearDown.
        poprzedni = platform::setOpenHandler([](const QString &) { return true; });
        // Messages are recorded and answered Ok, so no dialog waits and a test can require that
        // nothing was reported.
        poprzedniAnswerer = platform::setAnswerer([this](const platform::Message &m) {
            komunikaty << m.text;
            return platform::Button::Ok;
        });
    }
    void TearDown() override
    {
        DataModuleFak = nullptr;
        platform::setOpenHandler(poprzedni);
        platform::setAnswerer(poprzedniAnswerer);
    }

    void dodaj(const Zlecenie &z)
    {
        // Strings go through sqlQuote, day numbers get no decimals, and amounts get six, so
        // sub-grosz values such as 1000.006 or -0.005 reach the report unrounded.
        dm.Baza.exec(QStringLiteral("insert into przelewy (odbiorca, odbiorca_cd, odbiorca_konto, zlec, zlec_cd, "
                                 "zlec_konto, bnk_tytulem, bnk_tytulem_cd, data_wystawienia, termin_platnosci_data, "
                                 "kwota, wplata_kwota, waluta) values (%1, %2, %3, %4, %5, %6, %7, %8, %9, %10, %11, %12, %13)")
                      .arg(platform::sqlQuote(z.odbiorca), platform::sqlQuote(z.odbiorca_cd),
                           platform::sqlQuote(z.odbiorca_konto), platform::sqlQuote(z.zlec),
                           platform::sqlQuote(z.zlec_cd), platform::sqlQuote(z.zlec_konto),
                           platform::sqlQuote(z.tytul), platform::sqlQuote(z.tytul_cd))
                      .arg(z.wystawienia, 0, 'f', 0)
                      .arg(z.termin, 0, 'f', 0)
                      .arg(z.kwota, 0, 'f', 6)
                      .arg(z.zaplacono, 0, 'f', 6)
                      .arg(platform::sqlQuote(z.waluta)));
    }
    // The report of the orders the filter selects, as the main window asks for it.
    TRaportListy &raport(bool poOdbiorcy = true, const QString &warunek = QStringLiteral("(1=1) "))
    {
        // The filter follows "where" directly and must be a whole condition; ordering by idp keeps
        // rows in insertion order, which the tests' row indexes rely on.
        FormCreateWydruk().WydrukListyPrzelewow(
            QStringLiteral("select (kwota-wplata_kwota) as dozap, * from przelewy where  ") + warunek
                + QStringLiteral(" order by idp asc"),
            poOdbiorcy);
        return FormCreateWydruk().Raport;
    }
    // A two-line cell reads as "Anna|ul. Długa 2".
    static QString komorka(const TRaportListy::Wiersz &w, int k) { return w[k].akapity.join(QLatin1Char('|')); }

    QTemporaryDir dir;
    TDataModuleFak dm;
    platform::OpenHandler poprzedni;
    platform::Answerer poprzedniAnswerer;
    QStringList komunikaty;
};

// Columns as checked: 0 number, 1 party, 2 account, 3 title, 4 issue date, 5 amount, 6 currency, 7
// paid, 8 to pay, 9 due date.
TEST_F(ListaPrzelewow, WierszeIKwotyZaokraglone)
{
    const double dzien = platform::dayNumber(QDate(2024, 6, 1));
    dodaj({QStringLiteral("Jan Łódzki"), QString(), QStringLiteral("12345678901234567890123456"), {}, {}, {},
           QStringLiteral("Faktura 1"), QStringLiteral("za czerwiec"), dzien, dzien + 14, 1000.006, 0});
    dodaj({QStringLiteral("Anna"), QStringLiteral("ul. Długa 2"), QStringLiteral("12 3456 7890 1234 5678 9012 3456"),
           {}, {}, {}, QStringLiteral("T"), {}, 6, 0, 0.004, 0.004});
    const TRaportListy &r = raport();
    ASSERT_EQ(r.Wiersze.size(), 2);
    const auto &w1 = r.Wiersze[0];
    EXPECT_EQ(komorka(w1, 0), QStringLiteral("1"));
    EXPECT_EQ(komorka(w1, 1), QStringLiteral("Jan Łódzki"));   // the empty second line is trimmed away
    // An unspaced 26-digit account is grouped 2 plus six groups of 4 and ends in a blank.
    EXPECT_EQ(komorka(w1, 2).toStdString(), "12 3456 7890 1234 5678 9012 3456 ");
    EXPECT_EQ(komorka(w1, 3), QStringLiteral("Faktura 1|za czerwiec"));
    EXPECT_EQ(komorka(w1, 4), QStringLiteral("01-06-2024"));
    // 1000.006 rounds to 1000.01, shown with a blank between thousands and a decimal comma.
    EXPECT_EQ(komorka(w1, 5), QStringLiteral("1 000,01"));
    EXPECT_EQ(komorka(w1, 6), QStringLiteral("PLN"));
    EXPECT_EQ(komorka(w1, 7), QStringLiteral("0,00"));
    EXPECT_EQ(komorka(w1, 8), QStringLiteral("1 000,01"));
    EXPECT_EQ(komorka(w1, 9), QStringLiteral("15-06-2024"));
    const auto &w2 = r.Wiersze[1];
    EXPECT_EQ(komorka(w2, 0), QStringLiteral("2"));
    EXPECT_EQ(komorka(w2, 1), QStringLiteral("Anna|ul. Długa 2"));
    // Typed with blanks (32 characters): shown as typed.
    EXPECT_EQ(komorka(w2, 2).toStdString(), "12 3456 7890 1234 5678 9012 3456");
    EXPECT_EQ(komorka(w2, 4), QString());   // day 6: no date
    EXPECT_EQ(komorka(w2, 9), QString());   // 0: no date
    EXPECT_EQ(komorka(w2, 5), QStringLiteral("0,00"));
    EXPECT_EQ(komorka(r.Sumy, 5), QStringLiteral("1 000,01"));
    EXPECT_EQ(komorka(r.Sumy, 7), QStringLiteral("0,00"));
    EXPECT_EQ(komorka(r.Sumy, 8), QStringLiteral("1 000,01"));
    EXPECT_EQ(komorka(r.NaglowekTabeli, 1), QStringLiteral("ODBIORCA"));
}

// Negative amounts round half a grosz away from zero, row by row and in the totals.
TEST_F(ListaPrzelewow, UjemneKwotyIZaokraglenieOdZera)
{
    struct Wiersz {
        double kwota, zaplacono;
        const char *kwotaTekst, *zaplaconoTekst, *doZaplatyTekst;
    } wiersze[] = {
        {-150.00, -50.00, "-150,00", "-50,00", "-100,00"},
        {-0.005, 0, "-0,01", "0,00", "-0,01"},
        {-1234.565, -0.004, "-1 234,57", "0,00", "-1 234,57"},
        {0.1, 0, "0,10", "0,00", "0,10"},
        {0.2, 0.2, "0,20", "0,20", "0,00"},
    };
    for (const Wiersz &w : wiersze)
        dodaj({QStringLiteral("A"), {}, {}, {}, {}, {}, QStringLiteral("T"), {}, 0, 0, w.kwota, w.zaplacono});
    const TRaportListy &r = raport();
    ASSERT_EQ(r.Wiersze.size(), int(std::size(wiersze)));
    for (int i = 0; i < r.Wiersze.size(); ++i) {
        EXPECT_EQ(komorka(r.Wiersze[i], 5).toStdString(), wiersze[i].kwotaTekst) << i;
        EXPECT_EQ(komorka(r.Wiersze[i], 7).toStdString(), wiersze[i].zaplaconoTekst) << i;
        // Column 8 is rounded amount less rounded paid: row three expects -1 234,57 (-1234.57 -
        // 0.00), not the -1 234,56 that rounding -1234.561 would give.
        EXPECT_EQ(komorka(r.Wiersze[i], 8).toStdString(), wiersze[i].doZaplatyTekst) << i;
    }
    // -150,00 - 0,01 - 1 234,57 + 0,10 + 0,20; paid -50,00 + 0,20.
    EXPECT_EQ(komorka(r.Sumy, 5).toStdString(), "-1 384,28");
    // The raw amounts sum to -1384.27, so the -1 384,28 above shows that the totals add the
    // rounded cells.
    EXPECT_EQ(komorka(r.Sumy, 7).toStdString(), "-49,80");
    EXPECT_EQ(komorka(r.Sumy, 8).toStdString(), "-1 334,48");
    // A whole amount stays unchanged, and rounding has the same size on both sides of zero.
    EXPECT_EQ(ZaokraglijDoGroszy(-150.0), -150.0);
    EXPECT_EQ(ZaokraglijDoGroszy(1000.006), ZaokraglijDoGroszy(-1000.006) * -1);
}

// A grouped account number stays on one line, in the list's PDF and on the printer.
TEST_F(ListaPrzelewow, RachunekWJednejLinii)
{
    for (int i = 1; i <= 3; ++i)
        dodaj({QStringLiteral("Odbiorca %1").arg(i), {}, QStringLiteral("12345678901234567890123456"), {}, {}, {},
               QStringLiteral("T"), {}, 0, 0, 1, 0});
    TRaportListy &r = raport();
    const QString konto = QStringLiteral("12 3456 7890 1234 5678 9012 3456");
    TfrmPreview &podglad = OknoPodgladu();
    podglad.EdytorPDF = &r;
    const QString pdf = dir.filePath(QStringLiteral("lista.pdf"));
    ASSERT_EQ(podglad.ZapiszPDF(pdf, false), pdf);
    podglad.EdytorPDF = nullptr;
    // Three whole matches of the grouped number mean no row split it across lines.
    EXPECT_EQ(testy::pdftotext(pdf).count(konto), 3) << testy::pdftotext(pdf).toStdString();

    const QString druk = dir.filePath(QStringLiteral("druk.pdf"));
    QPrinter &drukarka = platform::SharedPrinter();
    drukarka.setOutputFormat(QPrinter::PdfFormat);
    drukarka.setOutputFileName(druk);
    // Pages must be laid out for this printer before printing, and the count gives the last page.
    const int n = r.FormatujStrony(drukarka);
    ASSERT_TRUE(DrukujStrony(r, drukarka, 1, n, QStringLiteral("Wydruk")));
    EXPECT_EQ(testy::pdftotext(druk).count(konto), 3) << testy::pdftotext(druk).toStdString();
}

TEST_F(ListaPrzelewow, ZleceniodawcaZamiastOdbiorcy)
{
    dodaj({QStringLiteral("Odbiorca"), {}, QStringLiteral("11111111111111111111111111"), QStringLiteral("Płatnik"),
           QStringLiteral("Kraków"), QStringLiteral("22222222222222222222222222"), QStringLiteral("T"), {}, 0, 0, 5, 0});
    // false lists payers: the header changes and cells 1 and 2 come from zlec, zlec_cd and
    // zlec_konto.
    const TRaportListy &r = raport(false);
    EXPECT_EQ(komorka(r.NaglowekTabeli, 1), QStringLiteral("ZLECENIODAWCA"));
    EXPECT_EQ(komorka(r.Wiersze[0], 1), QStringLiteral("Płatnik|Kraków"));
    EXPECT_EQ(komorka(r.Wiersze[0], 2).toStdString(), "22 2222 2222 2222 2222 2222 2222 ");
}

struct Szerokosc {
    double kwota;
    int szerokosc;
};
inline void PrintTo(const Szerokosc &s, std::ostream *os) { *os << s.kwota; }

class ListaSzerokosc : public ListaPrzelewow, public ::testing::WithParamInterface<Szerokosc> {};

// With one unpaid row, each total equals its amount; the three columns widen with its digits: 999
// 999,99 gives 65, 1 000 000 and 9 999 999 give 72, and 10 000 000 gives 80.
TEST_P(ListaSzerokosc, KolumnyKwotWedlugSumy)
{
    dodaj({QStringLiteral("A"), {}, {}, {}, {}, {}, QStringLiteral("T"), {}, 0, 0, GetParam().kwota, 0});
    const TRaportListy &r = raport();
    for (int k : {5, 7, 8})
        EXPECT_EQ(r.Szerokosci[k], GetParam().szerokosc);
}

INSTANTIATE_TEST_SUITE_P(Sumy, ListaSzerokosc,
                         ::testing::Values(Szerokosc{9999999, 72}, Szerokosc{10000000, 80},
                                           Szerokosc{999999.99, 65}, Szerokosc{1000000, 72}));

// An empty selection gives the header row and zero totals.
class ListaPusta : public ListaPrzelewow, public ::testing::WithParamInterface<const char *> {};

TEST_P(ListaPusta, NaglowekIZeroweSumy)
{
    // A row exists, so the empty result comes from the filter and not from an empty table.
    dodaj({QStringLiteral("A"), {}, {}, {}, {}, {}, QStringLiteral("T"), {}, 0, 0, 5, 0});
    const TRaportListy &r = raport(true, QString::fromLatin1(GetParam()));
    EXPECT_TRUE(r.Wiersze.isEmpty());
    EXPECT_EQ(komorka(r.Sumy, 5), QStringLiteral("0,00"));
    // An empty list keeps the narrowest amount width.
    EXPECT_EQ(r.Szerokosci[5], 65);
    TRaportListy &doc = FormCreateWydruk().Raport;
    EXPECT_EQ(doc.FormatujStrony(platform::SharedPrinter()), 1);
}

INSTANTIATE_TEST_SUITE_P(Warunki, ListaPusta, ::testing::Values("(1=0) "));

// A query that fails gives no report at all, not one of no orders and sums of
// 0,00 that would pass for the register's: the builder says so and keeps why.
TEST_F(ListaPrzelewow, ZapytanieZBledemNieDajeRaportu)
{
    // With a row present, an empty report would look valid; the failing query must instead return
    // false.
    dodaj({QStringLiteral("A"), {}, {}, {}, {}, {}, QStringLiteral("T"), {}, 0, 0, 5, 0});
    const QString sql = QStringLiteral("select (kwota-wplata_kwota) as dozap, * from przelewy where (1=1) and "
                                       "nie_ma_kolumny = 1 order by idp asc");
    TFormCreateWydruk &wydruk = FormCreateWydruk();
    EXPECT_FALSE(wydruk.WydrukListyPrzelewow(sql, true));
    ASSERT_TRUE(wydruk.Blad);
    // The message quotes the query as platform::quoteStart cuts it to 300 characters.
    EXPECT_EQ(KomunikatBleduZapytania(wydruk.Blad, sql), QStringLiteral("Błąd w zapytaniu: ") + platform::quoteStart(sql, 300));
    // Rows and totals are cleared, so nothing of an earlier report is left to print.
    EXPECT_TRUE(wydruk.Raport.Wiersze.isEmpty());
    EXPECT_TRUE(wydruk.Raport.Sumy.isEmpty());

    // The next query that runs builds its report again.
    EXPECT_TRUE(wydruk.WydrukListyPrzelewow(QStringLiteral("select (kwota-wplata_kwota) as dozap, * from przelewy "
                                                           "where (1=1) order by idp asc"),
                                            true));
    // A successful build resets Blad.
    EXPECT_FALSE(wydruk.Blad);
    EXPECT_EQ(wydruk.Raport.Wiersze.size(), 1);
}

// Many orders as PDF: landscape pages, the title on the first, the page labels at
// the foot of every page, Polish letters intact, fonts embedded.
TEST_F(ListaPrzelewow, PdfWieluStronZEtykietami)
{
    // Sixty orders with Polish letters in every text field make the list run over several pages.
    for (int i = 1; i <= 60; ++i)
        dodaj({QStringLiteral("Odbiorca nr %1 Żółw").arg(i), QStringLiteral("ul. Świętokrzyska %1").arg(i),
               QStringLiteral("12345678901234567890123456"), {}, {}, {}, QStringLiteral("Tytuł %1").arg(i), {},
               platform::dayNumber(QDate(2025, 1, 2)), 0, 100.0 * i, 0});
    // Only the even orders: the filter of the register.
    raport(true, QStringLiteral("(1=1)  and (idp % 2 = 0)"));
    TfrmPreview &podglad = OknoPodgladu();
    podglad.EdytorPDF = &FormCreateWydruk().Raport;
    const QString plik = dir.filePath(QStringLiteral("lista.pdf"));
    ASSERT_EQ(podglad.ZapiszPDF(plik, false), plik);
    podglad.EdytorPDF = nullptr;
    EXPECT_TRUE(komunikaty.isEmpty());

    const int stron = testy::liczbaStronPdf(plik);
    ASSERT_GE(stron, 2);
    const QSizeF s = testy::rozmiarStronyPdf(plik);
    EXPECT_GT(s.width(), s.height());
    const QString pierwsza = testy::pdftotext(plik, 1, 1);
    EXPECT_TRUE(pierwsza.contains(QStringLiteral("ZESTAWIENIE PRZELEWÓW")));
    EXPECT_TRUE(pierwsza.contains(QStringLiteral("Firma Zażółć Sp. z o.o.")));
    EXPECT_TRUE(pierwsza.contains(QStringLiteral("Odbiorca nr 2 Żółw")));
    // Order 1 is odd and filtered out; names "nr 10" to "nr 19" do not contain this text, because
    // a digit follows the 1.
    EXPECT_FALSE(pierwsza.contains(QStringLiteral("Odbiorca nr 1 Żółw")));
    EXPECT_TRUE(pierwsza.contains(QStringLiteral("12 3456 7890 1234")));
    // Every page, the first included, must carry its own "page n of N" label.
    for (int n = 1; n <= stron; ++n)
        EXPECT_TRUE(testy::pdftotext(plik, n, n, true).contains(QStringLiteral("-- Strona %1 z %2 --").arg(n).arg(stron)));
    // The total of the 30 even orders (200 + 400 + ... + 6000) on the last page.
    EXPECT_TRUE(testy::pdftotext(plik, stron, stron).contains(QStringLiteral("93 000,00")));
    // pdffonts prints two header lines, then one line per font; each font line must contain " yes
    // ", as an embedded font's column shows.
    const QString fonty = testy::uruchom(QStringLiteral("pdffonts"), {plik}).wyjscie;
    EXPECT_TRUE(fonty.contains(QStringLiteral("Tahoma"))) << fonty.toStdString();
    for (const QString &linia : fonty.split(QLatin1Char('\n')).mid(2))
        if (!linia.trimmed().isEmpty())
            EXPECT_TRUE(linia.contains(QStringLiteral(" yes "))) << linia.toStdString();
}

// Printed (here to a PDF file), the label stands above the text area; one page has none.
TEST_F(ListaPrzelewow, WydrukEtykietyStron)
{
    // Three orders fit one page, sixty need several; the table is emptied first so the passes
    // don't add up.
    for (int stron : {1, 3}) {
        dm.Baza.exec(QStringLiteral("delete from przelewy"));
        const int ile = stron == 1 ? 3 : 60;
        for (int i = 1; i <= ile; ++i)
            dodaj({QStringLiteral("Odbiorca %1").arg(i), {}, {}, {}, {}, {}, QStringLiteral("T"), {}, 0, 0, 1, 0});
        TRaportListy &r = raport();
        const QString plik = dir.filePath(QStringLiteral("druk%1.pdf").arg(stron));
        QPrinter &drukarka = platform::SharedPrinter();
        drukarka.setOutputFormat(QPrinter::PdfFormat);
        drukarka.setOutputFileName(plik);
        const int n = r.FormatujStrony(drukarka);
        if (stron == 1)
            ASSERT_EQ(n, 1);
        // 2 * (stron > 1) is 0 for the one-page pass and 2 for the long one.
        ASSERT_GE(n, 2 * (stron > 1));
        ASSERT_TRUE(DrukujStrony(r, drukarka, 1, n, QStringLiteral("Wydruk")));
        for (int p = 1; p <= n; ++p) {
            const QString t = testy::pdftotext(plik, p, p, true);
            // Labels appear only when the job has more than one page; a single page shows no
            // "Strona" at all.
            EXPECT_EQ(t.contains(QStringLiteral("-- Strona %1 z %2 --").arg(p).arg(n)), n > 1);
            EXPECT_EQ(t.contains(QStringLiteral("-- Strona")), n > 1);
        }
    }
}

} // namespace
