// The transfer editor's rules without its window: placeholders, the series
// and its due dates, group names and selection, the group build, the checks
// and storing a list of orders in one transaction.
#include "editors/GenerowanieDrukow.h"
#include "platform/Text.h"
#include "tests/platform/DbTestUtil.h"
#include "tests/support/BazaTestowa.h"

#include <gtest/gtest.h>

namespace {

// Builds the editor fields the tests share. Both title lines carry {NR}, {ILOSC} and {TERMIN}. The
// payer's lines are broken by bare \n. The first due date and the edit-time due date differ, so
// each test can tell which date and which line break the code used.
_PolaEdytora Pola()
{
    _PolaEdytora p;
    p.odbiorcaSkrot = QStringLiteral("Wodociągi");
    p.odbiorca = QStringLiteral("Wodociągi Miejskie Sp. z o.o.");
    p.odbiorcaCd = QStringLiteral("ul. Wodna 1 00-001 Łódź");
    p.odbiorcaKonto = QStringLiteral("12 3456 7890 1234 5678 9012 3456");
    p.zlecKonto = QStringLiteral("98765432109876543210987654");
    p.zlecSkrot = QStringLiteral("Kowalski");
    // The lines are split by \n here; the series test expects them in zlec joined by \r\n instead.
    p.zlec = QStringLiteral("Jan Kowalski\nul. Długa 1\n90-001 Łódź");
    p.tytul1 = QStringLiteral("Woda {NR}");
    p.tytul2 = QStringLiteral("Rata {NR}/{ILOSC} do {TERMIN}");
    p.kwota = 120.5;
    p.waluta = QStringLiteral("PLN");
    // The fee is text with a decimal comma; the checks test shows SprawdzPrzelew accepting such a
    // fee.
    p.oplata = QStringLiteral("2,50");
    // pierwszyTermin dates a new series. terminEdycji is the one date used when an existing order
    // is rebuilt, as SeriaEditedOrderIsOneOrderOnItsOwnDate expects.
    p.pierwszyTermin = QDate(2025, 1, 31);
    p.terminEdycji = QDate(2025, 6, 10);
    return p;
}

// Orders keep their due date as a day number. This turns it back into a QDate so that tests
// compare dates, not raw numbers.
QDate Termin(const _PrzelewDane &d) { return platform::dateFromDayNumber(d.termin_platnosci_data); }

// The account 12 3456 7890 1234 5678 9012 3456 with `odstep` between its groups.
QString KontoZOdstepami(const QString &odstep)
{
    // Seven groups of 26 digits in all, the same digits as the editor's payee account, so cases
    // built from it differ only in their separators.
    return QStringList{QStringLiteral("12"),   QStringLiteral("3456"), QStringLiteral("7890"), QStringLiteral("1234"),
                       QStringLiteral("5678"), QStringLiteral("9012"), QStringLiteral("3456")}
        .join(odstep);
}

TEST(GenerowanieDrukow, ZnacznikiEveryOccurrenceInOrderAndNothingElse)
{
    const QDate t(2025, 2, 28);
    // {TERMIN} becomes the zero-padded day, month and year joined by dashes.
    EXPECT_EQ(ZamienZnaczniki(QStringLiteral("Rata {NR}/{ILOSC} do {TERMIN}"), 2, 3, t),
              QStringLiteral("Rata 2/3 do 28-02-2025"));
    // Each occurrence of a token is replaced. Matching is case-sensitive, so {nr} stays as typed.
    EXPECT_EQ(ZamienZnaczniki(QStringLiteral("{NR}{NR} {nr} {ILOSC}"), 7, 12, t), QStringLiteral("77 {nr} 12"));
    // Text without tokens comes back unchanged.
    EXPECT_EQ(ZamienZnaczniki(QStringLiteral("Zwykły tytuł"), 1, 1, t), QStringLiteral("Zwykły tytuł"));
}

TEST(GenerowanieDrukow, CzestotliwoscLeadingNumberClampedTo1To100)
{
    const struct {
        const char *tekst;
        int co;
    } przypadki[] = {{"1", 1}, {"3", 3}, {"0", 1}, {"abc", 1}, {"250", 100}, {"12m", 12}, {" 6", 6}, {"-4", 1},
                     {"99999999999", 100}, {"", 1}};
    // Per the table, the leading digits are taken after any blanks: "12m" gives 12 and " 6" gives
    // 6. No digits, zero or a minus sign give 1. Anything above 100 gives 100, even a number too
    // long for an int.
    for (const auto &p : przypadki)
        EXPECT_EQ(CzestotliwoscZTekstu(QString::fromUtf8(p.tekst)), p.co) << p.tekst;
}

TEST(GenerowanieDrukow, SeriaTwelveMonthlyOrdersFromTheThirtyFirst)
{
    _PolaEdytora p = Pola();
    p.liczbaDrukow = 12;
    _PrzelewDane dane;
    // The builder is expected to keep uwagi on every order but leave zlec_cd empty, so some fields
    // of the base order are carried over and others are replaced.
    dane.uwagi = QStringLiteral("uwaga zachowana");
    dane.zlec_cd = QStringLiteral("dawna linia");
    // A third argument of true builds a new series. False rebuilds one existing order, as the next
    // test shows.
    const auto lista = ZbudujSerie(dane, p, true);
    ASSERT_EQ(lista.size(), 12u);
    // The first due day is 31. In shorter months it is clamped: 28 in February, 30 in April. In
    // May it is back to 31, so each date is counted from the first one, not from the clamped one
    // before it.
    const int dni[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int i = 0; i < 12; ++i) {
        const _PrzelewDane &d = lista[size_t(i)];
        EXPECT_EQ(Termin(d), QDate(2025, i + 1, dni[i])) << i;
        EXPECT_EQ(d.bnk_tytulem, QStringLiteral("Woda %1").arg(i + 1));
        EXPECT_EQ(d.bnk_tytulem_cd, QStringLiteral("Rata %1/12 do %2").arg(i + 1).arg(platform::formatDate(Termin(d))));
        // -1 marks an order not yet stored; the storing test shows a real key replacing it only
        // when the save succeeds.
        EXPECT_EQ(d.idp, -1);
        EXPECT_EQ(d.zlec, QStringLiteral("Jan Kowalski\r\nul. Długa 1\r\n90-001 Łódź"));
        EXPECT_TRUE(d.zlec_cd.isEmpty());
        EXPECT_EQ(d.KontoOdbiorcy(false), p.odbiorcaKonto);
        // Each built order carries wplata 2. The checks test shows that with this value the payer
        // account is validated too.
        EXPECT_EQ(d.wplata, 2);
        EXPECT_EQ(d.uwagi, QStringLiteral("uwaga zachowana"));
        EXPECT_DOUBLE_EQ(d.kwota, 120.5);
    }
    // Every third month: counted from the first date each time, not from the previous one.
    p.liczbaDrukow = 3;
    p.coIleMiesiecy = 3;
    // Step 3 from day 30: three months on is February, clamped to 28. Six months on is May 30, not
    // 28, which proves the offset is added to the first date each time.
    p.pierwszyTermin = QDate(2024, 11, 30);
    const auto kwartaly = ZbudujSerie(dane, p, true);
    EXPECT_EQ(Termin(kwartaly[1]), QDate(2025, 2, 28));
    EXPECT_EQ(Termin(kwartaly[2]), QDate(2025, 5, 30));
}

TEST(GenerowanieDrukow, SeriaEditedOrderIsOneOrderOnItsOwnDate)
{
    _PolaEdytora p = Pola();
    p.liczbaDrukow = 5;
    _PrzelewDane dane;
    // The stored key 41 must survive the rebuild.
    dane.idp = 41;
    // With false, the count of 5 is ignored and one order comes back.
    const auto lista = ZbudujSerie(dane, p, false);
    ASSERT_EQ(lista.size(), 1u);
    EXPECT_EQ(lista[0].idp, 41);
    // The due date comes from terminEdycji, not pierwszyTermin, and the tokens become 1/1.
    EXPECT_EQ(Termin(lista[0]), QDate(2025, 6, 10));
    EXPECT_EQ(lista[0].bnk_tytulem_cd, QStringLiteral("Rata 1/1 do 10-06-2025"));
}

TEST(GenerowanieDrukow, GrupyNamesAndSelection)
{
    const struct {
        const char *tekst;
        QStringList nazwy;
        const char *warunek;
    } przypadki[] = {
        {"serwis", {"serwis"}, " 1=2  or grupa like '%serwis%'"},
        {"a;b", {"a", "b"}, " 1=2  or grupa like '%a%' or grupa like '%b%'"},
        {"a,b", {"a", "b"}, " 1=2  or grupa like '%a%' or grupa like '%b%'"},
        {"internet, serwis", {"internet", "serwis"}, " 1=2  or grupa like '%internet%' or grupa like '%serwis%'"},
        {"a; ;b", {"a", "", "b"}, " 1=2  or grupa like '%a%' or grupa like '%b%'"},
        {";", {"", ""}, " 1=2 "},
        {"a;", {"a", ""}, " 1=2  or grupa like '%a%'"},
        {"\"nowa grupa\";x y", {"nowa grupa", "x", "y"},
         " 1=2  or grupa like '%nowa grupa%' or grupa like '%x%' or grupa like '%y%'"},
        {"O'Brien", {"O'Brien"}, " 1=2  or grupa like '%O''Brien%'"},
    };
    // Per the table, names split on ';', ',' and blanks, and double quotes keep a blank inside one
    // name. Empty names stay in the list but add no condition. The condition opens with " 1=2 " so
    // that every name can be appended with " or ". A single quote in a name is doubled for SQL.
    for (const auto &p : przypadki) {
        const QString t = QString::fromUtf8(p.tekst);
        EXPECT_EQ(NazwyGrup(t), p.nazwy) << p.tekst;
        EXPECT_EQ(ZapytanieGrupy(t), QStringLiteral("select * from SL_KONTRAHENT where ")
                                         + QString::fromUtf8(p.warunek) + QStringLiteral(" order by KONTRAHENT"))
            << p.tekst;
    }
    // An empty text drops the where clause and lists every contractor.
    EXPECT_EQ(ZapytanieGrupy(QString()), QStringLiteral("select * from SL_KONTRAHENT order by KONTRAHENT"));
}

TEST(GenerowanieDrukow, GrupyContractorPaysOrReceives)
{
    _PolaEdytora p = Pola();
    p.liczbaDrukow = 2;
    p.pobierzZDanych = true;
    std::vector<_KontrahentGrupy> k(2);
    // The first contractor has an account, its own title and an amount with four decimals. The
    // second has no account and no title, a zero amount and its own shipping text, so the editor's
    // values must fill its gaps.
    k[0] = {QStringLiteral("Nowak"), QStringLiteral("Anna Nowak"), QStringLiteral("00-950 Gdańsk"),
            QStringLiteral("ul. Źródlana 5"), QStringLiteral("11112222333344445555666677"), QString(),
            QStringLiteral("Abonament"), QString(), 12.3456};
    k[1] = {QStringLiteral("Zięba"), QStringLiteral("Piotr Zięba"), QStringLiteral("30-001 Kraków"),
            QStringLiteral("ul. Lipowa 2"), QString(), QStringLiteral("Skrytka 7\nKraków"), QString(), QString(), 0};
    // Two contractors with two orders each give four orders, grouped contractor by contractor.
    const auto lista = ZbudujDlaGrupy(_PrzelewDane(), p, k);
    ASSERT_EQ(lista.size(), 4u);
    // The contractor's payer lines run name, street, postal line, joined by \r\n; the shipping
    // address repeats them.
    EXPECT_EQ(lista[0].zlec, QStringLiteral("Anna Nowak\r\nul. Źródlana 5\r\n00-950 Gdańsk"));
    EXPECT_EQ(lista[0].adresat, lista[0].zlec);
    EXPECT_EQ(lista[0].zlec_konto, k[0].RACHUNEK);
    EXPECT_EQ(lista[0].zleceniodawca_skrot, QStringLiteral("Nowak"));
    EXPECT_EQ(lista[0].odbiorca, p.odbiorca);
    EXPECT_EQ(lista[0].bnk_tytulem, QStringLiteral("Abonament"));
    EXPECT_EQ(lista[0].bnk_tytulem_cd, QStringLiteral("Rata 1/2 do 31-01-2025"));
    // 12.3456 is expected rounded to two decimals: 12.35.
    EXPECT_DOUBLE_EQ(lista[0].kwota, 12.35);
    EXPECT_EQ(lista[1].bnk_tytulem_cd, QStringLiteral("Rata 2/2 do 28-02-2025"));
    // With no title and a zero amount, the second contractor falls back to the editor's title,
    // tokens replaced, and the editor's 120.5.
    EXPECT_EQ(lista[2].bnk_tytulem, QStringLiteral("Woda 1"));
    EXPECT_DOUBLE_EQ(lista[2].kwota, 120.5);
    // A contractor's own shipping text is kept as typed, with bare \n.
    EXPECT_EQ(lista[2].adresat, QStringLiteral("Skrytka 7\nKraków"));
    for (const auto &d : lista)
        EXPECT_EQ(d.idp, -1);

    // zamienStrony swaps the sides. The contractor becomes the payee, with its address on one
    // line. The editor's payee becomes the payer, and no shipping address is shown.
    p.zamienStrony = true;
    const auto zamienione = ZbudujDlaGrupy(_PrzelewDane(), p, k);
    EXPECT_EQ(zamienione[0].odbiorca, QStringLiteral("Anna Nowak"));
    EXPECT_EQ(zamienione[0].odbiorca_cd, QStringLiteral("ul. Źródlana 5 00-950 Gdańsk"));
    EXPECT_EQ(zamienione[0].KontoOdbiorcy(false), k[0].RACHUNEK);
    EXPECT_EQ(zamienione[0].obiorca_skrot, QStringLiteral("Nowak"));
    EXPECT_EQ(zamienione[0].zlec, QStringLiteral("Wodociągi Miejskie Sp. z o.o.\r\nul. Wodna 1 00-001 Łódź"));
    EXPECT_EQ(zamienione[0].zlec_konto, p.odbiorcaKonto);
    EXPECT_TRUE(zamienione[0].adresat.isEmpty());
    EXPECT_FALSE(zamienione[0].PokazAdresWysylki);
}

TEST(GenerowanieDrukow, SprawdzeniaSeriesMustEndInsideTheCalendar)
{
    _PolaEdytora p = Pola();
    // With the series starting in January of year 9999, 12 monthly orders end in its December and
    // pass. A 13th would fall in the following year, which the check refuses.
    p.pierwszyTermin = QDate(9999, 1, 15);
    p.liczbaDrukow = 12;
    EXPECT_TRUE(SprawdzSerie(p, true).isEmpty());
    p.liczbaDrukow = 13;
    EXPECT_TRUE(SprawdzSerie(p, true).startsWith(QStringLiteral("Termin płatności ostatniego druku serii")));
    p.pierwszyTermin = QDate(2025, 1, 1);
    // 999999 orders spaced 100 months apart run far past that year and must be refused.
    p.liczbaDrukow = 999999;
    p.coIleMiesiecy = 100;
    EXPECT_FALSE(SprawdzSerie(p, true).isEmpty());
    EXPECT_TRUE(SprawdzSerie(p, false).isEmpty()); // an edited order is one order
}

TEST(GenerowanieDrukow, SprawdzeniaAccountsAmountAndLengths)
{
    // Per the cases below, an account passes when it is empty or holds exactly 26 digits. A
    // leading PL or pl may come first, and blanks, tabs, zero-width spaces, word joiners, BOMs and
    // soft hyphens are dropped. Letters or 25 digits fail. The payer account is checked only when
    // wplata is 2.
    const QString dobre = QStringLiteral("12 3456 7890 1234 5678 9012 3456");
    const struct {
        const char *opis;
        std::function<void(_PrzelewDane &)> zmiana;
        const char *poczatek;   // "" = passes
    } przypadki[] = {
        {"dobre", [](_PrzelewDane &) {}, ""},
        {"puste konto", [](_PrzelewDane &d) { d.UstawKontoOdbiorcy(QString()); }, ""},
        {"25 cyfr", [](_PrzelewDane &d) { d.UstawKontoOdbiorcy(QStringLiteral("1234567890123456789012345")); },
         "Numer rachunku odbiorcy"},
        {"litery", [](_PrzelewDane &d) { d.UstawKontoOdbiorcy(QStringLiteral("DE12345678901234567890123456")); },
         "Numer rachunku odbiorcy"},
        {"PL przed 25 cyframi", [](_PrzelewDane &d) { d.UstawKontoOdbiorcy(QStringLiteral("PL1234567890123456789012345")); },
         "Numer rachunku odbiorcy"},
        // As stored by an earlier version or imported: the prefix and blanks are no fault.
        {"zapisane z PL", [](_PrzelewDane &d) { d.UstawKontoOdbiorcy(QStringLiteral("PL12 3456 7890 1234 5678 9012 3456 ")); },
         ""},
        {"zleceniodawca zapisany z pl",
         [](_PrzelewDane &d) { d.wplata = 2; d.zlec_konto = QStringLiteral(" pl12345678901234567890123456"); }, ""},
        {"zleceniodawca przelewu", [](_PrzelewDane &d) { d.wplata = 2; d.zlec_konto = QStringLiteral("12ab"); },
         "Numer rachunku zleceniodawcy"},
        // Pasted from a web page, a PDF or a typeset invoice: other blanks between the groups.
        {"cienkie spacje", [](_PrzelewDane &d) { d.UstawKontoOdbiorcy(KontoZOdstepami(QStringLiteral("\u2009"))); }, ""},
        {"spacje półgeviert i geviert",
         [](_PrzelewDane &d) { d.UstawKontoOdbiorcy(KontoZOdstepami(QStringLiteral("\u2002\u2003"))); }, ""},
        {"tabulatory", [](_PrzelewDane &d) { d.UstawKontoOdbiorcy(KontoZOdstepami(QStringLiteral("\t"))); }, ""},
        {"spacje zerowej szerokości",
         [](_PrzelewDane &d) { d.UstawKontoOdbiorcy(KontoZOdstepami(QStringLiteral("\u200B"))); }, ""},
        {"łączniki wyrazów i znaczniki BOM",
         [](_PrzelewDane &d) { d.UstawKontoOdbiorcy(KontoZOdstepami(QStringLiteral("\u2060\uFEFF"))); }, ""},
        {"miękkie dywizy", [](_PrzelewDane &d) { d.UstawKontoOdbiorcy(KontoZOdstepami(QStringLiteral("\u00AD"))); }, ""},
        {"PL i cienkie spacje",
         [](_PrzelewDane &d) { d.UstawKontoOdbiorcy(QStringLiteral("PL\u2009") + KontoZOdstepami(QStringLiteral("\u2009"))); },
         ""},
        {"zleceniodawca z cienkimi spacjami",
         [](_PrzelewDane &d) { d.wplata = 2; d.zlec_konto = KontoZOdstepami(QStringLiteral("\u2009\u200B")); }, ""},
        {"cienkie spacje i 25 cyfr",
         [](_PrzelewDane &d) { d.UstawKontoOdbiorcy(KontoZOdstepami(QStringLiteral("\u2009")).chopped(1)); },
         "Numer rachunku odbiorcy"},
        {"cienkie spacje i litera", [](_PrzelewDane &d) {
             d.UstawKontoOdbiorcy(KontoZOdstepami(QStringLiteral("\u2009")).replace(QLatin1Char('7'), QLatin1Char('T')));
         }, "Numer rachunku odbiorcy"},
        {"zleceniodawca wpłaty", [](_PrzelewDane &d) { d.wplata = 1; d.zlec_konto = QStringLiteral("12ab"); }, ""},
        {"największa kwota", [](_PrzelewDane &d) { d.kwota = 999999999.99; }, ""},
        {"za duża kwota", [](_PrzelewDane &d) { d.kwota = 1000000000.0; }, "Kwota 1 000 000 000,00 nie zmieści"},
        {"za długi tytuł", [](_PrzelewDane &d) { d.bnk_tytulem = QString(201, QLatin1Char('x')); },
         "Tekst w polu \"Tytułem\" jest za długi"},
        {"bez opłaty", [](_PrzelewDane &d) { d.oplata = QStringLiteral(" "); }, ""},
        {"opłata z przecinkiem", [](_PrzelewDane &d) { d.oplata = QStringLiteral(" 2,50 "); }, ""},
        {"opłata słownie", [](_PrzelewDane &d) { d.oplata = QStringLiteral("dwa zł"); }, "Opłata [dwa zł] nie jest kwotą"},
        {"opłata ujemna", [](_PrzelewDane &d) { d.oplata = QStringLiteral("-1,00"); }, "Opłata [-1,00] nie jest kwotą"},
        // A fee is judged by the amount it is: 12,00 is 12, which the four boxes hold.
        {"opłata 12,00", [](_PrzelewDane &d) { d.oplata = QStringLiteral("12,00"); }, ""},
        {"opłata 99,90", [](_PrzelewDane &d) { d.oplata = QStringLiteral("99,90"); }, ""},
        {"opłata 12,35", [](_PrzelewDane &d) { d.oplata = QStringLiteral("12,35"); }, "Opłata [12,35] nie zmieści"},
        {"opłata w groszach i dalej", [](_PrzelewDane &d) { d.oplata = QStringLiteral("0,125"); },
         "Opłata [0,125] nie zmieści"},
        {"opłata 1e3", [](_PrzelewDane &d) { d.oplata = QStringLiteral("1e3"); }, ""},
        {"opłata 1e4", [](_PrzelewDane &d) { d.oplata = QStringLiteral("1e4"); }, "Opłata [1e4] nie zmieści"},
    };
    // Each case starts from valid payee and payer accounts, applies one change and expects either
    // an empty result or a message with the given start.
    for (const auto &p : przypadki) {
        _PrzelewDane d;
        d.UstawKontoOdbiorcy(dobre);
        d.zlec_konto = dobre;
        p.zmiana(d);
        const QString wynik = SprawdzPrzelew(d);
        // Fee cases: blank passes. A non-negative amount with a comma or an exponent passes when
        // its value fits the four boxes, judged by value: 12,00 as 12, 1e3 as 1000. 12,35, 0,125
        // and 1e4 do not fit.
        if (*p.poczatek)
            EXPECT_TRUE(wynik.startsWith(QString::fromUtf8(p.poczatek))) << p.opis << ": " << wynik.toStdString();
        else
            EXPECT_TRUE(wynik.isEmpty()) << p.opis << ": " << wynik.toStdString();
    }
}

TEST(GenerowanieDrukow, ZapisAllOrNoneInOneTransaction)
{
    testy::BazaTestowa baza;
    ASSERT_TRUE(baza.gotowa());
    // A new series of three orders, each still without a key (idp -1).
    std::vector<_PrzelewDane> lista = ZbudujSerie(_PrzelewDane(), [] {
        _PolaEdytora p = Pola();
        p.liczbaDrukow = 3;
        return p;
    }(), true);
    // The third one cannot be stored: the column takes 250 characters.
    lista[2].adresat = QString(300, QLatin1Char('a'));
    QString blad;
    // The third order fails, so nothing is stored, not even the first two.
    EXPECT_FALSE(ZapiszPrzelewy(*baza.modul, lista, &blad));
    EXPECT_FALSE(blad.isEmpty());
    EXPECT_EQ(baza.liczba(QStringLiteral("select count(*) from przelewy")), 0);
    // Every order keeps idp -1 after the failure, so the same list can be passed again unchanged.
    for (const auto &d : lista)
        EXPECT_EQ(d.idp, -1);

    // A retry after the fix stores each once, with its own key.
    lista[2].adresat.clear();
    // The retry uses the same list. Each order is stored once, and its own key is written back
    // into the list.
    ASSERT_TRUE(ZapiszPrzelewy(*baza.modul, lista, &blad)) << blad.toStdString();
    EXPECT_EQ(baza.liczba(QStringLiteral("select count(*) from przelewy")), 3);
    EXPECT_NE(lista[0].idp, lista[1].idp);
    // The key written back into the list finds the row holding the second order's title.
    EXPECT_EQ(baza.liczba(QStringLiteral("select count(*) from przelewy where idp=%1 and bnk_tytulem='Woda 2'")
                              .arg(lista[1].idp)),
              1);
}

} // namespace
