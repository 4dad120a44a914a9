// The list's condition run against a real data file (a copy of the built
// template), so every clause is checked by the database itself.
#include "app/FiltrListy.h"
#include "platform/Text.h"
#include "store/BazaDanych.h"
#include "store/Faktura.h"
#include "tests/support/BazaTestowa.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A fixed "today" of 15 March 2026 makes every period case repeatable; for example, only row 1,
// stamped 15 March at 10:00, is expected for "Dzisiaj".
const QDate kDzis(2026, 3, 15);

// One database file and one data module are shared by the whole suite; every test reads the same
// five rows, and any row a test adds it removes again.
class BazaZPrzelewami : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Allocated on the heap so that the directory outlives each single test; it is deleted in
        // `TearDownTestSuite` after the module that has the file open.
        katalog = new QTemporaryDir;
        // An empty path means the template could not be copied, and the suite stops here.
        plik = testy::KopiaSzablonu(*katalog, QStringLiteral("dane.kes"));
        ASSERT_FALSE(plik.isEmpty());
        modul = new TDataModuleFak;
        modul->Baza.open(plik, gHasloBazy);
        // Values follow the column list of the insert below, and dates use `#MM-DD-YYYY#`
        // literals. Row 1 has the doubled quote for O'Brien, row 3 has no due date and is in EUR,
        // and row 4's title contains a literal %.
        const char *wiersze[] = {
            "1, 1, #03-15-2026 10:00#, 'Zakład Łódź', 'ŁÓDŹ', 'Firma O''Brien', 'OB', '11 2222 3333', '', 100.5, 100.5, 2.5, 'PLN', #03-01-2026#, 'Czynsz marzec'",
            "2, 1, #02-10-2026#, 'ZUS', 'ZUS', 'Ja', 'JA', '', '', 200, 0, 0, 'PLN', #03-10-2026#, 'Składki'",
            "3, 1, #03-01-2026#, 'Urząd Skarbowy', 'US', 'Ja', 'JA', '', '', 1000, 0, 0, 'EUR', NULL, 'VAT'",
            "1, 2, #12-31-2025#, 'żabka sp. z o.o.', 'ŻABKA', 'Ja', 'JA', '', '99 8888', 50, 60, 1, 'PLN', #04-01-2026#, '100% zaliczki'",
            "1, 2, #03-31-2026 12:00#, 'Kowalski', 'KOW', 'Ja', 'JA', '', '', 1500, 1500, 0, 'PLN', #03-31-2026#, 'Faktura'",
        };
        // The second argument is false for statements that return no rows and true for selects
        // whose result is read through `Zapytanie`.
        for (const char *w : wiersze)
            ASSERT_TRUE(modul->WykonajSQL(
                QStringLiteral("insert into przelewy (typ_dok, wplata, data_wystawienia, odbiorca, obiorca_skrot, zlec, "
                               "zleceniodawca_skrot, odbiorca_konto, zlec_konto, kwota, wplata_kwota, oplata, waluta, "
                               "termin_platnosci_data, bnk_tytulem) values (")
                    + QString::fromUtf8(w) + QStringLiteral(")"),
                false));
    }
    static void TearDownTestSuite()
    {
        delete modul;
        modul = nullptr;
        delete katalog;
    }

    // The keys the condition selects, in key order; the rows are numbered 1..5 as inserted.
    static QSet<int> Wybrane(const QString &warunek)
    {
        QSet<int> wynik;
        // A failing select is reported together with the condition text that caused it.
        EXPECT_TRUE(modul->WykonajSQL(QStringLiteral("select idp from przelewy where ") + warunek, true))
            << warunek.toStdString();
        for (modul->Zapytanie.first(); !modul->Zapytanie.eof(); modul->Zapytanie.next())
            wynik.insert(static_cast<int>(modul->Zapytanie.fieldByName(QStringLiteral("idp")).asInteger()));
        return wynik;
    }

    static QTemporaryDir *katalog;
    static QString plik;
    static TDataModuleFak *modul;
};
QTemporaryDir *BazaZPrzelewami::katalog = nullptr;
QString BazaZPrzelewami::plik;
TDataModuleFak *BazaZPrzelewami::modul = nullptr;

// `nazwa` becomes the test's name, so it must be unique and usable as an identifier. `ustaw`
// changes a default filter, `oczekiwane` holds the expected keys, and `blad` says whether
// `ZbudujWarunek` must report an error.
struct FiltrCase {
    const char *nazwa;
    std::function<void(_FiltrListy &)> ustaw;
    QSet<int> oczekiwane;
    bool blad = false;
};

const QSet<int> kWszystkie{1, 2, 3, 4, 5};

// Amount cases are worked against kwota 100.5, 200, 1000, 50 and 1500. For example, ">100" keeps
// rows 1, 2, 3 and 5, and "100 - 200" keeps 100.5 and 200, so both ends are included. An
// unreadable amount must yield an error, and the case expects no rows for it. A quote typed into a
// text field must yield no error and match nothing. For "PrzekroczonyTermin" only row 2 is
// expected: it is due on 10 March and unpaid, row 3 has no due date, and row 4 is due in April.
std::vector<FiltrCase> Przypadki()
{
    return {
        {"Start", [](_FiltrListy &) {}, kWszystkie},
        {"RodzajPrzelew", [](_FiltrListy &f) { f.rodzaj = 1; }, {1, 4, 5}},
        {"RodzajZus", [](_FiltrListy &f) { f.rodzaj = 2; }, {2}},
        {"RodzajPodatkowy", [](_FiltrListy &f) { f.rodzaj = 3; }, {3}},
        {"Zaplacone", [](_FiltrListy &f) { f.zaplacone = 1; }, {1, 5}},
        {"Niezaplacone", [](_FiltrListy &f) { f.zaplacone = 2; }, {2, 3, 4}},
        {"PrzekroczonyTermin", [](_FiltrListy &f) { f.zaplacone = 3; }, {2}},
        {"KwotaDokladna", [](_FiltrListy &f) { f.kwota = QStringLiteral("100,50"); }, {1}},
        {"KwotaZGrupami", [](_FiltrListy &f) { f.kwota = QStringLiteral("1 500"); }, {5}},
        {"KwotaWieksza", [](_FiltrListy &f) { f.kwota = QStringLiteral(">100"); }, {1, 2, 3, 5}},
        {"KwotaNieWieksza", [](_FiltrListy &f) { f.kwota = QStringLiteral("<=50"); }, {4}},
        {"KwotaRozna", [](_FiltrListy &f) { f.kwota = QStringLiteral("<>1000"); }, {1, 2, 4, 5}},
        {"KwotaZakres", [](_FiltrListy &f) { f.kwota = QStringLiteral("100 - 200"); }, {1, 2}},
        {"KwotaOtwartyZakres", [](_FiltrListy &f) { f.kwota = QStringLiteral("100-"); }, kWszystkie},
        {"Wplacono", [](_FiltrListy &f) { f.wplacono = QStringLiteral(">0"); }, {1, 4, 5}},
        {"KwotaWstrzykniecie", [](_FiltrListy &f) { f.kwota = QStringLiteral("0 or 1=1"); }, {}, true},
        {"WplaconoWstrzykniecie", [](_FiltrListy &f) { f.wplacono = QStringLiteral("0) or (1=1"); }, {}, true},
        {"KwotaRownaSie", [](_FiltrListy &f) { f.kwota = QStringLiteral("=100"); }, {}, true},
        {"Dzisiaj", [](_FiltrListy &f) { f.okres = 1; }, {1}},
        {"TenMiesiac", [](_FiltrListy &f) { f.okres = 2; }, {1, 3}},
        {"PoprzedniMiesiac", [](_FiltrListy &f) { f.okres = 3; }, {2}},
        {"TenRok", [](_FiltrListy &f) { f.okres = 4; }, {1, 2, 3, 5}},
        {"TerminTenMiesiac", [](_FiltrListy &f) { f.terminPlatnosci = true; f.okres = 2; }, {1, 2, 5}},
        {"DokladnyZakres", [](_FiltrListy &f) { f.typDaty = 1; f.od = QDate(2025, 12, 31); f.do_ = QDate(2026, 2, 10); }, {2, 4}},
        {"OdwroconyZakres", [](_FiltrListy &f) { f.typDaty = 1; f.od = QDate(2026, 3, 1); f.do_ = QDate(2026, 2, 1); }, {}},
        {"OdbiorcaPolskieLitery", [](_FiltrListy &f) { f.odbiorca = QStringLiteral("łódź"); }, {1}},
        {"OdbiorcaSkrot", [](_FiltrListy &f) { f.odbiorca = QStringLiteral("żabka"); }, {4}},
        {"ZleceniodawcaApostrof", [](_FiltrListy &f) { f.zleceniodawca = QStringLiteral("O'Brien"); }, {1}},
        {"Rachunek", [](_FiltrListy &f) { f.rachunek = QStringLiteral("8888"); }, {4}},
        {"Tytulem", [](_FiltrListy &f) { f.tytulem = QStringLiteral("SKŁADKI"); }, {2}},
        {"Waluta", [](_FiltrListy &f) { f.waluta = QStringLiteral("eur"); }, {3}},
        {"TytulemPodkreslenieToDowolnyZnak", [](_FiltrListy &f) { f.tytulem = QStringLiteral("f_kt"); }, {5}},
        {"TytulemProcentToDowolnyCiag", [](_FiltrListy &f) { f.tytulem = QStringLiteral("Cz%marzec"); }, {1}},
        {"OdbiorcaWstrzykniecie", [](_FiltrListy &f) { f.odbiorca = QStringLiteral("x' or '1'='1"); }, {}},
        {"Razem", [](_FiltrListy &f) { f.rodzaj = 1; f.zaplacone = 1; f.okres = 4; }, {1, 5}},
    };
}

// Built on the suite fixture so that every case runs against the same shared database.
class FiltrTable : public BazaZPrzelewami, public ::testing::WithParamInterface<FiltrCase> {};

TEST_P(FiltrTable, SelectsExactlyTheExpectedOrders)
{
    const FiltrCase c = GetParam();
    _FiltrListy f;
    c.ustaw(f);
    const _Warunek w = ZbudujWarunek(f, kDzis);
    // The error text is printed when the expectation fails, to show why the condition was or was
    // not rejected.
    EXPECT_EQ(!w.blad.isEmpty(), c.blad) << w.blad.toStdString();
    EXPECT_EQ(Wybrane(w.warunek), c.oczekiwane) << w.warunek.toStdString();
    // The list's own select runs too, with and without a sort order.
    EXPECT_TRUE(modul->WykonajSQL(ZapytanieListy(w.warunek, QString()), true));
    EXPECT_TRUE(modul->WykonajSQL(ZapytanieListy(w.warunek, QStringLiteral(" order by 1 desc")), true));
}

// Each case is named by its `nazwa` instead of by its index.
INSTANTIATE_TEST_SUITE_P(Cases, FiltrTable, ::testing::ValuesIn(Przypadki()),
                         [](const ::testing::TestParamInfo<FiltrCase> &i) { return std::string(i.param.nazwa); });

// The extra row is deleted before any expectation is checked, so a failing check cannot leave a
// sixth row for the other tests.
TEST_F(BazaZPrzelewami, OverdueNeverListsAnOrderWithoutADueDate)
{
    // A tax-office order is stored with the due date 0: it has none, so it is never overdue.
    ASSERT_TRUE(modul->WykonajSQL(QStringLiteral("insert into przelewy (typ_dok, data_wystawienia, odbiorca, kwota, "
                                                 "wplata_kwota, termin_platnosci_data) values (3, #03-02-2026#, "
                                                 "'Urząd Skarbowy', 300, 0, 0)"),
                                  false));
    // The new row's key is taken as the largest `idp`, which relies on the insert having just made
    // the newest row.
    ASSERT_TRUE(modul->WykonajSQL(QStringLiteral("select max(idp) as n from przelewy"), true));
    const int podatkowy = static_cast<int>(modul->Zapytanie.fieldByName(QStringLiteral("n")).asInteger());
    _FiltrListy f;
    f.zaplacone = 3;
    const QSet<int> przeterminowane = Wybrane(ZbudujWarunek(f, kDzis).warunek);
    f.zaplacone = 2;
    const QSet<int> niezaplacone = Wybrane(ZbudujWarunek(f, kDzis).warunek);
    ASSERT_TRUE(modul->WykonajSQL(QStringLiteral("delete from przelewy where idp = ") + QString::number(podatkowy), false));
    EXPECT_EQ(przeterminowane, QSet<int>({2}));
    EXPECT_TRUE(niezaplacone.contains(podatkowy));
}

// A condition built from an unreadable amount must still be valid SQL, and used in a delete it
// must remove no row: all five keys remain afterwards.
TEST_F(BazaZPrzelewami, DeleteWithAnUnreadableAmountFilterDeletesNothing)
{
    _FiltrListy f;
    f.kwota = QStringLiteral("1;delete from przelewy");
    const _Warunek w = ZbudujWarunek(f, kDzis);
    ASSERT_FALSE(w.blad.isEmpty());
    EXPECT_TRUE(modul->WykonajSQL(QStringLiteral("delete from przelewy where ") + w.warunek, false));
    EXPECT_EQ(Wybrane(QStringLiteral("(1=1) ")), kWszystkie);
}

// Totals from the five rows: kwota 100.5+200+1000+50+1500 = 2850.5, paid 100.5+0+0+60+1500 =
// 1660.5, still due 2850.5−1660.5 = 1190, and fees 2.5+1 = 3.5. They are printed with a space
// between thousands and a decimal comma.
TEST_F(BazaZPrzelewami, SummaryOfTheFilteredRowsAndOfNone)
{
    auto podsumowanie = [](const QString &warunek) {
        EXPECT_TRUE(modul->WykonajSQL(ZapytaniePodsumowania(warunek), true));
        platform::Dataset &q = modul->Zapytanie;
        return TekstPodsumowania(static_cast<int>(q.fieldByName(QStringLiteral("liczba")).asInteger()),
                                 q.fieldByName(QStringLiteral("s1")).asFloat(),
                                 q.fieldByName(QStringLiteral("s2")).asFloat(),
                                 q.fieldByName(QStringLiteral("op")).asFloat());
    };
    EXPECT_EQ(podsumowanie(QStringLiteral("(1=1) ")),
              QStringLiteral("  Liczba pozycji: <B>5</B><IND x=\"130\">Całkowita wartość przelewów: <B>2 850,50</B>"
                             "     Wpłacono: <B>1 660,50</B>       Do wpłaty: <B>1 190,00</B>       Suma opłat: <B>3,50</B>"));
    // A condition that matches no row must still give a count of 0 and sums of 0,00.
    EXPECT_EQ(podsumowanie(QStringLiteral("(1=1)  and (1=0)")),
              QStringLiteral("  Liczba pozycji: <B>0</B><IND x=\"130\">Całkowita wartość przelewów: <B>0,00</B>"
                             "     Wpłacono: <B>0,00</B>       Do wpłaty: <B>0,00</B>       Suma opłat: <B>0,00</B>"));
}

} // namespace
