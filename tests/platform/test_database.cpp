/*
 * Tests the platform's encrypted database layer end to end: opening and refusing files,
 * Jet-dialect SQL translation, case-insensitive Polish text comparison, Dataset navigation and
 * editing, and DatasetModel following a Dataset. Most tests derive from DbTest, which makes a
 * fresh key-protected file in a temporary folder and opens one Connection on it before each test.
 * Failures surface as DatabaseError, whose kind and message the tests check; the openKind helper
 * stores the message in the shared lastMessage. Table-driven suites run pure functions such as
 * jet::isSingleStatement without any database.
 */
#include "platform/Database.h"
#include "platform/Dataset.h"
#include "platform/DatasetModel.h"
#include "platform/Text.h"
#include "tests/platform/DbTestUtil.h"

#include <QDir>
#include <QFile>
#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QTableView>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace platform;

namespace {

class DbTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("dane Łąka.kes"));  // a folder name with Polish letters and a blank
        // The file must be created with its key before open, because open refuses a path that does
        // not exist with the Missing kind.
        Connection::create(path, QStringLiteral("tajne"));
        conn.open(path, QStringLiteral("tajne"));
    }
    // A plain pass-through to exec, used for the statements that create tables.
    void table(const QString &createSql) { conn.exec(createSql); }

    // Members are destroyed in reverse order, so conn closes before dir deletes the folder and the
    // file in it.
    QTemporaryDir dir;
    QString path;
    Connection conn;
};

// Written only by openKind: cleared before each attempt and set to the message of a refused open,
// so it stays empty when an open succeeds.
QString lastMessage;

// Opens a throwaway Connection and returns the kind of DatabaseError it throws. busyMs is set
// before opening, so a lock test can give up after 100 ms instead of 5000.
DatabaseError::Kind openKind(const QString &path, const QString &key, int busyMs = 5000)
{
    Connection c;
    c.setBusyTimeout(busyMs);
    lastMessage.clear();
    try {
        c.open(path, key);
    } catch (const DatabaseError &e) {
        lastMessage = e.message();
        return e.kind();
    }
    return DatabaseError::Kind::General;  // opened: not what the callers expect
}

// Writes known text, then shows it is absent from the raw bytes, unreadable to the plain sqlite3
// tool, and readable to the sqlcipher tool when given the key.
TEST_F(DbTest, FileIsEncryptedAndReadableWithTheKey)
{
    table(QStringLiteral("create table t (a varchar(20))"));
    conn.exec(QStringLiteral("insert into t values ('tajny tekst Łódź')"));
    // Closing first makes the written rows part of the file whose bytes are read next.
    conn.close();
    EXPECT_FALSE(testutil::fileBytes(path).contains("tajny tekst"));
    const auto plain = testutil::runCli(QStringLiteral("sqlite3"), path, QStringLiteral("select * from t;\n"));
    // Either a failing exit or a "not a database" error is accepted; what matters is that the
    // plain tool cannot show the table.
    EXPECT_TRUE(plain.exitCode != 0 || plain.err.contains(QLatin1String("not a database"))) << plain.out.toStdString();
    EXPECT_FALSE(plain.out.contains(QLatin1String("tajny")));
    const auto keyed = testutil::runCli(QStringLiteral("sqlcipher"), path,
                                        QStringLiteral("PRAGMA key='tajne';\nselect * from t;\n"));
    EXPECT_TRUE(keyed.out.contains(QStringLiteral("tajny tekst Łódź"))) << keyed.err.toStdString();
}

// Each kind of unusable file must be refused with its own kind and message and must not be
// changed, created or initialised by the attempt.
TEST_F(DbTest, RefusedFilesAreReportedAndLeftUntouched)
{
    table(QStringLiteral("create table t (a int)"));
    conn.close();
    const QByteArray before = testutil::fileBytes(path);
    // A wrong key on a real database file gives WrongKey, and this message names the path with
    // native separators.
    EXPECT_EQ(openKind(path, QStringLiteral("inne")), DatabaseError::Kind::WrongKey);
    EXPECT_EQ(lastMessage, QStringLiteral("Hasło bazy danych nie pasuje do pliku [%1] (albo plik jest uszkodzony).")
                               .arg(QDir::toNativeSeparators(path)));
    // Equal bytes before and after prove that the failed open wrote nothing to the file.
    EXPECT_EQ(testutil::fileBytes(path), before);

    const QString text = dir.filePath(QStringLiteral("tekst.kes"));
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("to nie jest baza danych\n");
    f.close();
    EXPECT_EQ(openKind(text, QStringLiteral("tajne")), DatabaseError::Kind::NotADatabase);
    EXPECT_EQ(lastMessage, QStringLiteral("Plik [%1] nie jest plikiem danych programu.").arg(text));
    EXPECT_EQ(testutil::fileBytes(text), QByteArray("to nie jest baza danych\n"));

    const QString empty = dir.filePath(QStringLiteral("pusty.kes"));
    // A zero-length file is refused rather than turned into a new database, so its size is still 0
    // afterwards.
    QFile(empty).open(QIODevice::WriteOnly);
    EXPECT_EQ(openKind(empty, QStringLiteral("tajne")), DatabaseError::Kind::NotADatabase);
    EXPECT_EQ(QFileInfo(empty).size(), 0);

    const QString plain = dir.filePath(QStringLiteral("jawny.db"));
    // An ordinary unencrypted database is also NotADatabase, but with a message that mentions the
    // unencrypted case.
    testutil::runCli(QStringLiteral("sqlite3"), plain, QStringLiteral("create table x(a); insert into x values(1);\n"));
    EXPECT_EQ(openKind(plain, QStringLiteral("tajne")), DatabaseError::Kind::NotADatabase);
    EXPECT_TRUE(lastMessage.contains(QStringLiteral("niezaszyfrowaną"))) << lastMessage.toStdString();

    // A missing path gives Missing, and the next check shows the attempt did not create the file.
    EXPECT_EQ(openKind(dir.filePath(QStringLiteral("brak.kes")), QStringLiteral("tajne")), DatabaseError::Kind::Missing);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("brak.kes"))));

    // With every write bit removed, open reports ReadOnly up front.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadUser | QFile::ReadGroup | QFile::ReadOther);
    EXPECT_EQ(openKind(path, QStringLiteral("tajne")), DatabaseError::Kind::ReadOnly);
    EXPECT_EQ(lastMessage, QStringLiteral("Plik z danymi [%1] jest tylko do odczytu. Zmień jego atrybuty lub wybierz inny plik.")
                               .arg(path));
    // Gives write permission back to the owner, so the file is writable again before the final
    // byte check.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(testutil::fileBytes(path), before);
}

// The page cache follows the data file: the whole file fits (a register of a
// million orders is about 172 MB), between a floor and a ceiling that the
// machine's memory lowers.
TEST(PageCache, SizedFromTheFileWithinItsLimits)
{
    constexpr qint64 MiB = 1024 * 1024;
    constexpr qint64 GiB = 1024 * MiB;
    // Each row holds a description, the file size in bytes, the machine memory in bytes (0 when
    // unknown), and the expected cache size in KiB.
    const struct {
        const char *opis;
        qint64 plik, pamiec, kib;
    } przypadki[] = {
        {"small file: the floor", 2 * MiB, 24 * GiB, 128 * 1024},
        {"1 000 000 orders", 172'000'000, 24 * GiB, 172'000'000 / 1024 * 3 / 2},
        {"huge file: the ceiling", 5 * GiB, 24 * GiB, 1024 * 1024},
        {"small machine: a quarter of its memory", 1 * GiB, 2 * GiB, 512 * 1024},
        {"tiny machine: still the floor", 1 * GiB, 256 * MiB, 128 * 1024},
        {"memory unknown", 5 * GiB, 0, 1024 * 1024},
    };
    // The expected values trace the rule. For 172000000 bytes, 172000000 / 1024 = 167968 KiB,
    // times 3/2 = 251952 KiB, which lies between the floor of 131072 and the ceiling of 1048576.
    // On 2 GiB a quarter is 524288 KiB. On 256 MiB a quarter is 65536 KiB, under the floor, so the
    // floor wins.
    for (const auto &p : przypadki)
        EXPECT_EQ(pageCacheKiB(p.plik, p.pamiec), p.kib) << p.opis;
    // The whole file, with each 1 KiB page's bookkeeping, fits into the cache.
    EXPECT_GE(pageCacheKiB(172'000'000, 24 * GiB) * 1024, 172'000'000 / 1024 * (1024 + 200));
}

// An exclusive write transaction on the fixture connection blocks a second opener; after COMMIT
// the same file opens normally.
TEST_F(DbTest, LockedFileIsReported)
{
    table(QStringLiteral("create table t (a int)"));
    // BEGIN EXCLUSIVE followed by a write keeps the lock held while openKind runs.
    conn.exec(QStringLiteral("BEGIN EXCLUSIVE"));
    conn.exec(QStringLiteral("insert into t values (1)"));
    // With a 100 ms busy timeout, the open must give up with Locked instead of waiting.
    EXPECT_EQ(openKind(path, QStringLiteral("tajne"), 100), DatabaseError::Kind::Locked);
    EXPECT_TRUE(lastMessage.contains(QStringLiteral("jest zablokowany przez inny program"))) << lastMessage.toStdString();
    conn.exec(QStringLiteral("COMMIT"));
    Connection other;
    EXPECT_NO_THROW(other.open(path, QStringLiteral("tajne")));
}

// The Jet form is ALTER DATABASE PASSWORD new old. A wrong old password or a NULL new one is
// refused, and a bracketed new password may contain a space.
TEST_F(DbTest, AlterDatabasePasswordRekeys)
{
    table(QStringLiteral("create table t (a int)"));
    EXPECT_THROW(conn.exec(QStringLiteral("ALTER DATABASE PASSWORD nowe zle")), DatabaseError);
    EXPECT_THROW(conn.exec(QStringLiteral("ALTER DATABASE PASSWORD NULL tajne")), DatabaseError);
    conn.exec(QStringLiteral("ALTER DATABASE PASSWORD [nowe haslo] tajne"));
    conn.close();
    // After the rekey, the old key gives WrongKey and only the new one opens the file.
    EXPECT_EQ(openKind(path, QStringLiteral("tajne")), DatabaseError::Kind::WrongKey);
    EXPECT_NO_THROW(conn.open(path, QStringLiteral("nowe haslo")));
}

TEST_F(DbTest, JetCreateAndAlterAreTranslated)
{
    // Jet type names (autoincrement, varchar(n), date, double, int, memo) map to FieldType values;
    // the leading space and the space before a comma are tolerated.
    table(QStringLiteral(" create table p (id autoincrement not null primary key ,a varchar(5), d date, k double, n int, m memo)"));
    // Looked up as "P" though created as "p", so table lookup ignores case.
    const auto cols = conn.columns(QStringLiteral("P"));
    ASSERT_EQ(cols.size(), 6);
    EXPECT_EQ(cols[1].type, FieldType::String);
    EXPECT_EQ(cols[1].size, 5);
    EXPECT_EQ(cols[2].type, FieldType::DateTime);
    EXPECT_EQ(cols[3].type, FieldType::Float);
    EXPECT_EQ(cols[4].type, FieldType::Integer);
    // memo has no declared size and reports 0, unlike varchar(5), which reports 5.
    EXPECT_EQ(cols[5].size, 0);
    // Two columns, one of them already there: the other is added.
    conn.exec(QStringLiteral("alter table p add a varchar(5), b varchar(10)"));
    // Six columns plus the new b gives 7; the duplicate a was skipped without an error.
    EXPECT_EQ(conn.columns(QStringLiteral("p")).size(), 7);
    // All of them there already: fails as Jet does, nothing changes.
    EXPECT_THROW(conn.exec(QStringLiteral("alter table P add A varchar(5),b varchar(10)")), DatabaseError);
    // An unknown table is an error rather than a silent no-op.
    EXPECT_THROW(conn.exec(QStringLiteral("alter table nie_ma add x int")), DatabaseError);
    EXPECT_EQ(conn.columns(QStringLiteral("p")).size(), 7);
}

// jet::translateDates replaces #...# literals with day numbers only outside quoted strings; the
// quoted copy stays as written.
TEST_F(DbTest, DateLiteralsOutsideStringsBecomeDayNumbers)
{
    EXPECT_EQ(jet::translateDates(QStringLiteral("d < #06-01-2024# and x = '#06-01-2024#'")),
              QStringLiteral("d < 45444 and x = '#06-01-2024#'"));
    // Both dash and slash separators are read. A 12:00 time adds half a day, giving 45293 + 0.5,
    // written with ten decimals.
    EXPECT_EQ(jet::translateDates(QStringLiteral("d >= #12/31/2026# or d = #01-02-2024 12:00#")),
              QStringLiteral("d >= 46387 or d = 45293.5000000000"));
    // A lone # inside quotes starts no literal, and a #...# that is not a date is left unchanged.
    EXPECT_EQ(jet::translateDates(QStringLiteral("a = '#' and b = #nie data#")), QStringLiteral("a = '#' and b = #nie data#"));
}

TEST_F(DbTest, PolishLikeAndOrder)
{
    table(QStringLiteral("create table t (id counter primary key, a varchar(50))"));
    // sqlQuote turns each value into an SQL string literal, so the Polish letters are stored
    // unchanged.
    for (const char *s : {"Mak", "łódź", "Lato", "ąbc", "Zebra", "Ćma", "ŁASZT", "cebula", "Abc", "żuk", "źrebak"})
        conn.exec(QStringLiteral("insert into t (a) values (%1)").arg(sqlQuote(QString::fromUtf8(s))));
    Dataset ds(&conn);
    ds.setSql(QStringLiteral("select * from t where a like '%ĄB%' order by a"));
    ds.open();
    // The pattern's upper-case Ą matches the stored ą, so only "ąbc" qualifies.
    EXPECT_EQ(ds.recordCount(), 1);
    EXPECT_EQ(ds[QStringLiteral("A")].asString(), QStringLiteral("ąbc"));
    ds.setSql(QStringLiteral("select * from t where a like 'ł%'"));
    ds.open();
    // 'ł%' matches "łódź" and "ŁASZT" but not "Lato", so ł is treated as a letter of its own
    // rather than as l.
    EXPECT_EQ(ds.recordCount(), 2);
    ds.setSql(QStringLiteral("select * from t order by a"));
    ds.open();
    QStringList order;
    for (ds.first(); !ds.eof(); ds.next())
        order << ds[QStringLiteral("a")].asString();
    // Each Polish letter sorts right after its base letter (a ą, c ć, l ł, z ź ż), and case is
    // ignored: Abc comes before ąbc, Lato before ŁASZT.
    EXPECT_EQ(order.join(QLatin1Char(',')), QStringLiteral("Abc,ąbc,cebula,Ćma,Lato,ŁASZT,łódź,Mak,Zebra,źrebak,żuk"));
    // Equality ignores case as Jet's does.
    ds.setSql(QStringLiteral("select * from t where a = 'MAK'"));
    ds.open();
    EXPECT_EQ(ds.recordCount(), 1);
    // '!' escapes the last %, so a match needs a literal % somewhere after ŁÓDŹ. LIKE NULL matches
    // nothing, hence 0 rows.
    ds.setSql(QStringLiteral("select * from t where a like 'ŁÓDŹ%!%' escape '!' or a like NULL"));
    ds.open();
    EXPECT_EQ(ds.recordCount(), 0);
    conn.exec(QStringLiteral("insert into t (a) values ('łódź 50%')"));
    // Re-opening the same SQL picks up the new row, which ends in a literal %.
    ds.open();
    EXPECT_EQ(ds.recordCount(), 1);
    // With backslash as escape, "a\%%" means a, then a literal %, then anything. "A%bc" matches;
    // "Abc" lacks the %.
    EXPECT_TRUE(jet::like(QStringLiteral("a\\%%"), QStringLiteral("A%bc"), QLatin1Char('\\')));
    EXPECT_FALSE(jet::like(QStringLiteral("a\\%%"), QStringLiteral("Abc"), QLatin1Char('\\')));
    // _ stands for exactly one character, here Ó against the stored ó.
    EXPECT_TRUE(jet::like(QStringLiteral("_ó_"), QStringLiteral("BÓR")));
}

// One case: the stored text, the WHERE clause to run, and the number of rows it must return.
struct PolishCase {
    const char *stored;
    const char *where;
    int rows;
};

// gtest uses PrintTo to name a failing case by its text and clause.
void PrintTo(const PolishCase &c, std::ostream *os) { *os << c.stored << " / " << c.where; }

class PolishCompareTable : public DbTest, public ::testing::WithParamInterface<PolishCase> {};

// Jet compares and matches text without regard to case, Polish letters included.
TEST_P(PolishCompareTable, IgnoresCaseOfEveryPolishLetter)
{
    table(QStringLiteral("create table t (id counter primary key, a varchar(50))"));
    conn.exec(QStringLiteral("insert into t (a) values (%1)").arg(sqlQuote(QString::fromUtf8(GetParam().stored))));
    // A second row that no case should match, so a clause that matched everything would return 2
    // instead of 1.
    conn.exec(QStringLiteral("insert into t (a) values ('inny')"));
    Dataset ds(&conn);
    ds.setSql(QStringLiteral("select * from t where ") + QString::fromUtf8(GetParam().where));
    ds.open();
    EXPECT_EQ(ds.recordCount(), GetParam().rows);
}

// Cases expecting 0 rows show that letters with and without diacritics stay distinct (zrebie vs
// źrebię, lodz vs łódź). A doubled quote stands for an apostrophe, and escape '!' makes % and _
// literal.
INSTANTIATE_TEST_SUITE_P(
    Cases, PolishCompareTable,
    ::testing::Values(PolishCase{"óśćńęą", "a = 'ÓŚĆŃĘĄ'", 1}, PolishCase{"ŁŻŹ", "a = 'łżź'", 1},
                      PolishCase{"óśćńęą", "a like 'ÓŚ%Ą'", 1}, PolishCase{"łżź", "a like '_ŻŹ'", 1},
                      PolishCase{"Żółw", "a like '%ÓŁ%'", 1}, PolishCase{"źrebię", "a like 'ŹREBIĘ'", 1},
                      PolishCase{"zrebie", "a = 'źrebię'", 0}, PolishCase{"lodz", "a like 'łódź'", 0},
                      PolishCase{"O'Brien", "a like 'o''b%'", 1}, PolishCase{"O'Brien", "a = 'o''BRIEN'", 1},
                      PolishCase{"50%_off", "a like '50!%!_%' escape '!'", 1},
                      PolishCase{"50 off", "a like '50!%%' escape '!'", 0}));

class DatasetTest : public DbTest {
protected:
    // DbTest::SetUp must run first, since it creates the file and opens conn. Row i gets nazwa 'n'
    // plus i mod 97, kwota i*1.5, wplacono NULL when i mod 3 is 0 and i otherwise, data 45000 plus
    // i mod 50, and typ i mod 3 plus 1. For example, i = 4 gives kwota 6, wplacono 4 and typ 2.
    void SetUp() override
    {
        DbTest::SetUp();
        table(QStringLiteral("create table p (idp autoincrement not null primary key, nazwa varchar(10), kwota double,"
                             " wplacono double, data date, typ int)"));
        for (int i = 1; i <= 1000; ++i)
            conn.exec(QStringLiteral("insert into p (nazwa, kwota, wplacono, data, typ) values ('n%1', %2, %3, %4, %5)")
                          .arg(i % 97)
                          .arg(i * 1.5)
                          .arg(i % 3 == 0 ? QStringLiteral("null") : QString::number(i))
                          .arg(45000 + i % 50)
                          .arg(i % 3 + 1));
    }
};

TEST_F(DatasetTest, KeyedListMatchesTheWholeQueryInOrder)
{
    Dataset ds(&conn);
    // typ <> 2 keeps the rows where i mod 3 is 0 or 2, which is 333 + 333 = 666 rows. The first
    // group has NULL wplacono and so a NULL dozap; the other 333 have dozap 1.5i − i = 0.5i.
    // "order by 1" sorts by the first column, dozap.
    ds.setSql(QStringLiteral("select (kwota-wplacono) as dozap, * from p where (1=1)  and typ <> 2 order by 1 desc"));
    ds.open();
    // The query over the table counts as updatable despite its computed column; the aggregate
    // below does not.
    EXPECT_TRUE(ds.isUpdatable());
    Dataset whole(&conn);
    whole.setSql(QStringLiteral("select count(*) as n from p where typ <> 2"));
    whole.open();
    EXPECT_FALSE(whole.isUpdatable());
    ASSERT_EQ(ds.recordCount(), whole[QStringLiteral("n")].asInteger());
    // Larger than any dozap, so the first row passes the descending check.
    double previous = 1e300;
    int rows = 0;
    for (ds.first(); !ds.eof(); ds.next()) {
        const Field d = ds[QStringLiteral("dozap")];
        if (d.isNull())
            continue;  // NULLs sort last in descending order
        EXPECT_LE(d.asFloat(), previous);
        EXPECT_DOUBLE_EQ(d.asFloat(), ds[QStringLiteral("kwota")].asFloat() - ds[QStringLiteral("WPLACONO")].asFloat());
        previous = d.asFloat();
        ++rows;
    }
    // Only the 333 rows with a non-NULL dozap are counted, so more than 300 means the walk covered
    // them.
    EXPECT_GT(rows, 300);
    // last() lands on a NULL-dozap row, since NULLs sort last here, and eof is expected to read
    // true there as well.
    ds.last();
    EXPECT_TRUE(ds.eof());
    EXPECT_TRUE(ds[QStringLiteral("dozap")].isNull());
}

TEST_F(DatasetTest, EditAppendDeleteAndLocate)
{
    Dataset ds(&conn);
    ds.setSql(QStringLiteral("select * from p order by data desc, idp"));
    ds.open();
    // The name matches despite its case, and the text "500" matches the integer key.
    ASSERT_TRUE(ds.locate(QStringLiteral("IDP"), QStringLiteral("500")));
    EXPECT_EQ(ds[QStringLiteral("idp")].asInteger(), 500);
    const int row = ds.recNo();
    ds.edit();
    ds[QStringLiteral("nazwa")].setValue(QStringLiteral("Żółć"));
    // Text in Polish number format, with a space and a decimal comma, is parsed to 1234.5.
    ds[QStringLiteral("kwota")].setValue(QStringLiteral("1 234,50"));
    // Fourteen characters do not fit varchar(10), and the autoincrement key cannot be written;
    // both are refused at setValue, before post.
    EXPECT_THROW(ds[QStringLiteral("nazwa")].setValue(QStringLiteral("za długi tekst")), DatabaseError);
    EXPECT_THROW(ds[QStringLiteral("idp")].setValue(7), DatabaseError);
    // post returns the key of the saved row and leaves the cursor on the same row.
    EXPECT_EQ(ds.post(), 500);
    EXPECT_EQ(ds.recNo(), row);
    EXPECT_EQ(ds[QStringLiteral("nazwa")].asString(), QStringLiteral("Żółć"));
    EXPECT_DOUBLE_EQ(ds[QStringLiteral("kwota")].asFloat(), 1234.5);

    ds.append();
    ds[QStringLiteral("nazwa")].setValue(QStringLiteral("nowy"));
    ds[QStringLiteral("data")].setValue(QDate(2024, 6, 1));
    // The new row gets the next key after 1000. Unset fields stay NULL, and the date reads back as
    // day-month-year.
    const qint64 key = ds.post();
    EXPECT_EQ(key, 1001);
    EXPECT_EQ(ds.recordCount(), 1001);
    EXPECT_EQ(ds[QStringLiteral("idp")].asInteger(), 1001);
    EXPECT_TRUE(ds[QStringLiteral("kwota")].isNull());
    EXPECT_EQ(ds[QStringLiteral("data")].asString(), QStringLiteral("01-06-2024"));

    // "Żółć" was stored above; the CaseInsensitive option lets "żÓŁĆ" find it.
    ASSERT_TRUE(ds.locate(QStringLiteral("nazwa"), QStringLiteral("żÓŁĆ"), Dataset::CaseInsensitive));
    ds.remove();
    EXPECT_EQ(ds.recordCount(), 1000);
    // A separate Dataset confirms that the delete reached the table, not just the dataset's own
    // rows.
    Dataset check(&conn);
    check.setSql(QStringLiteral("select * from p where idp = 500"));
    check.open();
    EXPECT_TRUE(check.isEmpty());
    EXPECT_FALSE(ds.locate(QStringLiteral("idp"), 500));

    ds.edit();
    ds[QStringLiteral("nazwa")].setValue(QStringLiteral("x"));
    // cancel drops the unposted change, so the stored value shows again.
    ds.cancel();
    EXPECT_NE(ds[QStringLiteral("nazwa")].asString(), QStringLiteral("x"));

    // A re-run of the same SQL keeps the current row.
    ASSERT_TRUE(ds.locate(QStringLiteral("idp"), 321));
    // The table held keys 1 to 1001 without 500, which is 1000 rows. Deleting keys 1 to 99 leaves
    // 901, and requery returns to row 321, which survives.
    conn.exec(QStringLiteral("delete from p where idp < 100"));
    ds.requery();
    EXPECT_EQ(ds.recordCount(), 901);
    EXPECT_EQ(ds[QStringLiteral("idp")].asInteger(), 321);
}

TEST_F(DatasetTest, DeclaredFieldsCalculatedAndDisplayTexts)
{
    Dataset ds(&conn);
    ds.addField({QStringLiteral("idp"), FieldType::Integer});
    ds.addField({QStringLiteral("kwota"), FieldType::Float});
    ds.addField({QStringLiteral("wplacono"), FieldType::Float});
    FieldDef doZaplaty{QStringLiteral("DoZaplaty"), FieldType::Float};
    doZaplaty.calculated = true;
    ds.addField(doZaplaty);
    ds.setOnCalcFields([](Dataset &d) {
        d[QStringLiteral("DoZaplaty")].setValue(d[QStringLiteral("kwota")].asFloat() - d[QStringLiteral("wplacono")].asFloat());
    });
    ds.setOnGetText(QStringLiteral("kwota"), [](const Field &f) { return formatMoney(f.asFloat()); });
    // Row 3 has kwota 4.5 and a NULL wplacono, giving 4.5; row 4 has kwota 6 and wplacono 4,
    // giving 2.
    ds.setSql(QStringLiteral("select * from p where idp in (3, 4) order by idp"));
    ds.open();
    EXPECT_EQ(ds.fieldCount(), 4);
    // nazwa exists in the table but was not declared, so the dataset has no such field.
    EXPECT_FALSE(ds.findField(QStringLiteral("nazwa")).has_value());
    EXPECT_DOUBLE_EQ(ds[QStringLiteral("dozaplaty")].asFloat(), 4.5);  // NULL paid counts as 0
    ds.next();
    EXPECT_DOUBLE_EQ(ds[QStringLiteral("DoZaplaty")].asFloat(), 2.0);

    DatasetModel model(&ds);
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.columnCount(), 4);
    EXPECT_EQ(model.headerData(3, Qt::Horizontal).toString(), QStringLiteral("DoZaplaty"));
    // Column 1 is kwota, shown through formatMoney as "4,50"; column 3 is the calculated field,
    // shown with its default text.
    EXPECT_EQ(model.data(model.index(0, 1)).toString(), QStringLiteral("4,50"));
    EXPECT_EQ(model.data(model.index(1, 3)).toString(), QStringLiteral("2"));

    // A declared column the table lacks makes the open fail.
    ds.addField({QStringLiteral("nie_ma"), FieldType::String});
    EXPECT_THROW(ds.open(), DatabaseError);
    // After the failed open the dataset is inactive and the model reports no rows.
    EXPECT_FALSE(ds.isActive());
    EXPECT_EQ(model.rowCount(), 0);
}

// A model attached before open must follow open, append, remove, edit and close; the tester makes
// any breach of the item-model contract fatal.
TEST_F(DatasetTest, ModelFollowsTheDatasetUnderAView)
{
    Dataset ds(&conn);
    ds.setSql(QStringLiteral("select * from p order by idp desc"));
    DatasetModel model(&ds);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // A shown view makes real data and header requests to the model while the dataset changes
    // under it.
    QTableView view;
    view.setModel(&model);
    view.resize(400, 300);
    view.show();
    ds.open();
    EXPECT_EQ(model.rowCount(), 1000);
    EXPECT_EQ(model.columnCount(), 6);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("nazwa"));
    // Sorted by idp descending, so row 0 is key 1000 and row 999 is key 1.
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), QStringLiteral("1000"));
    EXPECT_EQ(model.data(model.index(999, 0)).toString(), QStringLiteral("1"));
    view.scrollToBottom();
    ds.append();
    ds[QStringLiteral("nazwa")].setValue(QStringLiteral("ostatni"));
    ds.post();
    EXPECT_EQ(model.rowCount(), 1001);
    // The appended row appears at the end, row 1000, without being re-sorted by key.
    EXPECT_EQ(model.data(model.index(1000, 1)).toString(), QStringLiteral("ostatni"));
    ds.moveTo(0);
    ds.remove();
    EXPECT_EQ(model.rowCount(), 1000);
    // Removing key 1000 moves 999 up to row 0, which stays current and is changed by the edit
    // below.
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), QStringLiteral("999"));
    ds.edit();
    ds[QStringLiteral("nazwa")].setValue(QStringLiteral("zmieniony"));
    ds.post();
    EXPECT_EQ(model.data(model.index(0, 1)).toString(), QStringLiteral("zmieniony"));
    ds.close();
    // Closing the dataset empties the model.
    EXPECT_EQ(model.rowCount(), 0);
}

// A Transaction left without commit() rolls back when its block ends, including a nested one
// inside an outer transaction that commits.
TEST_F(DbTest, TransactionsRollBackUnlessCommitted)
{
    table(QStringLiteral("create table t (a int)"));
    {
        Connection::Transaction outer(conn);
        conn.exec(QStringLiteral("insert into t values (1)"));
        {
            Connection::Transaction inner(conn);
            conn.exec(QStringLiteral("insert into t values (2)"));
        }  // inner rolled back
        outer.commit();
    }
    {
        Connection::Transaction dropped(conn);
        conn.exec(QStringLiteral("insert into t values (3)"));
    }
    Dataset ds(&conn);
    ds.setSql(QStringLiteral("select sum(a) as s, count(*) as n from t"));
    ds.open();
    // Only the 1 from the outer transaction remains: sum 1 over a single row.
    EXPECT_EQ(ds[QStringLiteral("s")].asInteger(), 1);
    EXPECT_EQ(ds[QStringLiteral("n")].asInteger(), 1);
}

// A commit that needs a lock held by another connection's open read fails with Locked, rolls back,
// and leaves the writer usable.
TEST_F(DbTest, CommitBlockedByAReaderFailsAndRollsBack)
{
    table(QStringLiteral("create table t (a int)"));
    conn.exec(QStringLiteral("insert into t values (1)"));
    Connection reader;
    reader.open(path, QStringLiteral("tajne"));
    sqlite3_stmt *st = nullptr;
    // Raw SQLite calls on reader.handle() keep a statement stopped mid-step, so its read lock
    // stays held.
    ASSERT_EQ(sqlite3_prepare_v2(reader.handle(), "select * from t", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);  // the reader holds its lock
    // A short busy timeout makes the blocked commit fail quickly.
    conn.setBusyTimeout(100);
    try {
        Connection::Transaction t(conn);
        conn.exec(QStringLiteral("insert into t values (2)"));
        t.commit();
        FAIL() << "committed past a reader";
    } catch (const DatabaseError &e) {
        EXPECT_EQ(e.kind(), DatabaseError::Kind::Locked);
    }
    // Finalizing the statement releases the reader's lock before the next write.
    sqlite3_finalize(st);
    // Nothing of the failed transaction stays, and the connection works on.
    conn.exec(QStringLiteral("insert into t values (3)"));
    Dataset ds(&conn);
    ds.setSql(QStringLiteral("select sum(a) as s from t"));
    ds.open();
    // 1 + 3 = 4, so the 2 from the failed transaction is gone.
    EXPECT_EQ(ds[QStringLiteral("s")].asInteger(), 4);
}

// A table without a primary key can still be edited. The checks show that only the second row
// changed, so rows are told apart by rowid.
TEST_F(DbTest, TableWithoutKeyIsEditedByRowid)
{
    table(QStringLiteral("create table u (nazwa memo, rola int)"));
    conn.exec(QStringLiteral("insert into u values ('a', 1)"));
    conn.exec(QStringLiteral("insert into u values ('b', 2)"));
    Dataset ds(&conn);
    ds.setSql(QStringLiteral("select * from u "));
    ds.open();
    ds.next();
    ds.edit();
    // The field name matches despite its case, and the text "10" is converted for the int column.
    ds[QStringLiteral("ROLA")].setValue(QStringLiteral("10"));
    ds.post();
    Dataset check(&conn);
    check.setSql(QStringLiteral("select rola from u where nazwa = 'b'"));
    check.open();
    EXPECT_EQ(check[QStringLiteral("rola")].asInteger(), 10);
    check.setSql(QStringLiteral("select rola from u where nazwa = 'a'"));
    check.open();
    EXPECT_EQ(check[QStringLiteral("rola")].asInteger(), 1);
}

// A missing table, or a statement that returns no rows, fails in open; execSql runs the latter. An
// aggregate result cannot be edited, and an unknown field name throws.
TEST_F(DbTest, BadSqlAndStatementsWithoutRows)
{
    table(QStringLiteral("create table t (a int)"));
    Dataset ds(&conn);
    ds.setSql(QStringLiteral("select * from nie_ma"));
    EXPECT_THROW(ds.open(), DatabaseError);
    ds.setSql(QStringLiteral("insert into t values (1)"));
    EXPECT_THROW(ds.open(), DatabaseError);  // not run: it returns no rows
    ds.execSql();
    ds.setSql(QStringLiteral("select sum(a) as s, count(*) as n from t"));
    ds.open();
    EXPECT_EQ(ds[QStringLiteral("n")].asInteger(), 1);
    EXPECT_THROW(ds.edit(), DatabaseError);
    EXPECT_THROW(ds[QStringLiteral("brak")], DatabaseError);
    conn.exec(QStringLiteral("delete * from t where a = 1"));  // Jet's form of delete
    ds.open();
    // Re-opening the same SQL shows the deleted row is gone.
    EXPECT_EQ(ds[QStringLiteral("n")].asInteger(), 0);
}

// One case: the SQL text and whether it counts as a single statement.
struct StatementCase {
    const char *sql;
    bool single;
};

void PrintTo(const StatementCase &c, std::ostream *os) { *os << c.sql; }

class SingleStatementTable : public ::testing::TestWithParam<StatementCase> {};

TEST_P(SingleStatementTable, OneStatementPerText)
{
    EXPECT_EQ(jet::isSingleStatement(QString::fromUtf8(GetParam().sql)), GetParam().single);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SingleStatementTable,
    ::testing::Values(StatementCase{"select 1", true}, StatementCase{"select 1 ; ;\n", true},
                      StatementCase{"insert into t values ('a;b', 'it''s; x')", true},
                      StatementCase{"select \"a;b\", [c;d], `e;f` from t", true},
                      StatementCase{"select 1 /* ; drop */", true}, StatementCase{"select 1; drop table t", false},
                      StatementCase{"select 'it''s'; select 2", false},
                      StatementCase{"alter table t add b int; drop table t", false},
                      StatementCase{"select 1 -- it's\n; drop table t", false}));

// Text after the first statement makes exec, open and execSql refuse the whole text, so no part of
// it runs.
TEST_F(DbTest, TextAfterTheStatementIsRefusedAndNothingRuns)
{
    table(QStringLiteral("create table t (a int)"));
    for (const char *sql : {"alter table t add b int; drop table t", "insert into t values (1); drop table t",
                            "delete * from t; drop table t"})
        EXPECT_THROW(conn.exec(QString::fromUtf8(sql)), DatabaseError) << sql;
    Dataset ds(&conn);
    for (const char *sql : {"select * from t; drop table t", "select count(*) from t; drop table t"}) {
        ds.setSql(QString::fromUtf8(sql));
        EXPECT_THROW(ds.open(), DatabaseError) << sql;
        EXPECT_THROW(ds.execSql(), DatabaseError) << sql;
    }
    // The table still exists with one column, so neither the drop nor the alter ran.
    ASSERT_TRUE(conn.tableExists(QStringLiteral("t")));
    EXPECT_EQ(conn.columns(QStringLiteral("t")).size(), 1);
    // A single trailing semicolon is still accepted.
    ds.setSql(QStringLiteral("select count(*) as n from t;"));
    ds.open();
    EXPECT_EQ(ds[QStringLiteral("n")].asInteger(), 0);
}

} // namespace
