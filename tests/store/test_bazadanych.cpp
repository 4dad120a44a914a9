/*
 * Tests the data module over an encrypted database file, each test on a fresh copy of the built
 * template in a temporary folder. BazaTest copies the template, resets the global kvUstawienia
 * and, unless connectNow is cleared, opens the copy, so the test starts from an upgraded file.
 * BazaSzablonTest skips that open, so its tests see the template as built and can count the
 * upgrades of the first connection themselves. The tests cover the upgrade and repair run on
 * connect, the order round trip through ZapiszPrzelew and PobierzPrzelew, fee conversion, the
 * settings row, CSV line splitting, the short-name lists, display texts of the register query and
 * how damaged or mismatched files are reported.
 */
#include "platform/Messages.h"
#include "platform/Text.h"
#include "store/BazaDanych.h"
#include "store/Faktura.h"
#include "store/SzablonBazy.h"
#include "tests/platform/DbTestUtil.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::DatabaseError;

namespace {

// Path of the template database produced by the build; every fixture copies it, and the fixture
// stops with a hint when it has not been built.
const QString kTemplate = QStringLiteral(KESTRINO_BUILD_DIR "/tempdb");

// The order table's columns in the order the upgraded schema must list them: 38 names, the last
// two being the short-name columns that the partial-upgrade test expects at positions 36 and 37.
const char *const kKolumnyPrzelewow[] = {
    "idp", "typ_dok", "data_wystawienia", "odbiorca", "odbiorca_cd", "odbiorca_konto", "zlec", "zlec_cd",
    "zlec_konto", "bnk_tytulem", "bnk_tytulem_cd", "zus_typ_rachunku", "zus_nip", "identyfikator_typ",
    "identyfikator_numer", "zus_typ_wplaty", "zus_numer", "zus_deklaracja", "decyzja", "us_okres", "us_formularz",
    "wplata", "waluta", "kwota", "skrocony", "adresat", "id_dotyczy", "uwagi", "zaplacono", "data_wplaty",
    "wplata_kwota", "wplata_data", "wplata_uwagi", "bnk_tytulem_opis", "termin_platnosci_data", "oplata",
    "obiorca_skrot", "zleceniodawca_skrot"};

// Column names of a table in the order the connection reports them, so comparisons against
// kKolumnyPrzelewow also check the column order.
QStringList columnNames(platform::Connection &c, const QString &table)
{
    QStringList l;
    for (const auto &col : c.columns(table))
        l << col.name;
    return l;
}

// A data module connected to a fresh copy of the built template.
class BazaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Nothing else can run without the template, so the fixture fails here with an explicit
        // hint instead of a copy error.
        ASSERT_TRUE(QFile::exists(kTemplate)) << "build the template first";
        // kvUstawienia is global and outlives the test; resetting it keeps one test's settings
        // from showing up in the next one's expectations.
        kvUstawienia = TkvUstawienia();
        path = dir.filePath(QStringLiteral("druki_dane.kes"));
        ASSERT_TRUE(QFile::copy(kTemplate, path));
        // QFile::copy carries the template's permissions over, so the copy is made owner-writable
        // before the upgrade and the tests write to it.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        // Opening here runs the upgrade and the null repair once; tests derived from BazaTest
        // therefore begin with LiczbaAktualizacji already at 1.
        if (connectNow)
            dm.Baza.open(path, DomyslneHasloBazy());
    }
    // Resets the global settings again so values loaded from this test's file do not leak into
    // tests that don't use this fixture.
    void TearDown() override { kvUstawienia = TkvUstawienia(); }

    // Runs a query that returns rows and gives the first column of the current row as an integer.
    // EXPECT rather than ASSERT lets the test continue and report the value it got.
    qint64 scalar(const QString &sql)
    {
        EXPECT_TRUE(dm.WykonajSQL(sql, true)) << sql.toStdString();
        return dm.Zapytanie.field(0).asInteger();
    }

    // Cleared only by BazaSzablonTest, before the base SetUp reads it.
    bool connectNow = true;
    // Removed with its contents when the fixture is destroyed, so every test gets its own copy of
    // the file.
    QTemporaryDir dir;
    QString path;
    TDataModuleFak dm;
};

// Leaves the copy unopened so the test decides when, and with which password, the first connection
// happens.
class BazaSzablonTest : public BazaTest {
protected:
    void SetUp() override
    {
        // Has to be set before the base SetUp, which is where the flag is read.
        connectNow = false;
        BazaTest::SetUp();
    }
};

TEST_F(BazaSzablonTest, BuiltTemplateIsEncryptedInTheOlderState)
{
    // Without a key the plain sqlite3 shell must fail to read the file: a non-zero exit or an
    // error text, and no table names in its output.
    const auto plain = testutil::runCli(QStringLiteral("sqlite3"), kTemplate, QStringLiteral(".tables\n"));
    EXPECT_TRUE(plain.exitCode != 0 || !plain.err.isEmpty());
    EXPECT_FALSE(plain.out.contains(QLatin1String("USTAWIENIA")));
    // With the key the same file lists its tables. The absence of the przelewy table and of the
    // PESEL column shows that the template is stored before the upgrade that the next test runs.
    const auto keyed = testutil::runCli(
        QStringLiteral("sqlcipher"), kTemplate,
        QStringLiteral("PRAGMA key='%1';\n.tables\nselect 'rows=' || count(*) from USTAWIENIA;\n"
                       "select name from pragma_table_info('SL_KONTRAHENT');\n")
            .arg(DomyslneHasloBazy()));
    for (const char *t : {"USTAWIENIA", "SL_KONTRAHENT", "LEKARZE", "DANE_JEDNOSTKI", "sl_szablony"})
        EXPECT_TRUE(keyed.out.contains(QLatin1String(t))) << t << keyed.err.toStdString();
    EXPECT_FALSE(keyed.out.contains(QLatin1String("przelewy")));
    // The template carries exactly one settings row, which the settings tests later update in
    // place.
    EXPECT_TRUE(keyed.out.contains(QLatin1String("rows=1")));
    EXPECT_FALSE(keyed.out.contains(QLatin1String("PESEL")));
}

TEST_F(BazaSzablonTest, FirstConnectUpgradesAndTheSecondChangesNothing)
{
    // The first connection to the not-yet-upgraded copy must run the upgrade exactly once.
    dm.Baza.open(path, DomyslneHasloBazy());
    EXPECT_EQ(dm.LiczbaAktualizacji(), 1);
    QStringList expected;
    for (const char *c : kKolumnyPrzelewow)
        expected << QString::fromLatin1(c);
    EXPECT_EQ(columnNames(dm.Baza, QStringLiteral("przelewy")), expected);
    const QStringList kontrahent = columnNames(dm.Baza, QStringLiteral("SL_KONTRAHENT"));
    // Columns from position 15 onward of SL_KONTRAHENT are the ones added by the upgrade, checked
    // in order.
    EXPECT_EQ(kontrahent.mid(15), (QStringList{"PESEL", "REGON", "GRUPA", "DOM_TYT1", "DOM_TYT2", "DOM_KWOTA"}));
    EXPECT_TRUE(columnNames(dm.Baza, QStringLiteral("USTAWIENIA")).contains(QStringLiteral("DomyslnaRola")));
    // The upgrade also fills NK1 in the settings, and opening loads the settings row into
    // kvUstawienia.
    EXPECT_EQ(kvUstawienia.NK1, QStringLiteral("Multibank"));
    // schema_version changes with every schema change, so an equal value after the second open
    // proves the second open ran no DDL.
    const qint64 version = scalar(QStringLiteral("PRAGMA schema_version"));
    dm.WykonajSQL(QStringLiteral("update USTAWIENIA set Nazwa = 'Firma Żółw'"), false);

    // Cleared so that Nazwa read back below can only come from the row the second open loads.
    kvUstawienia = TkvUstawienia();
    dm.Baza.open(path, DomyslneHasloBazy());
    EXPECT_EQ(dm.LiczbaAktualizacji(), 1);
    EXPECT_EQ(scalar(QStringLiteral("PRAGMA schema_version")), version);
    EXPECT_EQ(kvUstawienia.Nazwa, QStringLiteral("Firma Żółw"));
    // The upgraded file is still readable by the support tool (select, dump).
    dm.Baza.close();
    const auto dump = testutil::runCli(QStringLiteral("sqlcipher"), path,
                                       QStringLiteral("PRAGMA key='%1';\nselect Nazwa from USTAWIENIA;\n.dump przelewy\n")
                                           .arg(DomyslneHasloBazy()));
    EXPECT_TRUE(dump.out.contains(QStringLiteral("Firma Żółw"))) << dump.err.toStdString();
    EXPECT_TRUE(dump.out.contains(QLatin1String("zleceniodawca_skrot")));
}

TEST_F(BazaSzablonTest, FileLackingTheLastColumnsIsUpgradedAndRepaired)
{
    // A file of an older version: everything but the short-name columns.
    platform::Connection c;
    c.open(path, DomyslneHasloBazy());
    const QStringList upgrade = TDataModuleFak::InstrukcjeAktualizacji();
    // Applies only the first nine upgrade statements, leaving the file as an older version left
    // it; per the comment above, what is missing are the short-name columns.
    for (int i = 0; i < 9; ++i)
        c.exec(upgrade.at(i));
    c.exec(QStringLiteral("insert into przelewy (typ_dok, kwota) values (1, 12.5)"));
    // One row with wplata_kwota NULL and one with 1, so the repair's effect can be told apart from
    // rows that already had a paid amount.
    c.exec(QStringLiteral("insert into przelewy (typ_dok, kwota, wplata_kwota) values (1, 3, 1)"));
    c.close();

    dm.Baza.open(path, DomyslneHasloBazy());
    // One upgrade run completes the half-upgraded file, not a second full one.
    EXPECT_EQ(dm.LiczbaAktualizacji(), 1);
    const QStringList cols = columnNames(dm.Baza, QStringLiteral("przelewy"));
    EXPECT_EQ(cols.size(), 38);
    EXPECT_EQ(cols.mid(36), (QStringList{"obiorca_skrot", "zleceniodawca_skrot"}));
    // No NULL paid amounts remain; a sum of 1 shows the NULL became 0 while the stored 1 was kept.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from przelewy where wplata_kwota is null")), 0);
    EXPECT_EQ(scalar(QStringLiteral("select sum(wplata_kwota) from przelewy")), 1);
}

TEST_F(BazaSzablonTest, MissingTableFailsTheConnectionWithItsName)
{
    platform::Connection c;
    c.open(path, DomyslneHasloBazy());
    // Dropping the settings table makes the file structurally wrong while the key still matches.
    c.exec(QStringLiteral("drop table USTAWIENIA"));
    c.close();
    try {
        dm.Baza.open(path, DomyslneHasloBazy());
        FAIL() << "connected to a file without USTAWIENIA";
    } catch (const DatabaseError &e) {
        // The error is of the Schema kind and names the missing table in brackets.
        EXPECT_EQ(e.kind(), DatabaseError::Kind::Schema);
        EXPECT_TRUE(e.message().contains(QLatin1String("[USTAWIENIA]"))) << e.message().toStdString();
    }
    // A failed schema check must leave the connection closed, not half open.
    EXPECT_FALSE(dm.Baza.isOpen());
}

TEST_F(BazaSzablonTest, WrongPasswordIsReported)
{
    try {
        // A key that does not match the file must be reported as WrongKey, distinct from a damaged
        // or incomplete file.
        dm.Baza.open(path, QStringLiteral("zle haslo"));
        FAIL();
    } catch (const DatabaseError &e) {
        EXPECT_EQ(e.kind(), DatabaseError::Kind::WrongKey);
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Hasło bazy danych nie pasuje do pliku")));
    }
}

TEST_F(BazaTest, CompleteFileGetsOnlyTheNullRepair)
{
    // The second row already has a paid amount; only the first one may be changed by the repair.
    dm.WykonajSQL(QStringLiteral("insert into przelewy (typ_dok, kwota) values (1, 10)"), false);
    dm.WykonajSQL(QStringLiteral("insert into przelewy (typ_dok, kwota, wplata_kwota) values (1, 10, 4)"), false);
    const qint64 version = scalar(QStringLiteral("PRAGMA schema_version"));
    // Reopening a complete file runs only the null repair, which is not counted as an upgrade and
    // does not change the schema version.
    dm.Baza.open(path, DomyslneHasloBazy());
    EXPECT_EQ(dm.LiczbaAktualizacji(), 1);  // only the first connection to the template copy
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from przelewy where wplata_kwota = 0")), 1);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from przelewy where wplata_kwota = 4")), 1);
    EXPECT_EQ(scalar(QStringLiteral("PRAGMA schema_version")), version);
}

// An order whose every field holds a non-default value, with quotes, apostrophes, CR LF,
// semicolons and braces in the texts, so that a lost field or broken quoting shows up in the round
// trip.
_PrzelewDane pelnyPrzelew()
{
    _PrzelewDane p;
    p.typ_dok = 3;
    p.data_wystawienia = platform::dayNumber(QDateTime(QDate(2024, 6, 1), QTime(18, 0)));
    // Zero here stays zero through the round trip; the update step later gives this field a real
    // value.
    p.termin_platnosci_data = 0;
    p.zus_typ_rachunku = 7;
    p.zus_nip = QStringLiteral("123-456-32-18");
    p.identyfikator_typ = QStringLiteral("P - PESEL");
    p.identyfikator_numer = QStringLiteral("80010112345");
    p.zus_typ_wplaty = QStringLiteral("M");
    p.zus_numer = QStringLiteral("06");
    p.zus_deklaracja = QStringLiteral("VAT-7");
    p.decyzja = QStringLiteral("D/1'2");
    p.us_okres = QStringLiteral("24M06");
    p.us_formularz = QStringLiteral("VAT-7");
    p.obiorca_skrot = QStringLiteral("Urząd Skarbowy");
    p.odbiorca = QStringLiteral("Urząd Skarbowy w Łodzi");
    p.odbiorca_cd = QStringLiteral("ul. Żeromskiego 1");
    // Account numbers are set through setters rather than directly; the comparison later reads
    // odbiorca_konto and zlec_konto back.
    p.UstawKontoOdbiorcy(QStringLiteral("12 3456 7890 1234 5678 9012 3456"));
    p.zleceniodawca_skrot = QStringLiteral("O'Brien");
    p.zlec = QStringLiteral("Zażółć 'gęślą'\r\njaźń");
    p.zlec_cd = QStringLiteral("ćma");
    p.UstawKontoZleceniodawcy(QStringLiteral("98765432109876543210987654"));
    p.bnk_tytulem = QStringLiteral("Faktura {NR}");
    p.bnk_tytulem_cd = QStringLiteral("za czerwiec");
    p.bnk_tytulem_opis = QStringLiteral("opis; \"cytat\"");
    p.kwota = 1234.56;
    p.oplata = QStringLiteral("2,50");
    p.waluta = QStringLiteral("EUR");
    p.skrocony = 1;
    p.uwagi = QStringLiteral("uwagi");
    p.zaplacono = 1;
    p.data_wplaty = platform::dayNumber(QDate(2024, 6, 3));
    p.adresat = QStringLiteral("Jan Kowalski\nul. Długa 5");
    p.wplata = 2;
    p.id_dotyczy = 17;
    return p;
}

// Compares the fields stored in the przelewy table, with doubles compared with tolerance. The two
// display flags are checked only on the loaded copy, which must have both cleared.
void expectSameOrder(const _PrzelewDane &a, const _PrzelewDane &b)
{
    EXPECT_EQ(a.idp, b.idp);
    EXPECT_EQ(a.typ_dok, b.typ_dok);
    EXPECT_DOUBLE_EQ(a.data_wystawienia, b.data_wystawienia);
    EXPECT_DOUBLE_EQ(a.termin_platnosci_data, b.termin_platnosci_data);
    EXPECT_EQ(a.zus_typ_rachunku, b.zus_typ_rachunku);
    // Pointers to members let one loop compare all the QString fields.
    for (auto m : {&_PrzelewDane::zus_nip, &_PrzelewDane::identyfikator_typ, &_PrzelewDane::identyfikator_numer,
                   &_PrzelewDane::zus_typ_wplaty, &_PrzelewDane::zus_numer, &_PrzelewDane::zus_deklaracja,
                   &_PrzelewDane::decyzja, &_PrzelewDane::us_okres, &_PrzelewDane::us_formularz,
                   &_PrzelewDane::obiorca_skrot, &_PrzelewDane::odbiorca, &_PrzelewDane::odbiorca_cd,
                   &_PrzelewDane::odbiorca_konto, &_PrzelewDane::zlec_konto, &_PrzelewDane::zleceniodawca_skrot,
                   &_PrzelewDane::zlec, &_PrzelewDane::zlec_cd, &_PrzelewDane::bnk_tytulem,
                   &_PrzelewDane::bnk_tytulem_cd, &_PrzelewDane::bnk_tytulem_opis, &_PrzelewDane::oplata,
                   &_PrzelewDane::waluta, &_PrzelewDane::uwagi, &_PrzelewDane::adresat})
        EXPECT_EQ(a.*m, b.*m);
    EXPECT_DOUBLE_EQ(a.kwota, b.kwota);
    EXPECT_EQ(a.skrocony, b.skrocony);
    EXPECT_EQ(a.zaplacono, b.zaplacono);
    EXPECT_DOUBLE_EQ(a.data_wplaty, b.data_wplaty);
    EXPECT_EQ(a.wplata, b.wplata);
    EXPECT_EQ(a.id_dotyczy, b.id_dotyczy);
    EXPECT_FALSE(b.PokazDateW);
    EXPECT_FALSE(b.PokazAdresWysylki);
}

TEST_F(BazaTest, OrderRoundTripInsertThenUpdate)
{
    _PrzelewDane p = pelnyPrzelew();
    // A successful save returns 1 and gives the new row its idp in place.
    ASSERT_EQ(dm.ZapiszPrzelew(&p), 1);
    ASSERT_GT(p.idp, 0);
    // An insert writes 0, not NULL, as the paid amount.
    EXPECT_EQ(scalar(QStringLiteral("select wplata_kwota from przelewy where idp=%1").arg(p.idp)), 0);
    auto loaded = dm.PobierzPrzelew(p.idp);
    ASSERT_TRUE(loaded);
    expectSameOrder(p, *loaded);

    // A settlement happens in between; an update of the order keeps it.
    dm.WykonajSQL(QStringLiteral("update przelewy set wplata_kwota = 5, wplata_uwagi = 'x' where idp=%1").arg(p.idp), false);
    // A negative amount, an empty recipient and an empty fee are the edge values the update must
    // store.
    loaded->kwota = -5;
    loaded->odbiorca.clear();
    loaded->oplata.clear();
    loaded->termin_platnosci_data = platform::dayNumber(QDate(2024, 6, 15));
    const int idp = loaded->idp;
    ASSERT_EQ(dm.ZapiszPrzelew(loaded.get()), 1);
    // An order with an idp is updated in place: the idp stays the same and the table still holds
    // one row.
    EXPECT_EQ(loaded->idp, idp);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from przelewy")), 1);
    // The paid amount of 5 written between the load and the save survives, so the order's update
    // leaves wplata_kwota as it found it.
    EXPECT_EQ(scalar(QStringLiteral("select wplata_kwota from przelewy")), 5);
    // Empty texts are stored differently: the empty fee becomes NULL, the empty recipient an empty
    // string.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from przelewy where oplata is null and odbiorca = ''")), 1);
    auto again = dm.PobierzPrzelew(idp);
    ASSERT_TRUE(again);
    expectSameOrder(*loaded, *again);

    // Loading an idp that has no row gives an empty result rather than an exception.
    EXPECT_FALSE(dm.PobierzPrzelew(idp + 1));
    dm.WykonajSQL(QStringLiteral("delete from przelewy where idp=%1").arg(idp), false);
    // Saving an order whose row was deleted returns -10 and does not insert it again.
    EXPECT_EQ(dm.ZapiszPrzelew(again.get()), -10);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from przelewy")), 0);
}

TEST_F(BazaTest, NullColumnsLoadAsEmptyAndZero)
{
    // A row where every column but the key is NULL or a default.
    dm.WykonajSQL(QStringLiteral("insert into przelewy (typ_dok) values (NULL)"), false);
    const int idp = static_cast<int>(scalar(QStringLiteral("select max(idp) from przelewy")));
    auto p = dm.PobierzPrzelew(idp);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->typ_dok, 0);
    EXPECT_EQ(p->wplata, 0);
    EXPECT_EQ(p->id_dotyczy, 0);
    EXPECT_EQ(p->data_wystawienia, 0);
    EXPECT_TRUE(p->odbiorca.isEmpty());
    EXPECT_TRUE(p->oplata.isEmpty());
    // Unlike the other numbers, an unset account type is expected to load as 1 rather than 0.
    EXPECT_EQ(p->zus_typ_rachunku, 1);
    dm.WykonajSQL(QStringLiteral("update przelewy set zus_typ_rachunku = 'abc'"), false);
    // Text that is not a number in an integer column makes loading throw instead of reading it as
    // 0.
    EXPECT_THROW(dm.PobierzPrzelew(idp), DatabaseError);
}

// One fee conversion: the text given to ZapiszPrzelew, whether the column is then NULL, the number
// stored and the text PobierzPrzelew returns.
struct FeeCase {
    const char *stored;
    bool isNull;
    double value;
    const char *loaded;
};

// Lets gtest print the stored text in the names and failures of the parameterised tests.
void PrintTo(const FeeCase &c, std::ostream *os) { *os << '"' << c.stored << '"'; }

class FeeTable : public BazaTest, public ::testing::WithParamInterface<FeeCase> {};

TEST_P(FeeTable, ConvertsOnStoreAndLoad)
{
    _PrzelewDane p;
    p.oplata = QString::fromUtf8(GetParam().stored);
    ASSERT_EQ(dm.ZapiszPrzelew(&p), 1);
    ASSERT_TRUE(dm.WykonajSQL(QStringLiteral("select oplata from przelewy where idp=%1").arg(p.idp), true));
    // The fee is read from the column itself, independent of the loader's conversion.
    EXPECT_EQ(dm.Zapytanie[QStringLiteral("oplata")].isNull(), GetParam().isNull);
    EXPECT_DOUBLE_EQ(dm.Zapytanie[QStringLiteral("oplata")].asFloat(), GetParam().value);
    EXPECT_EQ(dm.PobierzPrzelew(p.idp)->oplata, QString::fromUtf8(GetParam().loaded));
}

// Examples: " 7,5 " is trimmed and stored as 7.5, then loaded as "7,50"; "12,00" is stored as 12
// and loaded as "12"; "abc" is stored as 0, not NULL, and loads as "0"; only the empty text is
// stored as NULL; and "1 234,50" loses its digit-group space to become 1234.5.
INSTANTIATE_TEST_SUITE_P(Cases, FeeTable,
                         ::testing::Values(FeeCase{"", true, 0, ""}, FeeCase{"5", false, 5, "5"},
                                           FeeCase{"abc", false, 0, "0"}, FeeCase{" 7,5 ", false, 7.5, "7,50"},
                                           FeeCase{"12", false, 12, "12"}, FeeCase{"12,00", false, 12, "12"},
                                           FeeCase{"12,5", false, 12.5, "12,5"}, FeeCase{"0,5", false, 0.5, "0,50"},
                                           FeeCase{"1 234,50", false, 1234.5, "1234,5"},
                                           FeeCase{"12345,67", false, 12345.67, "12345,67"},
                                           FeeCase{"-2,25", false, -2.25, "-2,25"}));

// A fee written straight into the column as SQL, and the text the loader must make of it.
struct FeeLoadCase {
    const char *column;  // the value as SQL
    const char *loaded;
};

void PrintTo(const FeeLoadCase &c, std::ostream *os) { *os << c.column; }

class FeeLoadTable : public BazaTest, public ::testing::WithParamInterface<FeeLoadCase> {};

// Rounded once: to 8 significant digits, but never finer than the grosze;
// then the shortest text of that amount.
TEST_P(FeeLoadTable, RoundsOnceToTheTextOfTheOrder)
{
    // The value goes into the SQL unquoted, so each case reaches the column as a real number.
    ASSERT_TRUE(dm.WykonajSQL(QStringLiteral("insert into przelewy (oplata) values (%1)").arg(QString::fromUtf8(GetParam().column)),
                              false));
    auto p = dm.PobierzPrzelew(static_cast<int>(scalar(QStringLiteral("select max(idp) from przelewy"))));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->oplata, QString::fromUtf8(GetParam().loaded));
}

// Worked cases: 12.345 rounds to the grosze and becomes "12,35"; 9.999 becomes 10 and prints as
// "10"; 123456789.12 has more than 8 significant digits, so it rounds to 123456790; both values
// just under half a grosz and 1e-320 load as "0".
INSTANTIATE_TEST_SUITE_P(Cases, FeeLoadTable,
                         ::testing::Values(FeeLoadCase{"0.004999999999", "0"}, FeeLoadCase{"1e-320", "0"},
                                           FeeLoadCase{"-0.004999999999", "0"}, FeeLoadCase{"12.345", "12,35"},
                                           FeeLoadCase{"9.999", "10"}, FeeLoadCase{"1234", "1234"},
                                           FeeLoadCase{"123456789.12", "123456790"},
                                           FeeLoadCase{"-98765432.1", "-98765432"}));

TEST_F(BazaTest, OverlongTextIsRefusedAndNothingStored)
{
    _PrzelewDane p;
    // 101 characters, one more than the column length the test expects to be refused.
    p.zus_nip = QString(101, QLatin1Char('9'));
    try {
        dm.ZapiszPrzelew(&p);
        FAIL();
    } catch (const DatabaseError &e) {
        // The error is of the TooLong kind and names the offending column in brackets.
        EXPECT_EQ(e.kind(), DatabaseError::Kind::TooLong);
        EXPECT_TRUE(e.message().contains(QLatin1String("[zus_nip]")));
    }
    // idp stays -1 and no row is written, so the insert is refused as a whole.
    EXPECT_EQ(p.idp, -1);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from przelewy")), 0);
}

TEST_F(BazaTest, SettingsRowIsNormalisedOnLoad)
{
    // Out-of-range flags, NULLs and a name with doubled apostrophes, all of which loading has to
    // normalise or read literally.
    dm.WykonajSQL(QStringLiteral("update USTAWIENIA set SumujPodatek = 0, TypWyliczenia = 3, STOPKA_ALIGN = 0,"
                                 " STOPKA_LOGO_ALIGN = 0, SYMBOL_WALUTY = 5, DomyslnaRola = NULL, NK2 = NULL,"
                                 " Nazwa = 'Firma ''Ąę'''"),
                  false);
    // NIPFirmy is set before loading and expected unchanged afterwards, so loading leaves this
    // value alone.
    kvUstawienia.NIPFirmy = QStringLiteral("111");
    EXPECT_EQ(dm.WczytajUstawienia(), 1);
    // Normalised on load: SumujPodatek 0 becomes 1, TypWyliczenia 3 becomes 1, STOPKA_ALIGN 0
    // becomes 2, STOPKA_LOGO_ALIGN 0 becomes 1, and SYMBOL_WALUTY 5 becomes false.
    EXPECT_EQ(kvUstawienia.SumujPodatek, 1);
    EXPECT_EQ(kvUstawienia.TypWyliczenia, 1);
    EXPECT_EQ(kvUstawienia.STOPKA_ALIGN, 2);
    EXPECT_EQ(kvUstawienia.STOPKA_LOGO_ALIGN, 1);
    EXPECT_FALSE(kvUstawienia.SYMBOL_WALUTY);
    EXPECT_EQ(kvUstawienia.DomyslnaRola, 0);
    EXPECT_TRUE(kvUstawienia.NK2.isEmpty());
    EXPECT_EQ(kvUstawienia.Nazwa, QStringLiteral("Firma 'Ąę'"));
    EXPECT_EQ(kvUstawienia.NIPFirmy, QStringLiteral("111"));

    kvUstawienia.DomyslnaRola = 10;
    // Saving writes the normalised values back: SYMBOL_WALUTY as 0, the changed role as 10, and
    // still a single row.
    EXPECT_EQ(dm.ZapiszUstawienia(), 1);
    EXPECT_EQ(scalar(QStringLiteral("select SYMBOL_WALUTY from USTAWIENIA")), 0);
    EXPECT_EQ(scalar(QStringLiteral("select DomyslnaRola from USTAWIENIA")), 10);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from USTAWIENIA")), 1);
}

// The company row as an earlier version left it (columns never written hold
// none), read and written back with nothing changed: no column changes. A
// changed value is written alone.
TEST_F(BazaTest, SettingsWrittenBackUnchangedLeaveTheRowAsStored)
{
    ASSERT_TRUE(dm.WykonajSQL(QStringLiteral("update USTAWIENIA set DomyslnaRola = NULL, NK2 = NULL, "
                                             "MiejsceWystawienia = NULL, NR1 = 'PL27 1140 2004 0000 3002 0000 0000'"),
                              false));
    // Writes the whole row as name=value lines, with NULL shown as "(null)", so a NULL turning
    // into an empty text or 0 also shows as a change.
    auto wiersz = [this] {
        EXPECT_TRUE(dm.WykonajSQL(QStringLiteral("select * from USTAWIENIA"), true));
        QStringList l;
        for (int i = 0; i < dm.Zapytanie.fieldCount(); ++i) {
            const QVariant v = dm.Zapytanie.field(i).value();
            l << dm.Zapytanie.field(i).name() + QLatin1Char('=') + (v.isNull() ? QStringLiteral("(null)") : v.toString());
        }
        return l.join(QLatin1Char('\n'));
    };
    const QString przed = wiersz();
    ASSERT_EQ(dm.WczytajUstawienia(), 1);
    EXPECT_EQ(dm.ZapiszUstawienia(), 1);
    EXPECT_EQ(wiersz(), przed);
    kvUstawienia.NK3 = QStringLiteral("Bank Trzeci");
    EXPECT_EQ(dm.ZapiszUstawienia(), 1);
    QString po = przed;
    // Only NK3 may differ; the row before the save must hold NK3 as an empty text, for the
    // replacement to match.
    po.replace(QStringLiteral("NK3=\n"), QStringLiteral("NK3=Bank Trzeci\n"));
    EXPECT_EQ(wiersz(), po);
}

TEST_F(BazaTest, MissingSettingsRowKeepsValuesAndIsWrittenBack)
{
    dm.WykonajSQL(QStringLiteral("delete from USTAWIENIA"), false);
    kvUstawienia.Nazwa = QStringLiteral("Moja firma");
    // Without a row, loading returns 0 and keeps what kvUstawienia already held.
    EXPECT_EQ(dm.WczytajUstawienia(), 0);
    EXPECT_EQ(kvUstawienia.Nazwa, QStringLiteral("Moja firma"));
    // Saving with no row present inserts one, and a later load reads the name back from it.
    EXPECT_EQ(dm.ZapiszUstawienia(), 1);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from USTAWIENIA")), 1);
    kvUstawienia = TkvUstawienia();
    EXPECT_EQ(dm.WczytajUstawienia(), 1);
    EXPECT_EQ(kvUstawienia.Nazwa, QStringLiteral("Moja firma"));
}

TEST_F(BazaTest, SettingsRowMissingAColumnRaises)
{
    dm.WykonajSQL(QStringLiteral("create table USTAWIENIA2 (Nazwa memo)"), false);
    // The row is read whole before kvUstawienia changes.
    kvUstawienia.Nazwa = QStringLiteral("bez zmian");
    // The settings table is replaced by one with a single column, so both loading and saving meet
    // a row that lacks the expected columns.
    dm.Baza.exec(QStringLiteral("drop table USTAWIENIA"));
    dm.Baza.exec(QStringLiteral("alter table USTAWIENIA2 rename to USTAWIENIA"));
    dm.WykonajSQL(QStringLiteral("insert into USTAWIENIA values ('x')"), false);
    EXPECT_THROW(dm.WczytajUstawienia(), DatabaseError);
    EXPECT_EQ(kvUstawienia.Nazwa, QStringLiteral("bez zmian"));
    // Saving against the same one-column table fails too, rather than writing part of the
    // settings.
    EXPECT_THROW(dm.ZapiszUstawienia(), DatabaseError);
}

struct SplitCase {
    const char *line;
    std::vector<const char *> fields;
};

void PrintTo(const SplitCase &c, std::ostream *os) { *os << '"' << c.line << '"'; }

// No fixture: PodzielTekst needs no open database, so a plain TDataModuleFak is used.
class PodzielTekstTable : public ::testing::TestWithParam<SplitCase> {};

TEST_P(PodzielTekstTable, SplitsLikeTheCsvReader)
{
    TDataModuleFak dm;
    // The list starts with a value that none of the expected results contain, which proves the
    // call replaces the list instead of appending to it.
    QStringList pola{QStringLiteral("stare")};
    dm.PodzielTekst(QString::fromUtf8(GetParam().line), QLatin1Char(';'), pola);
    QStringList expected;
    for (const char *f : GetParam().fields)
        expected << QString::fromUtf8(f);
    EXPECT_EQ(pola, expected);
}

// Cases: quotes keep a separator inside a field and a doubled quote yields one quote; a stray
// quote in an unquoted field is dropped ("ab\"c" gives "abc"); a trailing separator adds an empty
// field; an empty line gives one empty field; and spaces and tabs around fields are trimmed.
INSTANTIATE_TEST_SUITE_P(
    Cases, PodzielTekstTable,
    ::testing::Values(SplitCase{"a;b;c", {"a", "b", "c"}}, SplitCase{"\"a;b\";c", {"a;b", "c"}},
                      SplitCase{"\"a\"\"b\";c", {"a\"b", "c"}}, SplitCase{"ab\"c;d", {"abc", "d"}},
                      SplitCase{"a;;b", {"a", "", "b"}}, SplitCase{"a;", {"a", ""}}, SplitCase{"", {""}},
                      SplitCase{"  x;y \t", {"x", "y"}}, SplitCase{"\"\";x", {"", "x"}},
                      SplitCase{"\"ab\"cd", {"abcd"}}, SplitCase{"Łódź;\"ul. Długa; 5\"", {"Łódź", "ul. Długa; 5"}}));

TEST_F(BazaTest, ShortNamesAreDistinctSortedWithAnEmptyFirst)
{
    QStringList lista;
    // On an empty table the list holds only the empty entry that the third argument asks for.
    dm.WczytajSkroty(false, lista, true);
    EXPECT_EQ(lista, QStringList{QString()});
    // "Lis" and "lis" differ only in case, and both "" and a NULL are added, to check that
    // duplicates and empty names are dropped.
    for (const char *s : {"Mak", "Łoś", "Lis", "", "lis", "Ąbc"}) {
        _PrzelewDane p;
        p.obiorca_skrot = QString::fromUtf8(s);
        p.zleceniodawca_skrot = QStringLiteral("Płatnik");
        dm.ZapiszPrzelew(&p);
    }
    dm.WykonajSQL(QStringLiteral("insert into przelewy (obiorca_skrot) values (NULL)"), false);
    // The list is given a value first, to show that the call replaces it.
    lista = QStringList{QStringLiteral("zostaje")};
    dm.WczytajSkroty(false, lista, true);
    // One empty entry plus four names: the two spellings of lis count as one and the empty or NULL
    // names add nothing.
    ASSERT_EQ(lista.size(), 5);
    EXPECT_EQ(lista.at(0), QString());
    // Compared in lower case since which spelling of lis is kept is not pinned down; the order
    // puts ą after a and ł after l.
    EXPECT_EQ(lista.mid(1).join(QLatin1Char(',')).toLower(), QStringLiteral("ąbc,lis,łoś,mak"));
    // With the other flags the list has seven entries and ends with the name stored in
    // zleceniodawca_skrot; the test pins only the count, the first entry and the last.
    dm.WczytajSkroty(true, lista, false);
    EXPECT_EQ(lista.size(), 7);
    EXPECT_EQ(lista.at(0), QString());
    EXPECT_EQ(lista.at(6), QStringLiteral("Płatnik"));
    // A failed query leaves only the empty entry.
    dm.Baza.exec(QStringLiteral("drop table przelewy"));
    dm.WczytajSkroty(true, lista, true);
    EXPECT_EQ(lista, QStringList{QString()});
}

TEST(PytanieTakNie, AsksUwagaWithTheDefaultOfTheFlag)
{
    TDataModuleFak dm;
    // Flag 1 must make No the default button, while flags 0 and 2 keep Yes.
    for (int flag : {0, 1, 2}) {
        for (platform::Button answer : {platform::Button::Yes, platform::Button::No, platform::Button::Cancel}) {
            int asked = 0;
            // setAnswerer returns the previous answerer, which is restored after each case so
            // later tests get the usual one.
            const auto previous = platform::setAnswerer([&](const platform::Message &m) {
                ++asked;
                EXPECT_EQ(m.title, QStringLiteral("Uwaga"));
                EXPECT_EQ(m.text, QStringLiteral("Czy usunąć?"));
                EXPECT_EQ(m.buttons, (QList<platform::Button>{platform::Button::Yes, platform::Button::No,
                                                              platform::Button::Cancel}));
                EXPECT_EQ(m.defaultButton, flag == 1 ? platform::Button::No : platform::Button::Yes);
                return answer;
            });
            // Only Yes counts as true; No and Cancel both return false.
            EXPECT_EQ(dm.PytanieTakNie(QStringLiteral("Czy usunąć?"), flag), answer == platform::Button::Yes);
            platform::setAnswerer(previous);
            EXPECT_EQ(asked, 1);
        }
    }
}

TEST_F(BazaTest, RegisterDisplayTextsAndAmountDue)
{
    // Four orders, each covering a different edge: a NULL paid amount, a partial payment, a
    // negative amount and an unknown document type; wplacono, termin, zlec and skrot are given as
    // SQL literals.
    const struct {
        int typ, wplata;
        double kwota;
        const char *wplacono, *termin, *zlec, *skrot;
    } rows[] = {
        {1, 1, 1234.5, "NULL", "0", "'a\r\nb\rc\nd '", "'Łoś'"},
        {2, 2, 10, "2.5", "2", "'x'", "'Lis'"},
        {3, 1, -1, "0", "45444", "NULL", "'Mak'"},
        {7, 0, 0, "0", "45444.5", "''", "'ąbc'"},
    };
    for (const auto &r : rows)
        ASSERT_TRUE(dm.WykonajSQL(QStringLiteral("insert into przelewy (typ_dok, wplata, kwota, wplata_kwota,"
                                                 " termin_platnosci_data, zlec, obiorca_skrot) values (%1, %2, %3, %4, %5, %6, %7)")
                                      .arg(r.typ)
                                      .arg(r.wplata)
                                      .arg(r.kwota)
                                      .arg(QString::fromUtf8(r.wplacono), QString::fromUtf8(r.termin),
                                           QString::fromUtf8(r.zlec), QString::fromUtf8(r.skrot)),
                                  false));
    auto &q = dm.Przelewy;
    // The same query shape the register uses, with the computed amount due as column 1 and the
    // filter appended after (1=1).
    q.setSql(QStringLiteral("select (kwota-wplata_kwota) as dozap, * from przelewy where (1=1)  order by idp asc"));
    q.open();
    ASSERT_EQ(q.recordCount(), 4);
    // 39 = the computed dozap column plus the 38 columns of przelewy.
    EXPECT_EQ(q.fieldCount(), 39);
    auto text = [&q](const char *f) { return q[QString::fromLatin1(f)].displayText(); };
    EXPECT_EQ(text("typ_dok"), QStringLiteral("Przelew/Wpłata"));
    EXPECT_EQ(text("wplata"), QStringLiteral("Tak"));
    EXPECT_EQ(text("kwota"), QStringLiteral("1 234,50"));
    EXPECT_EQ(text("wplata_kwota"), QStringLiteral("0,00"));
    EXPECT_EQ(text("zlec"), QStringLiteral("a b c d"));
    // A zero due date is shown as empty text.
    EXPECT_EQ(text("termin_platnosci_data"), QString());
    EXPECT_EQ(text("DoZaplaty"), QStringLiteral("1 234,50"));  // NULL paid counts as 0
    q.next();
    EXPECT_EQ(text("typ_dok"), QStringLiteral("ZUS"));
    EXPECT_EQ(text("wplata"), QString());
    EXPECT_EQ(text("termin_platnosci_data"), QString());
    // 10 minus the 2.5 paid gives 7,50.
    EXPECT_EQ(text("DoZaplaty"), QStringLiteral("7,50"));
    q.next();
    EXPECT_EQ(text("typ_dok"), QStringLiteral("Podatkowy"));
    EXPECT_EQ(text("kwota"), QStringLiteral("-1,00"));
    EXPECT_EQ(text("termin_platnosci_data"), QStringLiteral("01-06-2024"));
    EXPECT_EQ(text("zlec"), QString());
    q.next();
    // Type 7 has no display name, so the cell is empty.
    EXPECT_EQ(text("typ_dok"), QString());
    EXPECT_EQ(text("termin_platnosci_data"), QStringLiteral("01-06-2024"));

    // The register's filter and sort on Polish text, and the amount-due column's order.
    q.setSql(QStringLiteral("select (kwota-wplata_kwota) as dozap, * from przelewy where (1=1)  and (odbiorca like '%%'"
                            " or obiorca_skrot like '%ĄB%') order by obiorca_skrot asc"));
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(text("obiorca_skrot"), QStringLiteral("ąbc"));
    q.setSql(QStringLiteral("select (kwota-wplata_kwota) as dozap, * from przelewy where (1=1)  order by obiorca_skrot desc"));
    q.open();
    QStringList order;
    for (q.first(); !q.eof(); q.next())
        order << text("obiorca_skrot");
    // Descending with Polish collation: Mak, Łoś, Lis, then ąbc, since ą sorts right after a and
    // ignores case.
    EXPECT_EQ(order.join(QLatin1Char(',')), QStringLiteral("Mak,Łoś,Lis,ąbc"));
    // Sorting by dozap: row 1 is NULL (1234.5 minus NULL), then -1, 0 and 7.5; so the tax order
    // comes second and the ZUS order last.
    q.setSql(QStringLiteral("select (kwota-wplata_kwota) as dozap, * from przelewy where (1=1)  order by 1 asc"));
    q.open();
    EXPECT_EQ(text("typ_dok"), QStringLiteral("Przelew/Wpłata"));  // NULL first, as Jet sorts it
    q.next();
    EXPECT_EQ(text("typ_dok"), QStringLiteral("Podatkowy"));
    q.last();
    EXPECT_EQ(text("typ_dok"), QStringLiteral("ZUS"));
    // Looks up the second order by its key, named in upper case, and moves the cursor onto it.
    EXPECT_TRUE(q.locate(QStringLiteral("IDP"), QStringLiteral("2")));
    EXPECT_EQ(text("typ_dok"), QStringLiteral("ZUS"));
}

TEST_F(BazaTest, ContractorAndDoctorFieldsAsDeclared)
{
    // The contractor dataset declares 21 fields, with tags and display labels that differ from the
    // column names.
    auto &n = dm.Nabywcy;
    n.open();
    ASSERT_EQ(n.fieldCount(), 21);
    EXPECT_EQ(n.field(0).name(), QStringLiteral("IDK"));
    EXPECT_EQ(n.field(1).name(), QStringLiteral("GRUPA"));
    EXPECT_EQ(n.field(20).name(), QStringLiteral("DOM_KWOTA"));
    EXPECT_EQ(n[QStringLiteral("idk")].tag(), 0);
    EXPECT_EQ(n[QStringLiteral("KONTRAHENTS")].tag(), 10);
    EXPECT_EQ(n[QStringLiteral("KONTRAHENTS")].displayLabel(), QStringLiteral("KONTRAHENT SKROT"));
    EXPECT_EQ(n[QStringLiteral("ADRES1")].displayLabel(), QStringLiteral("ADRES"));
    EXPECT_EQ(n[QStringLiteral("ADRES2")].displayLabel(), QStringLiteral("KOD POCZTA"));
    EXPECT_EQ(n[QStringLiteral("DOM_KWOTA")].displayLabel(), QStringLiteral("DOMYSLNA_KWOTA"));
    EXPECT_EQ(n[QStringLiteral("EMAIL")].displayLabel(), QStringLiteral("EMAIL"));
    EXPECT_EQ(n[QStringLiteral("RABAT")].tag(), 30);
    EXPECT_EQ(n[QStringLiteral("DOM_KWOTA")].tag(), 30);
    n.append();
    n[QStringLiteral("KONTRAHENT")].setValue(QStringLiteral("Firma"));
    // Posting a new contractor with only its name set returns a positive value.
    EXPECT_GT(n.post(), 0);

    auto &l = dm.Lekarze;
    l.open();
    ASSERT_EQ(l.fieldCount(), 5);
    EXPECT_EQ(l[QStringLiteral("kodLekarza")].displayLabel(), QStringLiteral("Kod lekarza"));
    EXPECT_EQ(l[QStringLiteral("kodLekarza")].def().displayWidth, 80);
    EXPECT_EQ(l[QStringLiteral("numer_umowy")].displayLabel(), QStringLiteral("Numer umowy"));

    // The datasets close with the connection.
    dm.Baza.close();
    // Closing the connection must also close every dataset opened on it.
    EXPECT_FALSE(n.isActive());
    EXPECT_FALSE(l.isActive());
}

} // namespace

namespace {

// Fills the register with `n` orders, closes the file and damages one page in
// the middle of it (where the orders' rows are), as a failing disk would.
void WypelnijIUszkodz(TDataModuleFak &dm, const QString &path, int n)
{
    {
        // One transaction for all the rows, committed once, before the file is closed and damaged.
        platform::Connection::Transaction t(dm.Baza);
        for (int i = 0; i < n; ++i)
            dm.Baza.exec(QStringLiteral("insert into przelewy (typ_dok, kwota, wplata_kwota, odbiorca, bnk_tytulem) "
                                        "values (1, %1, 0, 'Odbiorca numer %1', 'Faktura %1 za usługi')")
                             .arg(i));
        t.commit();
    }
    dm.Baza.close();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // Treats the file as 1024-byte pages and picks the middle one: for a 3,000,000-byte file,
    // 3000000 / 1024 = 2929, halved to 1464, so 64 zero bytes are written from offset 1464 * 1024
    // + 200 = 1499336.
    const qint64 strona = f.size() / 1024 / 2;
    f.seek(strona * 1024 + 200);
    f.write(QByteArray(64, '\0'));
}

TEST_F(BazaTest, DamagedPageIsReportedAndNoUpgradeIsTried)
{
    WypelnijIUszkodz(dm, path, 3000);
    // The file's bytes before the reopen, compared at the end to prove that nothing was written to
    // the damaged file.
    const QByteArray przed = testutil::fileBytes(path);
    // Read before opening, so that an upgrade attempted on the damaged file would show as a change
    // in the count.
    const int aktualizacje = dm.LiczbaAktualizacji();
    // Opening reads no order, so it goes through; nothing is upgraded or written.
    dm.Baza.open(path, DomyslneHasloBazy());
    EXPECT_EQ(dm.LiczbaAktualizacji(), aktualizacje);
    try {
        dm.Przelewy.close();
        // Sorting on data_wystawienia makes the query read every order row, so it has to touch the
        // damaged page.
        dm.Przelewy.setSql(QStringLiteral("select * from przelewy order by data_wystawienia desc"));
        dm.Przelewy.open();
        ADD_FAILURE() << "the damaged page was read";
    } catch (const DatabaseError &e) {
        EXPECT_EQ(e.kind(), DatabaseError::Kind::Damaged);
        // The message names the file by its native path and tells the user to restore a backup.
        EXPECT_EQ(e.message(), QStringLiteral("Plik z danymi [%1] jest uszkodzony: części jego zawartości nie da się "
                                              "odczytać. Odtwórz go z kopii zapasowej.")
                                   .arg(QDir::toNativeSeparators(path)));
    }
    dm.Baza.close();
    EXPECT_EQ(testutil::fileBytes(path), przed);
}

TEST_F(BazaTest, NullRepairReadsOnlyTheRowsWithoutAPaidAmount)
{
    dm.WykonajSQL(QStringLiteral("insert into przelewy (typ_dok, kwota) values (1, 10)"), false);
    dm.WykonajSQL(QStringLiteral("insert into przelewy (typ_dok, kwota, wplata_kwota) values (1, 10, 4)"), false);
    // In SQLite's EXPLAIN QUERY PLAN output, column 3 is the detail text; the repair's update has
    // to use the covering index przelewy_bez_wplaty instead of scanning the table.
    ASSERT_TRUE(dm.WykonajSQL(QStringLiteral("explain query plan update przelewy set wplata_kwota=0 "
                                             "where wplata_kwota is null"),
                              true));
    EXPECT_TRUE(dm.Zapytanie.field(3).asString().contains(QStringLiteral("USING COVERING INDEX przelewy_bez_wplaty")))
        << dm.Zapytanie.field(3).asString().toStdString();
    // Reopening runs the repair: the row without a paid amount gets 0, the row with 4 keeps it.
    dm.Baza.open(path, DomyslneHasloBazy());
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from przelewy where wplata_kwota is null")), 0);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from przelewy where wplata_kwota = 0")), 1);
}

} // namespace
