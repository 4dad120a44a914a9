// The tax-office editor: its checks as a table, the period code and title,
// and the window driven offscreen over a real data file (store, preview, PDF,
// print-only mode).
#include "editors/ZUSEdycja.h"
#include "platform/Clock.h"
#include "platform/Printer.h"
#include "platform/Text.h"
#include "printing/Blankiet.h"
#include "printing/PreviewFrm.h"
#include "registers/NabywcyLista.h"
#include "tests/support/Podglad.h"
#include "tests/support/TestZBaza.h"
#include "tests/support/Narzedzia.h"
#include "tests/support/Zlecenia.h"
#include "tests/support/Klawiatura.h"

#include <QApplication>
#include <QRegularExpression>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QApplication>
#include <QTimer>
#include <QRegularExpression>
#include <sqlite3.h>
#include <gtest/gtest.h>

namespace {

// Builds a tax-office entry that passes every check, so each table row changes one or a few fields
// and the check it trips is the one reported. Its period parts (year "2024", type "M - miesiąc",
// number "03") are also what the build test traces into the code "24M03".
_WpisPodatkowy dobryWpis()
{
    _WpisPodatkowy w;
    w.urzad = QStringLiteral("Urząd Skarbowy Łódź-Bałuty");
    w.urzadCd = QStringLiteral("ul. Żeromskiego 1");
    w.kontoUrzedu = QStringLiteral("12 1010 1010 0000 1122 3344 5566");
    w.kwota = QStringLiteral("1 234,50");
    w.waluta = QStringLiteral("PLN");
    w.gotowka = false;
    w.kontoPlatnika = QStringLiteral("98765432109876543210987654");
    w.platnik = QStringLiteral("Jan Gęślarz\nul. Długa 1\n90-001 Łódź");
    w.typIdentyfikatora = QStringLiteral("N - NIP");
    w.identyfikator = QStringLiteral("123-456-32-18");
    w.symbol = QStringLiteral("VAT-7");
    w.rok = QStringLiteral("2024");
    w.typOkresu = QStringLiteral("M - miesiąc");
    w.numerOkresu = QStringLiteral("03");
    w.decyzja = QStringLiteral("D/123");
    return w;
}

// One row of the check table: a name that becomes the test's name, the change applied to the good
// entry, the field the check must point at, and the exact message. An empty pole means the changed
// entry must pass, and komunikat is then unused.
struct Sprawdzenie {
    const char *nazwa;
    std::function<void(_WpisPodatkowy &)> zmiana;
    std::optional<PolePodatkowe> pole;   // nullopt: passes
    const char *komunikat;
};
// Lets gtest print a row by its name instead of dumping the struct's bytes.
void PrintTo(const Sprawdzenie &s, std::ostream *os) { *os << s.nazwa; }

// Shared by every failing year row; the upper end of the range in it is the same 2025 the test
// passes to the check as the current year.
const char *const kRok = "Błędna wartość w polu [Rok]. Wpisz wartośc z zakresu (2000-2025)";

class SprawdzPodatkowy : public ::testing::TestWithParam<Sprawdzenie> {};

TEST_P(SprawdzPodatkowy, Przypadek)
{
    // Each row starts from a fresh copy of the good entry, so no row's change leaks into another.
    _WpisPodatkowy w = dobryWpis();
    GetParam().zmiana(w);
    // 2025 is the current year: 1999 and 2026 fall outside 2000–2025 and are refused, while 2025
    // passes. Period numbers need two digits per part: "1" for a half-year or quarter and "3" for
    // a month are refused; a ten-day or day period needs its number then the month ("0207" passes,
    // "27" and "6" do not); a year period ignores its number ("77" passes).
    const auto blad = SprawdzWpisPodatkowy(w, 2025);
    // Rows with no expected field must pass. The streamed message is only evaluated when the
    // expectation fails, that is, when blad holds a value.
    if (!GetParam().pole) {
        EXPECT_FALSE(blad.has_value()) << blad->komunikat.toStdString();
        return;
    }
    // ASSERT ends the row when nothing is reported, so the two lines after it never read an empty
    // optional.
    ASSERT_TRUE(blad.has_value());
    // The field is where the window puts the cursor; the window test for a bad year checks that
    // the focus lands in the year edit.
    EXPECT_EQ(blad->pole, *GetParam().pole);
    // The message is compared whole, Polish letters and punctuation included; account rows expect
    // the entered account echoed inside the brackets as typed, thin spaces and all.
    EXPECT_EQ(blad->komunikat, QString::fromUtf8(GetParam().komunikat));
}

using P = PolePodatkowe;
// Accounts pass when 26 digits remain after dropping blanks of any kind (spaces, tabs, thin and
// zero-width spaces, the byte-order mark, soft hyphens) and a leading "PL" in either case; another
// country prefix or 25 digits is refused, an empty office account passes, and the payer account is
// not checked for cash. Amounts must lie from 0,00 to 999 999 999,99, and a narrow no-break space
// may separate digit groups.
INSTANTIATE_TEST_SUITE_P(
    Tabela, SprawdzPodatkowy,
    ::testing::Values(
        Sprawdzenie{"Dobry", [](auto &) {}, std::nullopt, ""},
        // The first failure wins: no identifier type, even with everything else missing too.
        Sprawdzenie{"BezTypuIdentyfikatora", [](auto &w) { w.typIdentyfikatora.clear(); w.identyfikator.clear(); w.rok.clear(); },
                    P::TypIdentyfikatora, "Wybierz z listy [Typ identyfikatora]"},
        Sprawdzenie{"BezIdentyfikatora", [](auto &w) { w.identyfikator.clear(); }, P::Identyfikator,
                    "Wypełnij pole [NIP/Identyfikator uzupełniający]"},
        Sprawdzenie{"BezSymbolu", [](auto &w) { w.symbol.clear(); }, P::Symbol,
                    "Wypełnij pole [Symbol formularza lub płatności]"},
        Sprawdzenie{"Rok1999", [](auto &w) { w.rok = QStringLiteral("1999"); }, P::Rok, kRok},
        Sprawdzenie{"RokPrzyszly", [](auto &w) { w.rok = QStringLiteral("2026"); }, P::Rok, kRok},
        Sprawdzenie{"Rok20x4", [](auto &w) { w.rok = QStringLiteral("20x4"); }, P::Rok, kRok},
        Sprawdzenie{"RokZeSpacja", [](auto &w) { w.rok = QStringLiteral(" 202"); }, P::Rok, kRok},
        Sprawdzenie{"RokBiezacy", [](auto &w) { w.rok = QStringLiteral("2025"); }, std::nullopt, ""},
        Sprawdzenie{"BezTypuOkresu", [](auto &w) { w.typOkresu.clear(); }, P::TypOkresu, "Wybierz z listy [Typ okresu]"},
        Sprawdzenie{"RokZNumerem", [](auto &w) { w.typOkresu = QStringLiteral("R - rok"); w.numerOkresu = QStringLiteral("77"); },
                    std::nullopt, ""},
        Sprawdzenie{"Polrocze1", [](auto &w) { w.typOkresu = QStringLiteral("P - półrocze"); w.numerOkresu = QStringLiteral("1"); },
                    P::NumerOkresu, "Błędna wartość w polu [Numer półrocza]. Wpisz poprawny numer półrocza: 01 lub 02"},
        Sprawdzenie{"Kwartal1", [](auto &w) { w.typOkresu = QStringLiteral("K - kwartał"); w.numerOkresu = QStringLiteral("1"); },
                    P::NumerOkresu, "Błędna wartość w polu [Numer okresu]. Wpisz poprawny numer kwartału: 01, 02, 03 lub 04"},
        Sprawdzenie{"Kwartal01", [](auto &w) { w.typOkresu = QStringLiteral("K - kwartał"); w.numerOkresu = QStringLiteral("01"); },
                    std::nullopt, ""},
        Sprawdzenie{"Kwartal05", [](auto &w) { w.typOkresu = QStringLiteral("K - kwartał"); w.numerOkresu = QStringLiteral("05"); },
                    std::nullopt, ""},
        Sprawdzenie{"Miesiac3", [](auto &w) { w.numerOkresu = QStringLiteral("3"); }, P::NumerOkresu,
                    "Błędna wartość w polu [Numer okresu]. Wpisz poprawny numer miesiąca: 01, 02, 03,..., 09, 10, 11 lub 12"},
        Sprawdzenie{"Dekada0207", [](auto &w) { w.typOkresu = QStringLiteral("D - dekada"); w.numerOkresu = QStringLiteral("0207"); },
                    std::nullopt, ""},
        Sprawdzenie{"Dekada27", [](auto &w) { w.typOkresu = QStringLiteral("D - dekada"); w.numerOkresu = QStringLiteral("27"); },
                    P::NumerOkresu,
                    "Błędna wartość w polu [Numer okresu]. Wpisz poprawny numer dekady oraz numer miesiąca np. 0207 (druga dekada lipca)"},
        Sprawdzenie{"Dzien6", [](auto &w) { w.typOkresu = QStringLiteral("J - dzień"); w.numerOkresu = QStringLiteral("6"); },
                    P::NumerOkresu,
                    "Błędna wartość w polu [Numer okresu]. Wpisz poprawny numer dnia oraz numer miesiąca np. 0609 (szósty dzień września)"},
        Sprawdzenie{"KontoUrzeduZLiterami", [](auto &w) { w.kontoUrzedu = QStringLiteral("PL12 1010"); }, P::KontoUrzedu,
                    "Numer rachunku odbiorcy [PL12 1010] jest błędny: numer rachunku to 26 cyfr (spacje są dozwolone)."},
        Sprawdzenie{"KontoUrzeduPuste", [](auto &w) { w.kontoUrzedu.clear(); }, std::nullopt, ""},
        // Accounts stored as invoices print them, left as they were by the user.
        Sprawdzenie{"KontoUrzeduZapisaneZPL",
                    [](auto &w) { w.kontoUrzedu = QStringLiteral("PL61 1090 1014 0000 0712 1981 2874 "); }, std::nullopt, ""},
        Sprawdzenie{"KontoPlatnikaZapisaneZPL",
                    [](auto &w) { w.kontoPlatnika = QStringLiteral(" pl98765432109876543210987654"); }, std::nullopt, ""},
        // Pasted with other blanks between the groups: thin spaces, tabs, invisible ones.
        Sprawdzenie{"KontoUrzeduZCienkimiSpacjami",
                    [](auto &w) { w.kontoUrzedu = QStringLiteral("PL61\u20091090\u20091014\u20090000\u20090712\u20091981\u20092874"); },
                    std::nullopt, ""},
        Sprawdzenie{"KontoPlatnikaZTabulatorami",
                    [](auto &w) { w.kontoPlatnika = QStringLiteral("98\t7654\t3210\t9876\t5432\t1098\t7654"); },
                    std::nullopt, ""},
        Sprawdzenie{"KontoUrzeduZNiewidocznymiOdstepami",
                    [](auto &w) { w.kontoUrzedu = QStringLiteral("\uFEFF61\u200B1090\u20601014\u00AD0000\u200B0712\u200B1981\u200B2874"); },
                    std::nullopt, ""},
        Sprawdzenie{"KontoUrzeduZCienkimiSpacjamiI25Cyfr",
                    [](auto &w) { w.kontoUrzedu = QStringLiteral("61\u20091090\u20091014\u20090000\u20090712\u20091981\u2009287"); },
                    P::KontoUrzedu,
                    "Numer rachunku odbiorcy [61\u20091090\u20091014\u20090000\u20090712\u20091981\u2009287] jest błędny: "
                    "numer rachunku to 26 cyfr (spacje są dozwolone)."},
        Sprawdzenie{"KontoUrzeduInnegoKraju", [](auto &w) { w.kontoUrzedu = QStringLiteral("DE61109010140000071219812874"); },
                    P::KontoUrzedu,
                    "Numer rachunku odbiorcy [DE61109010140000071219812874] jest błędny: numer rachunku to 26 cyfr (spacje "
                    "są dozwolone)."},
        Sprawdzenie{"KontoPlatnika25Cyfr", [](auto &w) { w.kontoPlatnika = QStringLiteral("1234567890123456789012345"); },
                    P::KontoPlatnika,
                    "Numer rachunku płatnika [1234567890123456789012345] jest błędny: numer rachunku to 26 cyfr (spacje są "
                    "dozwolone)."},
        Sprawdzenie{"KontoPlatnikaPrzyWplacie", [](auto &w) { w.gotowka = true; w.kontoPlatnika = QStringLiteral("x"); },
                    std::nullopt, ""},
        Sprawdzenie{"KwotaLitery", [](auto &w) { w.kwota = QStringLiteral("12a"); }, P::Kwota,
                    "Błędna wartość w polu [Kwota]. Wpisz kwotę od 0,00 do 999 999 999,99"},
        Sprawdzenie{"KwotaUjemna", [](auto &w) { w.kwota = QStringLiteral("-5"); }, P::Kwota,
                    "Błędna wartość w polu [Kwota]. Wpisz kwotę od 0,00 do 999 999 999,99"},
        Sprawdzenie{"KwotaZaDuza", [](auto &w) { w.kwota = QStringLiteral("1 000 000 000"); }, P::Kwota,
                    "Błędna wartość w polu [Kwota]. Wpisz kwotę od 0,00 do 999 999 999,99"},
        Sprawdzenie{"KwotaNajwieksza", [](auto &w) { w.kwota = QStringLiteral("999 999 999,99"); }, std::nullopt, ""},
        Sprawdzenie{"KwotaWaskaSpacja", [](auto &w) { w.kwota = QString::fromUtf8("12\u202F345,10"); }, std::nullopt, ""}),
    [](const auto &i) { return std::string(i.param.nazwa); });

// The period code is the year's last two digits, the period type's first letter and the number, so
// "2024", "M - miesiąc", "03" give "24M03"; the title is the symbol, a space and that code. Payer
// lines get CR LF endings, "1 234,50" becomes 1234.5, a non-cash entry sets wplata to 2, the due
// date is zeroed and the shipping address cleared and hidden.
TEST(BudowaPodatkowego, KodOkresuITytul)
{
    // Preset with values the dialog does not show and values the build must overwrite, to tell the
    // two groups apart afterwards.
    _PrzelewDane d;
    d.typ_dok = 3;
    d.idp = 7;
    d.bnk_tytulem_cd = QStringLiteral("zostaje");
    // Any non-zero value: the build must reset it to 0.
    d.termin_platnosci_data = 46000;
    d.adresat = QStringLiteral("stary adresat");
    d.PokazAdresWysylki = true;
    ZbudujPodatkowy(d, dobryWpis());
    EXPECT_EQ(d.zus_deklaracja, QStringLiteral("24M03"));
    EXPECT_EQ(d.bnk_tytulem, QStringLiteral("VAT-7 24M03"));
    EXPECT_EQ(d.zus_typ_rachunku, 5);
    EXPECT_EQ(d.termin_platnosci_data, 0);
    EXPECT_EQ(d.wplata, 2);
    EXPECT_DOUBLE_EQ(d.kwota, 1234.5);
    EXPECT_EQ(d.zlec, QStringLiteral("Jan Gęślarz\r\nul. Długa 1\r\n90-001 Łódź"));
    EXPECT_EQ(d.identyfikator_typ, QStringLiteral("N - NIP"));
    EXPECT_EQ(d.zus_typ_wplaty, QStringLiteral("M - miesiąc"));
    EXPECT_TRUE(d.adresat.isEmpty());
    EXPECT_FALSE(d.PokazAdresWysylki);
    // Fields the dialog does not show keep their values.
    EXPECT_EQ(d.idp, 7);
    EXPECT_EQ(d.typ_dok, 3);
    EXPECT_EQ(d.bnk_tytulem_cd, QStringLiteral("zostaje"));

    // A year period drops the number: "12" is given, yet the code is just "24R" and zus_numer is
    // left empty; cash sets wplata to 1. The same d is reused, so every field checked here must
    // have been rewritten by the second build.
    _WpisPodatkowy roczny = dobryWpis();
    roczny.typOkresu = QStringLiteral("R - rok");
    roczny.numerOkresu = QStringLiteral("12");
    roczny.gotowka = true;
    ZbudujPodatkowy(d, roczny);
    EXPECT_EQ(d.zus_deklaracja, QStringLiteral("24R"));
    EXPECT_TRUE(d.zus_numer.isEmpty());
    EXPECT_EQ(d.bnk_tytulem, QStringLiteral("VAT-7 24R"));
    EXPECT_EQ(d.wplata, 1);
}

// Indices come from the first character alone, so "J" maps as its full caption would; an unknown
// letter or an empty string yields -1, leaving the combo with no choice. Identifier types include
// digit codes ("2" maps to 4), and a trailing blank does not matter.
TEST(BudowaPodatkowego, IndeksyZPierwszegoZnaku)
{
    EXPECT_EQ(IndeksTypuOkresu(QStringLiteral("M - miesiąc")), 3);
    EXPECT_EQ(IndeksTypuOkresu(QStringLiteral("J")), 5);
    EXPECT_EQ(IndeksTypuOkresu(QStringLiteral("X - coś")), -1);
    EXPECT_EQ(IndeksTypuOkresu(QString()), -1);
    EXPECT_EQ(IndeksTypuIdentyfikatora(QStringLiteral("2 - Paszport ")), 4);
    EXPECT_EQ(IndeksTypuIdentyfikatora(QStringLiteral("N")), 0);
    EXPECT_EQ(IndeksTypuIdentyfikatora(QStringLiteral("Z")), -1);
}

// The window over a real data file.
class OknoPodatkowe : public testy::TestZBaza {
protected:
    // Pins the clock before the window is made, so the issue date stored through Nowy is the same
    // in every run.
    void SetUp() override
    {
        testy::TestZBaza::SetUp();
        platform::setNow(QDateTime(QDate(2025, 6, 10), QTime(10, 0)));
        okno = new TFormDaneDoPrzelewuZUS;
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse order: window, then clock, then the base fixture.
        delete okno;
        platform::setNow(std::nullopt);
        testy::TestZBaza::TearDown();
    }
    // A new tax-office order as the main window prepares it, the dialog shown.
    void Nowy()
    {
        // Mirrors what the main window hands over for a new order: document type 3, a recipient
        // the dialog shows as the office name, cash (wplata 1) and today's day number as issue
        // date. idp is left as constructed, which the tests expect to read -1 until a store
        // succeeds.
        _PrzelewDane d;
        d.typ_dok = 3;
        d.odbiorca = QStringLiteral("Urząd Skarbowy");
        d.wplata = 1;
        d.waluta = QStringLiteral("PLN");
        d.data_wystawienia = platform::dayNumber(platform::today());
        // Controls are filled before show; tests that reopen an order hide the window first and
        // repeat this order of calls.
        okno->UstawDane(d);
        okno->show();
    }
    void Wypelnij()
    {
        // Fills every field with values that pass: non-cash, so the payer account is enabled and
        // checked; identifier type index 0 is NIP and period type index 3 is month, matching the
        // mapping tested above.
        okno->FUrzadEdit->setText(QStringLiteral("Urząd Skarbowy Łódź-Bałuty"));
        okno->FKontoUrzeduEdit->setText(QStringLiteral("12101010100000112233445566"));
        okno->FKwotaEdit->setText(QStringLiteral("1 234,50"));
        okno->FGotowkaCheck->setChecked(false);
        okno->FKontoPlatnikaEdit->setText(QStringLiteral("98765432109876543210987654"));
        okno->FPlatnikMemo->setPlainText(QStringLiteral("Jan Gęślarz\nul. Długa 1"));
        okno->FTypIdentyfikatoraCombo->setCurrentIndex(0);
        // Identifier, year and period number go in as key clicks, so they pass through the
        // window's key handling; the other fields are set directly.
        QTest::keyClicks(okno->FIdentyfikatorEdit, QStringLiteral("1234563218"));
        okno->FSymbolCombo->setEditText(QStringLiteral("VAT-7"));
        QTest::keyClicks(okno->FRokEdit, QStringLiteral("2024"));
        okno->FTypOkresuCombo->setCurrentIndex(3);
        QTest::keyClicks(okno->FNumerOkresuEdit, QStringLiteral("03"));
    }
    // Presses "Pokaż" and closes the preview; the preview's page count.
    int Pokaz()
    {
        // The count is what the preview showed; the limits test expects -1 when the editor refuses
        // and no preview opens.
        return testy::StronyPodgladu([this] { okno->FPokazButton->click(); });
    }

    // Created in each SetUp and deleted in TearDown.
    TFormDaneDoPrzelewuZUS *okno = nullptr;
};

TEST_F(OknoPodatkowe, NowyZapisanyRazIPokazanyDwaRazy)
{
    Nowy();
    EXPECT_EQ(okno->FUrzadEdit->text(), QStringLiteral("Urząd Skarbowy"));
    // Cash is preselected from wplata 1, which keeps the payer account disabled until Wypelnij
    // unchecks it.
    EXPECT_TRUE(okno->FGotowkaCheck->isChecked());
    EXPECT_FALSE(okno->FKontoPlatnikaEdit->isEnabled());
    EXPECT_EQ(okno->FTypOkresuCombo->currentIndex(), -1);
    EXPECT_EQ(okno->FTypIdentyfikatoraCombo->currentIndex(), -1);
    EXPECT_EQ(okno->FKwotaEdit->text(), QStringLiteral("0,00"));
    Wypelnij();
    EXPECT_TRUE(okno->FKontoPlatnikaEdit->isEnabled());
    EXPECT_EQ(Pokaz(), 1);
    EXPECT_TRUE(komunikaty.isEmpty()) << komunikaty.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(liczba(QStringLiteral("select count(*) from przelewy")), 1);
    // A positive idp is the new row's key; the second press must keep it.
    const int idp = okno->Dane.idp;
    EXPECT_GT(idp, 0);
    // The second press updates the same row.
    okno->FKwotaEdit->setText(QStringLiteral("99,99"));
    EXPECT_EQ(Pokaz(), 1);
    EXPECT_EQ(liczba(QStringLiteral("select count(*) from przelewy")), 1);
    EXPECT_EQ(okno->Dane.idp, idp);

    auto d = dm->PobierzPrzelew(idp);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->typ_dok, 3);
    EXPECT_DOUBLE_EQ(d->kwota, 99.99);
    EXPECT_EQ(d->odbiorca, QStringLiteral("Urząd Skarbowy Łódź-Bałuty"));
    EXPECT_EQ(d->KontoOdbiorcy(false), QStringLiteral("12101010100000112233445566"));
    // The two-line payer memo is stored with CR LF between its lines.
    EXPECT_EQ(d->zlec, QStringLiteral("Jan Gęślarz\r\nul. Długa 1"));
    EXPECT_EQ(d->zlec_konto, QStringLiteral("98765432109876543210987654"));
    EXPECT_EQ(d->wplata, 2);
    EXPECT_EQ(d->zus_nip, QStringLiteral("1234563218"));
    EXPECT_EQ(d->identyfikator_typ, QStringLiteral("N - NIP"));
    EXPECT_EQ(d->us_formularz, QStringLiteral("VAT-7"));
    // The year goes to us_okres and the period number to zus_numer; code and title are derived as
    // in the build test.
    EXPECT_EQ(d->us_okres, QStringLiteral("2024"));
    EXPECT_EQ(d->zus_typ_wplaty, QStringLiteral("M - miesiąc"));
    EXPECT_EQ(d->zus_numer, QStringLiteral("03"));
    EXPECT_EQ(d->zus_deklaracja, QStringLiteral("24M03"));
    EXPECT_EQ(d->bnk_tytulem, QStringLiteral("VAT-7 24M03"));
    EXPECT_EQ(d->zus_typ_rachunku, 5);
    EXPECT_EQ(d->termin_platnosci_data, 0);
    // The issue date is the pinned clock's day.
    EXPECT_EQ(d->data_wystawienia, platform::dayNumber(QDate(2025, 6, 10)));
    // The print job holds the stored order.
    ASSERT_EQ(FormPrzelew().ListaPrzelewow.size(), 1u);
    EXPECT_EQ(FormPrzelew().ListaPrzelewow.front().bnk_tytulem, QStringLiteral("VAT-7 24M03"));
}

TEST_F(OknoPodatkowe, BladStawiaKursorWPoluINicNieZapisuje)
{
    Nowy();
    Wypelnij();
    okno->activateWindow();
    // Only the year is made invalid, so the year check is the one that reports.
    okno->FRokEdit->setText(QStringLiteral("1999"));
    okno->FPokazButton->click();
    // Exactly one message: the check stops at the first bad field.
    EXPECT_EQ(komunikaty, QStringList{QString::fromUtf8(
                              "Błędna wartość w polu [Rok]. Wpisz wartośc z zakresu (2000-2025)")});
    // The editor moves the cursor into the field the check named.
    EXPECT_EQ(okno->focusWidget(), okno->FRokEdit);
    EXPECT_EQ(liczba(QStringLiteral("select count(*) from przelewy")), 0);
    // Nothing was stored, so the order still has no key.
    EXPECT_EQ(okno->Dane.idp, -1);
}

TEST_F(OknoPodatkowe, RokCzysciNumerOkresu)
{
    Nowy();
    Wypelnij();
    // Index 0 is the year period: the "03" typed by Wypelnij is cleared from the edit on show, and
    // the stored code has no number.
    okno->FTypOkresuCombo->setCurrentIndex(0);
    EXPECT_EQ(Pokaz(), 1);
    EXPECT_TRUE(okno->FNumerOkresuEdit->text().isEmpty());
    EXPECT_EQ(tekst(QStringLiteral("select zus_deklaracja from przelewy")), QStringLiteral("24R"));
}

TEST_F(OknoPodatkowe, PdfZDanymi)
{
    Nowy();
    Wypelnij();
    // The PDF button also stores the order, as the row count at the end shows, then opens druk.pdf
    // from the documents folder.
    okno->FPokazPdfButton->click();
    const QString pdf = gKatalogDokumentow + QStringLiteral("druk.pdf");
    EXPECT_EQ(otwarte, QStringList{pdf});
    // Spaces are removed so the comparison does not depend on how the extracted text spaces words;
    // the office name is expected twice on the sheet.
    const QString t = testy::pdftotext(pdf).remove(QLatin1Char(' '));
    EXPECT_EQ(t.count(QStringLiteral("UrządSkarbowyŁódź-Bałuty")), 2);
    EXPECT_TRUE(t.contains(QStringLiteral("VAT-7"))) << t.toStdString();
    EXPECT_EQ(liczba(QStringLiteral("select count(*) from przelewy")), 1);
}

TEST_F(OknoPodatkowe, ZapisanyNieznanyTypOkresuNieDajeSieZbudowac)
{
    // A stored order whose period type has no entry in the list; the PESEL type maps to index 2.
    _PrzelewDane d = testy::podatkowy();
    d.zus_typ_wplaty = QStringLiteral("X - inny");
    d.identyfikator_typ = QStringLiteral("P - PESEL");
    ASSERT_EQ(dm->ZapiszPrzelew(&d), 1);
    okno->UstawDane(d);
    okno->show();
    EXPECT_EQ(okno->FTypOkresuCombo->currentIndex(), -1);
    EXPECT_EQ(okno->FTypIdentyfikatoraCombo->currentIndex(), 2);
    // A valid year is set so that the unknown period type, left with no choice, is what the check
    // reports.
    okno->FRokEdit->setText(QStringLiteral("2025"));
    okno->FPokazButton->click();
    EXPECT_EQ(komunikaty, QStringList{QStringLiteral("Wybierz z listy [Typ okresu]")});
}

TEST_F(OknoPodatkowe, TylkoWydrukPokazujeBezZmianINieZapisuje)
{
    // A contributions order (document type 2) with its identifier cleared; in print-only mode the
    // test expects it shown as it is, with no messages and no row stored.
    _PrzelewDane d = testy::skladki();
    d.zus_nip.clear();
    okno->UstawDane(d);
    okno->TylkoWydruk = true;
    // Mode 1 with no path shows the preview; GenerujDruk returns true when it printed.
    EXPECT_EQ(testy::StronyPodgladu([&] { EXPECT_TRUE(okno->GenerujDruk(1, QString())); }), 1);
    EXPECT_TRUE(komunikaty.isEmpty());
    EXPECT_EQ(liczba(QStringLiteral("select count(*) from przelewy")), 0);
    ASSERT_EQ(FormPrzelew().ListaPrzelewow.size(), 1u);
    // The job keeps the order's own type and code rather than tax-office ones built from the
    // dialog.
    EXPECT_EQ(FormPrzelew().ListaPrzelewow.front().typ_dok, 2);
    EXPECT_EQ(FormPrzelew().ListaPrzelewow.front().zus_deklaracja, d.zus_deklaracja);
}

// A stored tax-office order with the short-form flag set (data from elsewhere),
// four copies a sheet: the editor turns the printer to landscape, as for the
// same order without the flag.
TEST_F(OknoPodatkowe, ZapisanyZeZnacznikiemSkroconegoNaStroniePoziomej)
{
    // The two sheet settings and the shared printer's orientation outlive this test, so they are
    // saved here and restored at the end.
    const bool cztery = gWP4Potwierdzenia, polA4 = gWP4PolA4;
    gWP4Potwierdzenia = true;
    gWP4PolA4 = false;
    QPrinter &drukarka = platform::SharedPrinter();
    const QPageLayout::Orientation przed = drukarka.pageLayout().orientation();
    // Starting from portrait, so landscape afterwards can only come from the editor.
    drukarka.setPageOrientation(QPageLayout::Portrait);
    _PrzelewDane d = testy::podatkowy();
    d.skrocony = 1;
    okno->UstawDane(d);
    okno->TylkoWydruk = true;
    EXPECT_EQ(testy::StronyPodgladu([&] { EXPECT_TRUE(okno->GenerujDruk(1, QString())); }), 1);
    EXPECT_TRUE(komunikaty.isEmpty()) << komunikaty.join(QLatin1Char('|')).toStdString();
    // With four confirmations a sheet and half-A4 off, the editor turns the printer to landscape
    // despite the short-form flag.
    EXPECT_EQ(drukarka.pageLayout().orientation(), QPageLayout::Landscape);
    drukarka.setPageOrientation(przed);
    gWP4Potwierdzenia = cztery;
    gWP4PolA4 = polA4;
}

TEST_F(OknoPodatkowe, KontrahentWypelniaStrone)
{
    Nowy();
    // true fills the payer side: the memo gets the name, then the second address line, then the
    // first, and the account goes to the payer account edit.
    okno->UstawKontrahenta(true, QStringLiteral("Firma Ćma"), QStringLiteral("ul. Polna 2"), QStringLiteral("00-001 Warszawa"),
                           QStringLiteral("11112222333344445555666677"));
    EXPECT_EQ(okno->FPlatnikMemo->toPlainText(), QStringLiteral("Firma Ćma\n00-001 Warszawa\nul. Polna 2"));
    EXPECT_EQ(okno->FKontoPlatnikaEdit->text(), QStringLiteral("11112222333344445555666677"));
    // false fills the office side: the second and first address lines are joined by a space in the
    // continuation edit, and the account is copied as given, even "22", without a check.
    okno->UstawKontrahenta(false, QStringLiteral("US Gdańsk"), QStringLiteral("ul. Wały 1"), QStringLiteral("80-001 Gdańsk"),
                           QStringLiteral("22"));
    EXPECT_EQ(okno->FUrzadEdit->text(), QStringLiteral("US Gdańsk"));
    EXPECT_EQ(okno->FUrzadCdEdit->text(), QStringLiteral("80-001 Gdańsk ul. Wały 1"));
    EXPECT_EQ(okno->FKontoUrzeduEdit->text(), QStringLiteral("22"));
}

TEST_F(OknoPodatkowe, WybierzZListyBierzeKontrahentaZRejestru)
{
    // One contractor in the register, so row 0 of its grid is this one.
    ASSERT_TRUE(dm->WykonajSQL(QStringLiteral("insert into SL_KONTRAHENT (KONTRAHENT, ADRES1, ADRES2, RACHUNEK) values "
                                              "('Urząd Skarbowy Gdańsk', 'ul. Wały 1', '80-001 Gdańsk', "
                                              "'22 1010 1010 0000 1122 3344 5566')"),
                               false));
    Nowy();
    // The callback is registered before the button is pressed, so it is ready when the register
    // window opens; it picks row 0 and presses the choose button.
    auto wybierz = [] {
        testy::przyOknie("TFormBazaNabywcow", [](QWidget *w) {
            auto *rejestr = static_cast<TFormBazaNabywcow *>(w);
            rejestr->FSiatka->setCurrentIndex(rejestr->FSiatka->model()->index(0, 1));
            QTest::mouseClick(rejestr->FWybierzPrzycisk, Qt::LeftButton);
        });
    };
    wybierz();
    okno->FWybierzUrzadButton->click();
    // Office side: continuation is the second address line, a space and the first; the account
    // keeps its spaces.
    EXPECT_EQ(okno->FUrzadEdit->text(), QStringLiteral("Urząd Skarbowy Gdańsk"));
    EXPECT_EQ(okno->FUrzadCdEdit->text(), QStringLiteral("80-001 Gdańsk ul. Wały 1"));
    EXPECT_EQ(okno->FKontoUrzeduEdit->text(), QStringLiteral("22 1010 1010 0000 1122 3344 5566"));
    wybierz();
    okno->FWybierzPlatnikaButton->click();
    // Payer side: name, second address line, first address line, one per line.
    EXPECT_EQ(okno->FPlatnikMemo->toPlainText(), QStringLiteral("Urząd Skarbowy Gdańsk\n80-001 Gdańsk\nul. Wały 1"));
    // Closing the register without a choice changes nothing.
    okno->FPlatnikMemo->setPlainText(QStringLiteral("bez zmian"));
    // Rejected without a choice, the register leaves the memo as it was.
    testy::przyOknie("TFormBazaNabywcow", [](QWidget *w) { static_cast<QDialog *>(w)->reject(); });
    okno->FWybierzPlatnikaButton->click();
    EXPECT_EQ(okno->FPlatnikMemo->toPlainText(), QStringLiteral("bez zmian"));
}

// A store the database refuses, and a row another program deleted: reported,
// nothing shown, nothing stored.
TEST_F(OknoPodatkowe, NieudanyZapisZgloszonyBezPodgladu)
{
    // The temp trigger belongs to this connection only and aborts every insert into przelewy, so
    // the new order cannot be stored.
    char *blad = nullptr;
    ASSERT_EQ(sqlite3_exec(dm->Baza.handle(),
                           "create temp trigger blokada before insert on przelewy "
                           "begin select raise(abort, 'dysk pełny'); end;",
                           nullptr, nullptr, &blad),
              SQLITE_OK);
    Nowy();
    Wypelnij();
    // Emptied first, so an empty list afterwards shows the failed store added nothing to print.
    FormPrzelew().ListaPrzelewow.clear();
    // Returns false: the store failed and no preview is shown.
    EXPECT_FALSE(okno->GenerujDruk(1, QString()));
    ASSERT_EQ(komunikaty.size(), 1);
    EXPECT_TRUE(komunikaty[0].startsWith(QStringLiteral("Nie można zapisać dokumentu: "))) << komunikaty[0].toStdString();
    EXPECT_TRUE(FormPrzelew().ListaPrzelewow.empty());
    EXPECT_EQ(liczba(QStringLiteral("select count(*) from przelewy")), 0);
    // Dropped before the second case so its store can succeed.
    ASSERT_EQ(sqlite3_exec(dm->Baza.handle(), "drop trigger blokada", nullptr, nullptr, &blad), SQLITE_OK);

    // Second case: a stored order reopened and edited, then its row deleted behind the window.
    _PrzelewDane d = testy::podatkowy();
    d.zus_typ_wplaty = QStringLiteral("M - miesiąc");
    ASSERT_EQ(dm->ZapiszPrzelew(&d), 1);
    okno->hide();
    okno->UstawDane(d);
    okno->show();
    Wypelnij();
    // Set with setText so the values are exact whatever the reopened order held; Wypelnij's key
    // clicks only add to existing text.
    okno->FRokEdit->setText(QStringLiteral("2024"));
    okno->FNumerOkresuEdit->setText(QStringLiteral("03"));
    ASSERT_TRUE(dm->WykonajSQL(QStringLiteral("delete from przelewy"), false));
    komunikaty.clear();
    // Mode 2 writes a PDF to the given path; with the row gone the store is refused with its own
    // message and nothing is opened.
    EXPECT_FALSE(okno->GenerujDruk(2, gKatalogDokumentow + QStringLiteral("druk.pdf")));
    EXPECT_EQ(komunikaty, QStringList(QStringLiteral("Nie można zapisać dokumentu: nie ma go już w bazie danych.")));
    EXPECT_TRUE(otwarte.isEmpty());
    EXPECT_EQ(liczba(QStringLiteral("select count(*) from przelewy")), 0);
}

// Names at the store's limits: before anything is stored or shown the editor
// names each field that will not print whole in its rows and how much of it
// does. "Tak" goes back to the first of them with nothing stored; "Nie" goes on.
TEST_F(OknoPodatkowe, ZaDlugieTekstyZgloszonePrzedZapisem)
{
    // Runs the same setup twice, answering the notice with Yes (go back) and then No (go on).
    for (const bool wroc : {true, false}) {
        SCOPED_TRACE(wroc ? "back" : "go on");
        QStringList uwagi;
        // Answers only the notice about what will not print; any other message gets Ok.
        odpowiedz = [&](const platform::Message &m) {
            if (m.text.startsWith(QStringLiteral("Nie wszystko, co wpisano"))) {
                uwagi << m.text;
                return wroc ? platform::Button::Yes : platform::Button::No;
            }
            return platform::Button::Ok;
        };
        Nowy();
        Wypelnij();
        // Repeats the phrase and cuts it to exactly n characters, here the column limits 200 and
        // 100.
        auto dlugi = [](const QString &fraza, int n) {
            QString t;
            while (t.size() < n)
                t += fraza;
            return t.left(n);
        };
        okno->FUrzadEdit->setText(dlugi(QStringLiteral("Naczelnik Urzędu Skarbowego "), 200));
        okno->FUrzadCdEdit->setText(dlugi(QStringLiteral("Łódź-Bałuty "), 200));
        okno->FDecyzjaEdit->setText(dlugi(QStringLiteral("Decyzja 15/2026 "), 100));
        // Focus starts in the account edit, so landing in the office name edit after Yes is a real
        // move.
        okno->FKontoUrzeduEdit->setFocus();

        bool pokazany = false;
        if (wroc) {
            // If a preview opens after Yes, the timer closes it and records that; none should
            // open.
            QTimer::singleShot(0, [&] {
                if (QWidget *w = QApplication::activeModalWidget(); w && w->inherits("TfrmPreview")) {
                    pokazany = true;
                    static_cast<QDialog *>(w)->reject();
                }
            });
            okno->FPokazButton->click();
            // Lets the timer fire when the press returned without opening a modal window.
            QTest::qWait(1);
        } else {
            // With No the preview must open and show one page.
            pokazany = Pokaz() == 1;
        }
        ASSERT_EQ(uwagi.size(), 1) << komunikaty.join(QLatin1Char('|')).toStdString();
        const QString &u = uwagi[0];
        // Some, but not all, of the office name's 200 characters fit; the count in the notice must
        // be over 20.
        static const QRegularExpression urzad(QStringLiteral("„Nazwa odbiorcy”: zmieści się (\\d+) z 200 znaków"));
        const auto m = urzad.match(u);
        ASSERT_TRUE(m.hasMatch()) << u.toStdString();
        EXPECT_GT(m.captured(1).toInt(), 20);
        // The continuation line fits none of its 200 characters.
        EXPECT_TRUE(u.contains(QStringLiteral("„Nazwa odbiorcy cd.”: zmieści się 0 z 200 znaków"))) << u.toStdString();
        EXPECT_TRUE(u.contains(QStringLiteral("„Identyfikator zobowiązania /decyzji/”: zmieści się "))) << u.toStdString();
        // What fits is not named.
        EXPECT_FALSE(u.contains(QStringLiteral("Nazwa płatnika"))) << u.toStdString();
        EXPECT_FALSE(u.contains(QStringLiteral("Symbol formularza"))) << u.toStdString();
        // Yes: nothing stored, no preview, cursor on the first field named. No: stored, with the
        // office name at its full 200 characters.
        if (wroc) {
            EXPECT_FALSE(pokazany);
            EXPECT_EQ(okno->focusWidget(), okno->FUrzadEdit);
            EXPECT_EQ(liczba(QStringLiteral("select count(*) from przelewy")), 0);
            EXPECT_EQ(okno->Dane.idp, -1);
        } else {
            EXPECT_TRUE(pokazany);
            EXPECT_EQ(liczba(QStringLiteral("select count(*) from przelewy")), 1);
            EXPECT_EQ(liczba(QStringLiteral("select length(odbiorca) from przelewy")), 200);
        }
        // Hidden so the next round's Nowy shows the window afresh.
        okno->hide();
    }
}

// A text longer than its column of the data file, typed as keys: refused at
// once in the user's words, naming the field by its caption and counting in
// Polish, with the focus in that field; no notice of what will print first
// (going on past it could store nothing) and nothing stored.
struct ZaDlugiDlaBazy {
    // Names the row, picks the field from the window, and gives the length to type and the exact
    // message.
    const char *nazwa;
    QWidget *(*pole)(TFormDaneDoPrzelewuZUS &);
    int dlugosc;
    const char *komunikat;
};

class OknoPodatkoweLimity : public OknoPodatkowe, public ::testing::WithParamInterface<ZaDlugiDlaBazy> {};

TEST_P(OknoPodatkoweLimity, TekstDluzszyNizKolumnaOdrzuconyPrzedUwaga)
{
    const ZaDlugiDlaBazy &p = GetParam();
    // Should the will-not-print notice appear, No lets it go on; the expected message list shows
    // it must not appear at all.
    odpowiedz = [](const platform::Message &m) {
        return m.text.startsWith(QStringLiteral("Nie wszystko, co wpisano")) ? platform::Button::No
                                                                             : platform::Button::Ok;
    };
    Nowy();
    Wypelnij();
    // The window must be active so the typed keys reach the field.
    QApplication::setActiveWindow(okno);
    ASSERT_TRUE(QTest::qWaitForWindowActive(okno));
    QWidget *pole = p.pole(*okno);
    // Typed as keys and cut to the row's length, just over the field's column limit.
    testy::Wpisz(pole, QStringLiteral("Łódź Bałuty ").repeated(20).left(p.dlugosc));
    EXPECT_EQ(Pokaz(), -1);
    // Polish counting picks the noun by the number: 203 and 204 take "znaki", 205 takes "znaków",
    // and so does 112 because it ends in 12.
    EXPECT_EQ(komunikaty, QStringList(QString::fromUtf8(p.komunikat)));
    EXPECT_EQ(okno->focusWidget(), pole);
    EXPECT_EQ(liczba(QStringLiteral("select count(*) from przelewy")), 0);
    EXPECT_EQ(okno->Dane.idp, -1);
}

// The limits are 200 characters for both office name edits and the payer memo, and 100 for the
// decision field.
INSTANTIATE_TEST_SUITE_P(
    Pola, OknoPodatkoweLimity,
    ::testing::Values(
        ZaDlugiDlaBazy{"NazwaOdbiorcy", [](TFormDaneDoPrzelewuZUS &o) -> QWidget * { return o.FUrzadEdit; }, 204,
                       "Tekst w polu \"Nazwa odbiorcy\" jest za długi: 204 znaki, najwyżej 200."},
        ZaDlugiDlaBazy{"NazwaOdbiorcyCd", [](TFormDaneDoPrzelewuZUS &o) -> QWidget * { return o.FUrzadCdEdit; }, 205,
                       "Tekst w polu \"Nazwa odbiorcy cd.\" jest za długi: 205 znaków, najwyżej 200."},
        ZaDlugiDlaBazy{"NazwaPlatnika", [](TFormDaneDoPrzelewuZUS &o) -> QWidget * { return o.FPlatnikMemo; }, 203,
                       "Tekst w polu \"Nazwa płatnika\" jest za długi: 203 znaki, najwyżej 200."},
        ZaDlugiDlaBazy{"Decyzja", [](TFormDaneDoPrzelewuZUS &o) -> QWidget * { return o.FDecyzjaEdit; }, 112,
                       "Tekst w polu \"Identyfikator zobowiązania /decyzji/\" jest za długi: 112 znaków, najwyżej 100."}),
    [](const ::testing::TestParamInfo<ZaDlugiDlaBazy> &i) { return std::string(i.param.nazwa); });

// Another copy of the program (a second connection to the same data file)
// changes the amount of the tax-office order this window edits, and the
// user changes it too: refused, the typed amount stays, nothing printed.
TEST_F(OknoPodatkowe, ZapisKwotyZmienionejWInnejKopiiOdrzucony)
{
    // Stored, then reloaded from the database so the window holds the row as stored.
    _PrzelewDane d = testy::podatkowy();
    d.zus_typ_wplaty = QStringLiteral("M - miesiąc");
    ASSERT_EQ(dm->ZapiszPrzelew(&d), 1);
    okno->hide();
    okno->UstawDane(*dm->PobierzPrzelew(d.idp));
    okno->show();
    Wypelnij();
    okno->FRokEdit->setText(QStringLiteral("2024"));
    okno->FNumerOkresuEdit->setText(QStringLiteral("03"));
    // A second connection to the same file stands for another copy of the program; its update
    // changes the amount behind the window.
    platform::Connection kopiaB;
    kopiaB.open(plik, DomyslneHasloBazy());
    kopiaB.exec(QStringLiteral("update przelewy set kwota = 77 where idp = %1").arg(d.idp));
    okno->FKwotaEdit->setText(QStringLiteral("555,00"));
    komunikaty.clear();
    // Refused with the shared conflict message: the typed 555,00 stays in the edit, no PDF opens
    // and the other copy's 77 remains.
    EXPECT_FALSE(okno->GenerujDruk(2, gKatalogDokumentow + QStringLiteral("druk.pdf")));
    EXPECT_EQ(komunikaty, QStringList(platform::conflictMessage()));
    EXPECT_EQ(okno->FKwotaEdit->text(), QStringLiteral("555,00"));
    EXPECT_TRUE(otwarte.isEmpty());
    EXPECT_EQ(liczba(QStringLiteral("select count(*) from przelewy where kwota = 77")), 1);
}

} // namespace

namespace {

// Accounts as invoices print them ("PL" and 26 digits, blanks or none), typed as
// keys into both account fields: accepted, stored as the 26 digits, printed in the boxes.
TEST_F(OknoPodatkowe, AccountsWithCountryPrefixAreTypedStoredAndPrinted)
{
    Nowy();
    Wypelnij();
    okno->activateWindow();
    QApplication::setActiveWindow(okno);
    // Typed with the PL prefix and spaces; the edit keeps the text as typed.
    testy::Wpisz(okno->FKontoUrzeduEdit, QStringLiteral("PL61 1090 1014 0000 0712 1981 2874"));
    testy::Wpisz(okno->FKontoPlatnikaEdit, QStringLiteral("PL98765432109876543210987654"));
    EXPECT_EQ(okno->FKontoUrzeduEdit->text(), QStringLiteral("PL61 1090 1014 0000 0712 1981 2874"));
    okno->FPokazPdfButton->click();
    EXPECT_TRUE(komunikaty.isEmpty()) << komunikaty.join(QLatin1Char('|')).toStdString();
    const QString pdf = gKatalogDokumentow + QStringLiteral("druk.pdf");
    ASSERT_EQ(otwarte, QStringList{pdf});
    // Stored without the prefix: the office account keeps its group spaces, the payer account is
    // the bare 26 digits.
    EXPECT_EQ(tekst(QStringLiteral("select odbiorca_konto from przelewy")), QStringLiteral("61 1090 1014 0000 0712 1981 2874"));
    EXPECT_EQ(tekst(QStringLiteral("select zlec_konto from przelewy")), QStringLiteral("98765432109876543210987654"));
    QString t = testy::pdftotext(pdf);
    // All whitespace is removed so the digits can be found however the boxes split them.
    t.remove(QRegularExpression(QStringLiteral("\\s")));
    EXPECT_TRUE(t.contains(QStringLiteral("61109010140000071219812874"))) << t.toStdString();
    // The prefix never reaches the form.
    EXPECT_FALSE(t.contains(QStringLiteral("PL61"))) << t.toStdString();
}

} // namespace

namespace {

// A tax-office order whose accounts were stored as invoices print them ("PL",
// blanks or none, a blank before or after): opened and written to PDF with
// nothing changed, it is not refused, no column changes, and the boxes of rows
// 03 and 06 hold all 26 digits of each account.
TEST_F(OknoPodatkowe, StoredAccountsWithCountryPrefixSaveUnchangedAndPrintWhole)
{
    // Each case pairs an office and a payer account with "PL" in either case and blanks around or
    // inside.
    const struct {
        const char *urzedu, *platnika;
    } przypadki[] = {
        {"PL61 1090 1014 0000 0712 1981 2874", "PL98 7654 3210 9876 5432 1098 7654 "},
        {" PL61109010140000071219812874", "pl98765432109876543210987654"},
    };
    // Dumps every column of the row as name=value lines, so the before and after comparison
    // catches any column that changed.
    auto wiersz = [this](int idp) {
        EXPECT_TRUE(dm->WykonajSQL(QStringLiteral("select * from przelewy where idp=%1").arg(idp), true));
        QStringList l;
        for (int i = 0; i < dm->Zapytanie.fieldCount(); ++i)
            l << dm->Zapytanie.field(i).name() + QLatin1Char('=') + dm->Zapytanie.field(i).value().toString();
        return l.join(QLatin1Char('\n'));
    };
    const QString pdf = gKatalogDokumentow + QStringLiteral("druk.pdf");
    for (const auto &p : przypadki) {
        // The order as this window stores it, then its accounts as an older version left them.
        okno->hide();
        // Each round makes a new order through the window, then rewrites its accounts in SQL.
        Nowy();
        Wypelnij();
        okno->FPokazPdfButton->click();
        const int idp = okno->Dane.idp;
        ASSERT_GT(idp, 0);
        ASSERT_TRUE(dm->WykonajSQL(QStringLiteral("update przelewy set odbiorca_konto='%1', zlec_konto='%2' where idp=%3")
                                       .arg(QString::fromUtf8(p.urzedu), QString::fromUtf8(p.platnika))
                                       .arg(idp),
                                   false));
        const QString przed = wiersz(idp);
        komunikaty.clear();
        otwarte.clear();
        okno->hide();
        // Reopened from the database and written to PDF with no edits.
        okno->UstawDane(*dm->PobierzPrzelew(idp));
        okno->show();
        okno->FPokazPdfButton->click();
        EXPECT_TRUE(komunikaty.isEmpty()) << p.urzedu << komunikaty.join(QLatin1Char('|')).toStdString();
        ASSERT_EQ(otwarte, QStringList{pdf}) << p.urzedu;
        // Saving with nothing changed leaves every column, accounts included, as it was.
        EXPECT_EQ(wiersz(idp), przed) << p.urzedu;
        QString t = testy::pdftotext(pdf);
        t.remove(QRegularExpression(QStringLiteral("\\s")));
        // Each account's 26 digits appear in the boxes, without the prefix.
        EXPECT_TRUE(t.contains(QStringLiteral("61109010140000071219812874"))) << p.urzedu << t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("98765432109876543210987654"))) << p.urzedu << t.toStdString();
        EXPECT_FALSE(t.contains(QStringLiteral("PL61"))) << p.urzedu;
        EXPECT_FALSE(t.contains(QStringLiteral("PL98"), Qt::CaseInsensitive)) << p.urzedu;
    }
}

} // namespace

namespace {

// A tax-office order as data from elsewhere leaves it: the payer's lines ended
// with LF alone and an amount with digits past the grosze. Saved unchanged it
// keeps both; an amount typed over is stored as typed.
TEST_F(OknoPodatkowe, PayerLinesAndAmountOfAStoredOrderSaveUnchanged)
{
    Nowy();
    Wypelnij();
    okno->FPokazPdfButton->click();
    const int idp = okno->Dane.idp;
    ASSERT_GT(idp, 0);
    // Payer lines joined by LF alone (char(10)) and an amount carrying a binary-fraction
    // remainder.
    ASSERT_TRUE(dm->WykonajSQL(QStringLiteral("update przelewy set zlec = 'Jan Gęślarz' || char(10) || 'ul. Długa 1', "
                                              "kwota = 436.15000000000003 where idp = %1")
                                   .arg(idp),
                               false));
    auto wiersz = [this, idp] {
        EXPECT_TRUE(dm->WykonajSQL(QStringLiteral("select * from przelewy where idp=%1").arg(idp), true));
        QStringList l;
        for (int i = 0; i < dm->Zapytanie.fieldCount(); ++i)
            l << dm->Zapytanie.field(i).name() + QLatin1Char('=') + dm->Zapytanie.field(i).value().toString();
        return l.join(QLatin1Char('\n'));
    };
    const QString przed = wiersz();
    // The database really holds the remainder, so the unchanged save below tests keeping it.
    ASSERT_TRUE(przed.contains(QStringLiteral("kwota=436.15000000000003"))) << przed.toStdString();
    const QString pdf = gKatalogDokumentow + QStringLiteral("druk.pdf");
    okno->hide();
    okno->UstawDane(*dm->PobierzPrzelew(idp));
    okno->show();
    komunikaty.clear();
    // Saved with nothing edited: the whole row, LF lines and 436.15000000000003 included, must
    // match.
    EXPECT_TRUE(okno->GenerujDruk(2, pdf));
    EXPECT_TRUE(komunikaty.isEmpty()) << komunikaty.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(wiersz(), przed);

    // Typed over, the amount is stored as exactly 436.16.
    okno->FKwotaEdit->setText(QStringLiteral("436,16"));
    EXPECT_TRUE(okno->GenerujDruk(2, pdf));
    EXPECT_EQ(liczba(QStringLiteral("select count(*) from przelewy where kwota = 436.16 and idp = %1").arg(idp)), 1);
}

} // namespace
