// The register commands' work on the data: the orders they prepare (a new
// transfer from the company's side as the ribbon starts it, a tax-office order, a copy), deleting
// several rows in one transaction over a real data file, the list's keys and
// the report's query.
#include "app/FiltrListy.h"
#include "app/OperacjeRejestru.h"
#include "editors/BlankietEdycja.h"
#include "platform/Clock.h"
#include "platform/Text.h"
#include "store/Faktura.h"
#include "tests/support/TestZBaza.h"

#include <sqlite3.h>
#include <gtest/gtest.h>

namespace {

// One parameter row. nazwa names the test instance, domyslnaRola is put into
// kvUstawienia.DomyslnaRola, and gotowka is passed to NowyPrzelew.
struct Rola {
    const char *nazwa;
    int domyslnaRola;
    bool gotowka;
};
// Lets gtest print a failing row by its name rather than as raw bytes.
void PrintTo(const Rola &r, std::ostream *os) { *os << r.nazwa; }

// Fills the global company settings and the two default globals that NowyPrzelew reads. TearDown
// resets and restores them so other suites see the defaults.
class NowyBlankiet : public ::testing::TestWithParam<Rola> {
protected:
    void SetUp() override
    {
        platform::setNow(QDateTime(QDate(2025, 6, 10), QTime(10, 0)));
        // Reset first, so fields left over from an earlier test do not reach the order.
        kvUstawienia = TkvUstawienia();
        kvUstawienia.Nazwa = QStringLiteral("Firma Łoś");
        kvUstawienia.Adres1 = QStringLiteral("ul. Leśna 1");
        kvUstawienia.Adres2 = QStringLiteral("00-001 Warszawa");
        kvUstawienia.NR1 = QStringLiteral("11 2222 3333 4444 5555 6666 7777");
        kvUstawienia.DomyslnaRola = GetParam().domyslnaRola;
        // The real defaults are saved before being replaced, and put back in TearDown.
        tytul = gTytulWplatyDomyslny;
        oplata = gKwotaOplaty;
        gTytulWplatyDomyslny = QStringLiteral("opłata domyślna");
        gKwotaOplaty = QStringLiteral("2,50");
    }
    void TearDown() override
    {
        kvUstawienia = TkvUstawienia();
        gTytulWplatyDomyslny = tytul;
        gKwotaOplaty = oplata;
        platform::setNow(std::nullopt);
    }
    QString tytul, oplata;
};

TEST_P(NowyBlankiet, FirmaPoStronieSwojejRoli)
{
    const _PrzelewDane d = NowyPrzelew(GetParam().gotowka);
    // Role 10 means the company pays: its name, address and NR1 fill the orderer's side. Any other
    // role (0 here) puts them on the recipient's side, and the other side stays empty.
    const bool placi = GetParam().domyslnaRola == 10;
    // The address is Adres1 and Adres2 joined by one space.
    const QString adres = QStringLiteral("ul. Leśna 1 00-001 Warszawa");
    EXPECT_EQ(d.zlec, placi ? QStringLiteral("Firma Łoś") : QString());
    EXPECT_EQ(d.zlec_cd, placi ? adres : QString());
    EXPECT_EQ(d.KontoZleceniodawcy(false), placi ? kvUstawienia.NR1 : QString());
    EXPECT_EQ(d.odbiorca, placi ? QString() : QStringLiteral("Firma Łoś"));
    EXPECT_EQ(d.odbiorca_cd, placi ? QString() : adres);
    EXPECT_EQ(d.KontoOdbiorcy(false), placi ? QString() : kvUstawienia.NR1);
    // gotowka selects the payment kind: 1 for cash, 2 for transfer.
    EXPECT_EQ(d.wplata, GetParam().gotowka ? 1 : 2);
    EXPECT_EQ(d.typ_dok, 1);
    EXPECT_EQ(d.idp, -1);
    EXPECT_EQ(d.waluta, QStringLiteral("PLN"));
    // The default title goes into bnk_tytulem_cd, while bnk_tytulem stays empty.
    EXPECT_EQ(d.bnk_tytulem_cd, QStringLiteral("opłata domyślna"));
    EXPECT_TRUE(d.bnk_tytulem.isEmpty());
    EXPECT_EQ(d.oplata, QStringLiteral("2,50"));
    // The due date and the issue date are both today's day number from the frozen clock.
    EXPECT_EQ(d.termin_platnosci_data, platform::dayNumber(QDate(2025, 6, 10)));
    EXPECT_EQ(d.data_wystawienia, platform::dayNumber(QDate(2025, 6, 10)));
    EXPECT_TRUE(d.obiorca_skrot.isEmpty());
}

// Four rows cover both roles with both payment kinds. The lambda names each instance after nazwa.
INSTANTIATE_TEST_SUITE_P(Tabela, NowyBlankiet,
                         ::testing::Values(Rola{"FirmaPlaciPrzelew", 10, false}, Rola{"FirmaPlaciWplata", 10, true},
                                           Rola{"FirmaOdbieraPrzelew", 0, false}, Rola{"FirmaOdbieraWplata", 0, true}),
                         [](const auto &i) { return std::string(i.param.nazwa); });

// A tax order has typ_dok 3, the tax office as recipient, cash payment, no default title, no
// orderer account and today as due date.
TEST(NowyPodatkowy, UrzadGotowkaTerminDzis)
{
    platform::setNow(QDateTime(QDate(2025, 6, 10), QTime(10, 0)));
    const _PrzelewDane d = NowyPodatkowyDane();
    EXPECT_EQ(d.typ_dok, 3);
    EXPECT_EQ(d.odbiorca, QStringLiteral("Urząd Skarbowy"));
    EXPECT_EQ(d.wplata, 1);
    EXPECT_TRUE(d.bnk_tytulem_cd.isEmpty());
    EXPECT_TRUE(d.zlec_konto.isEmpty());
    EXPECT_EQ(d.termin_platnosci_data, platform::dayNumber(QDate(2025, 6, 10)));
    _PrzelewDane stary = d;
    stary.idp = 42;
    stary.data_wystawienia = 1000;
    stary.kwota = 12.5;
    // PodobnyDane copies an order as a new one. idp becomes -1 and the issue date becomes today,
    // while the amount and the due date are kept.
    const _PrzelewDane kopia = PodobnyDane(stary);
    EXPECT_EQ(kopia.idp, -1);
    EXPECT_EQ(kopia.data_wystawienia, platform::dayNumber(QDate(2025, 6, 10)));
    EXPECT_EQ(kopia.kwota, 12.5);
    EXPECT_EQ(kopia.termin_platnosci_data, d.termin_platnosci_data);
    platform::setNow(std::nullopt);
}

// The condition is placed verbatim after "where " (hence the double spaces). An empty sort gives
// "order by data_wystawienia desc"; a non-empty sort is appended as given.
TEST(ZapytanieRaportu, ListaWJejPorzadku)
{
    // dozap is computed as kwota minus wplata_kwota.
    EXPECT_EQ(ZapytanieRaportu(QStringLiteral("(1=1) "), QString()),
              QStringLiteral("select (kwota-wplata_kwota) as dozap, * from przelewy where  (1=1)  order by data_wystawienia desc"));
    EXPECT_EQ(ZapytanieRaportu(QStringLiteral("(1=1)  and typ_dok = 3"), QStringLiteral(" order by kwota asc")),
              QStringLiteral("select (kwota-wplata_kwota) as dozap, * from przelewy where  (1=1)  and typ_dok = 3 order by kwota asc"));
}

// SetUp stores 1200 rows. typ_dok is i % 3 + 1, so each of the types 1, 2 and 3 gets 400 rows;
// odbiorca is 'O' followed by i, and kwota is i.
class Usuwanie : public testy::TestZBaza {
protected:
    void SetUp() override
    {
        testy::TestZBaza::SetUp();
        dm->Baza.begin();
        // The inserts run inside one begin/commit pair, so the rows are committed together before
        // any test reads them.
        for (int i = 1; i <= 1200; ++i)
            dm->Baza.exec(QStringLiteral("insert into przelewy (typ_dok, wplata, data_wystawienia, odbiorca, kwota, "
                                         "wplata_kwota) values (%1, 2, %2, 'O%3', %3, 0)")
                              .arg(i % 3 + 1)
                              .arg(40000 + i)
                              .arg(i));
        dm->Baza.commit();
    }
    // Reopens the register dataset with the list query for the given condition and no sort.
    void Lista(const QString &warunek)
    {
        // The dataset is closed before its SQL is replaced, then opened again to load the new
        // rows.
        dm->Przelewy.close();
        dm->Przelewy.setSql(ZapytanieListy(warunek, QString()));
        dm->Przelewy.open();
    }
};

TEST_F(Usuwanie, KluczeListyToWierszeListy)
{
    Lista(QStringLiteral("(1=1)  and typ_dok = 2"));
    // The list must be updatable for its rows to be deletable through their keys.
    ASSERT_TRUE(dm->Przelewy.isUpdatable());
    const QVector<qint64> k = KluczeListy(dm->Przelewy);
    // A third of the 1200 rows have typ_dok 2, hence 400 keys.
    ASSERT_EQ(k.size(), 400);
    // Every 97th row (positions 0, 97, 194, 291, 388) shows that the key at position i belongs to
    // the row at position i, so the keys follow the list's order.
    for (int i = 0; i < k.size(); i += 97) {
        dm->Przelewy.moveTo(i);
        EXPECT_EQ(dm->Przelewy[QStringLiteral("idp")].asInteger(), k[i]);
        EXPECT_EQ(dm->Przelewy[QStringLiteral("typ_dok")].asInteger(), 2);
    }
    dm->Przelewy.close();
    // A closed dataset yields no keys at all, not stale ones.
    EXPECT_TRUE(KluczeListy(dm->Przelewy).isEmpty());
}

TEST_F(Usuwanie, WszystkieWJednejTransakcji)
{
    Lista(QStringLiteral("(1=1)  and typ_dok = 1"));
    const _WynikUsuwania w = UsunPrzelewy(dm->Baza, KluczeListy(dm->Przelewy));
    EXPECT_TRUE(w.ok) << w.blad.toStdString();
    // The 400 type-1 rows are deleted and 800 remain.
    EXPECT_EQ(w.usuniete, 400);
    EXPECT_EQ(liczba(QStringLiteral("select count(*) from przelewy")), 800);
    EXPECT_EQ(liczba(QStringLiteral("select count(*) from przelewy where typ_dok = 1")), 0);
}

TEST_F(Usuwanie, BladWPolowieNicNieUsuwa)
{
    // A row the database refuses to delete, in the third part of the keys.
    char *blad = nullptr;
    // The temporary trigger aborts any delete of the row with odbiorca 'O1100', the row inserted
    // for i = 1100.
    ASSERT_EQ(sqlite3_exec(dm->Baza.handle(),
                           "create temp trigger blokada before delete on przelewy when old.odbiorca = 'O1100' "
                           "begin select raise(abort, 'wiersz zablokowany'); end;",
                           nullptr, nullptr, &blad),
              SQLITE_OK)
        << (blad ? blad : "");
    Lista(QStringLiteral("(1=1) "));
    // One refused row rolls back the whole transaction. usuniete is 0, all 1200 rows remain, and
    // blad carries the trigger's message.
    const _WynikUsuwania w = UsunPrzelewy(dm->Baza, KluczeListy(dm->Przelewy));
    EXPECT_FALSE(w.ok);
    EXPECT_EQ(w.usuniete, 0);
    EXPECT_TRUE(w.blad.contains(QStringLiteral("wiersz zablokowany"))) << w.blad.toStdString();
    EXPECT_EQ(liczba(QStringLiteral("select count(*) from przelewy")), 1200);
}

} // namespace
