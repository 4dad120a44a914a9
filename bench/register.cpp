// Times the register list on a data file of 100 000 orders: the list query as
// the main window builds it (with a filter and an order) including the first
// screen of rows and the last row, and the summary query with the same
// filter; then the same two queries through the sqlcipher command-line tool.
// Run by hand: bench_register [rows]
#include "platform/Database.h"
#include "platform/Dataset.h"
#include "platform/DatasetModel.h"
#include "platform/Text.h"
#include "store/BazaDanych.h"
#include "store/Faktura.h"
#include "store/SzablonBazy.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>

namespace {

// Inserts `rows` random orders through one prepared statement inside one transaction, then
// commits. The insert fills the columns the register list and the summary read; the other columns
// get the same literal value in every row.
void fill(platform::Connection &c, int rows)
{
    // Surnames with Polish letters, so the recipient text filters and the sort by recipient work
    // on non-ASCII text. The 14 names and 7 firms match the rnd.bounded(14) and rnd.bounded(7)
    // picks below.
    const char *names[] = {"Kowalski", "Nowak", "Wiśniewski", "Wójcik", "Kamiński", "Lewandowski", "Zieliński",
                           "Szymański", "Woźniak", "Dąbrowski", "Łukasiewicz", "Żak", "Ćwik", "Ślusarczyk"};
    const char *firms[] = {"PGE", "Tauron", "Orange", "Urząd Skarbowy", "ZUS", "Spółdzielnia Łąka", "Wodociągi"};
    // A fixed seed gives every run the same rows, so timings from different runs can be compared.
    QRandomGenerator rnd(42);
    // Without the transaction, SQLite would commit each insert on its own, and filling the file
    // would take far longer.
    platform::Connection::Transaction t(c);
    sqlite3_stmt *st = nullptr;
    const char *sql =
        "insert into przelewy (typ_dok, data_wystawienia, odbiorca, odbiorca_cd, odbiorca_konto, zlec, zlec_cd,"
        " zlec_konto, bnk_tytulem, bnk_tytulem_cd, zus_typ_rachunku, wplata, waluta, kwota, skrocony, id_dotyczy,"
        " zaplacono, data_wplaty, wplata_kwota, termin_platnosci_data, oplata, obiorca_skrot, zleceniodawca_skrot)"
        " values (?, ?, ?, 'ul. Długa 5', '12 3456 7890 1234 5678 9012 3456', ?, '00-950 Warszawa',"
        " '98765432109876543210987654', ?, 'za usługi', '1', ?, 'PLN', ?, 0, -1, 0, 0, ?, ?, ?, ?, ?)";
    // The twelve ? are bound below in order: typ_dok, data_wystawienia, odbiorca, zlec,
    // bnk_tytulem, wplata, kwota, wplata_kwota, termin_platnosci_data, oplata, obiorca_skrot,
    // zleceniodawca_skrot.
    sqlite3_prepare_v2(c.handle(), sql, -1, &st, nullptr);
    // Issue dates are stored as day numbers. Adding rnd.bounded(1800) spreads them over about five
    // years from 2021, so the 2024 filter keeps roughly a fifth of the rows.
    const double start = platform::dayNumber(QDate(2021, 1, 1));
    for (int i = 0; i < rows; ++i) {
        const QByteArray odb = QString::fromUtf8("%1 %2").arg(QString::fromUtf8(firms[rnd.bounded(7)]),
                                                              QString::fromUtf8(names[rnd.bounded(14)])).toUtf8();
        // The ordering party is two lines joined by CRLF, for example "Jan Nowak\r\nul. Krótka 17"
        // when i is 107.
        const QByteArray zlec = QString::fromUtf8("Jan %1\r\nul. Krótka %2").arg(QString::fromUtf8(names[rnd.bounded(14)])).arg(i % 90).toUtf8();
        const QByteArray tyt = QStringLiteral("Faktura %1/2024").arg(i).toUtf8();
        const QByteArray skrot = QString::fromUtf8(names[rnd.bounded(14)]).toUtf8();
        const QByteArray zskrot = QString::fromUtf8(firms[rnd.bounded(7)]).toUtf8();
        // bounded(100000) gives 0 to 99999 cents, so amounts run from 0.00 to 999.99.
        const double kwota = rnd.bounded(100000) / 100.0;
        sqlite3_bind_int(st, 1, 1 + rnd.bounded(3));
        sqlite3_bind_double(st, 2, start + rnd.bounded(1800));
        sqlite3_bind_text(st, 3, odb.constData(), odb.size(), SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 4, zlec.constData(), zlec.size(), SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 5, tyt.constData(), tyt.size(), SQLITE_TRANSIENT);
        sqlite3_bind_int(st, 6, 1 + rnd.bounded(2));
        sqlite3_bind_double(st, 7, kwota);
        // About one row in three is paid in full. The rest have 0 paid, so the "unpaid" filter
        // keeps roughly two thirds.
        sqlite3_bind_double(st, 8, rnd.bounded(3) == 0 ? kwota : 0);
        // Half the rows get a due date of up to 1830 days after the start; the other half get 0.
        sqlite3_bind_double(st, 9, rnd.bounded(2) ? start + rnd.bounded(1830) : 0);
        // About a quarter of the fees are NULL, so sum(oplata) in the summary has to skip NULLs.
        if (rnd.bounded(4) == 0)
            sqlite3_bind_null(st, 10);
        else
            sqlite3_bind_double(st, 10, 2.5);
        sqlite3_bind_text(st, 11, skrot.constData(), skrot.size(), SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 12, zskrot.constData(), zskrot.size(), SQLITE_TRANSIENT);
        // SQLITE_TRANSIENT made SQLite copy each text, which matters because the QByteArrays die
        // at the end of the iteration. reset lets the same statement be bound again for the next
        // row.
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    t.commit();
}

double cliSeconds(const QString &file, const QString &sql, qint64 *wallMs)
{
    QProcess p;
    QElapsedTimer timer;
    timer.start();
    p.start(QStringLiteral("sqlcipher"), {file});
    p.write(QStringLiteral("PRAGMA key='%1';\nPRAGMA cache_size=-32768;\n.output /dev/null\n.timer on\n%2;\n")
                .arg(DomyslneHasloBazy(), sql)
                .toUtf8());
    p.closeWriteChannel();
    // Waits at most 600000 ms, which is ten minutes.
    p.waitForFinished(600000);
    *wallMs = timer.elapsed();
    // stdout and stderr are joined so the timer line or an error is found in either stream. If
    // there is no match, the first 300 characters are printed.
    const QString out = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
    const auto m = QRegularExpression(QStringLiteral("Run Time: real ([0-9.]+)")).match(out);
    if (!m.hasMatch())
        std::printf("  sqlcipher said: %s\n", out.left(300).toUtf8().constData());
    return m.hasMatch() ? m.captured(1).toDouble() : -1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // atoi returns 0 for text that is not a number, which gives an empty list.
    const int rows = argc > 1 ? std::atoi(argv[1]) : 100000;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.kes"));
    UtworzSzablonBazy(path, DomyslneHasloBazy());

    TDataModuleFak dm;
    QElapsedTimer t;
    t.start();
    dm.Baza.open(path, DomyslneHasloBazy());
    std::printf("connect + upgrade of the template: %lld ms\n", t.elapsed());
    t.restart();
    fill(dm.Baza, rows);
    std::printf("filled %d orders: %lld ms (file %lld MB)\n", rows, t.elapsed(), QFileInfo(path).size() / 1048576);
    t.restart();
    dm.Baza.open(path, DomyslneHasloBazy());
    std::printf("connect to the full file (probe, repair, settings): %lld ms\n", t.elapsed());

    // The computed dozap is result column 1, which is what "order by 1" in the last case sorts by.
    const QString select = QStringLiteral("select (kwota-wplata_kwota) as dozap, * from przelewy where ");
    struct Case {
        const char *name;
        QString where;
        QString order;
    } cases[] = {
        {"no filter, newest first", QStringLiteral("(1=1) "), QStringLiteral(" order by data_wystawienia desc")},
        {"kind + unpaid + year + recipient text, by date",
         QStringLiteral("(1=1)  and typ_dok = 1 and (wplata_kwota is null or  kwota <> wplata_kwota)"
                        " and data_wystawienia >= #01-01-2024# and data_wystawienia <= #12-31-2024#"
                        " and (odbiorca like '%ski%' or obiorca_skrot like '%ski%')"),
         QStringLiteral(" order by data_wystawienia desc")},
        {"recipient text 'łąka', sorted by recipient (Polish order)",
         QStringLiteral("(1=1)  and (odbiorca like '%ŁĄKA%' or obiorca_skrot like '%ŁĄKA%')"),
         QStringLiteral(" order by odbiorca asc")},
        {"no filter, sorted by amount due (order by 1)", QStringLiteral("(1=1) "), QStringLiteral(" order by 1 desc")},
    };
    // The model reads dm.Przelewy as the grid would, so rowCount() and data() below cost what
    // painting rows costs.
    platform::DatasetModel model(&dm.Przelewy);
    for (const Case &c : cases) {
        std::printf("\n%s\n", c.name);
        // Each case runs twice, so a first run can be told from a run over pages already read.
        for (int run = 0; run < 2; ++run) {
            QElapsedTimer q;
            q.start();
            dm.Przelewy.close();
            dm.Przelewy.setSql(select + c.where + c.order);
            dm.Przelewy.open();
            const qint64 opened = q.elapsed();
            // First screen: 40 rows, every column's display text, as the grid asks for them.
            QString sink;
            // qMin keeps a result with fewer than 40 rows in range. Collecting into sink makes
            // every display text actually get built.
            for (int r = 0; r < qMin(40, model.rowCount()); ++r)
                for (int col = 0; col < model.columnCount(); ++col)
                    sink += model.data(model.index(r, col)).toString();
            const qint64 screen = q.elapsed();
            // Moves the dataset to its final record before that row's cells are read.
            dm.Przelewy.last();
            for (int col = 0; col < model.columnCount(); ++col)
                sink += model.data(model.index(model.rowCount() - 1, col)).toString();
            const qint64 lastRow = q.elapsed();
            q.restart();
            // With true, the summary's fields are read afterwards from dm.Zapytanie by the names
            // liczba and s1.
            dm.WykonajSQL(QStringLiteral("select count(*) as liczba,sum(kwota) as s1 ,sum(wplata_kwota) as s2,sum(oplata) as op from przelewy where ")
                              + c.where,
                          true);
            const qint64 summary = q.elapsed();
            std::printf("  run %d: %d rows; open %lld ms, + first screen %lld ms, + last row %lld ms; summary %lld ms (count %lld, sum %s)\n",
                        run + 1, dm.Przelewy.recordCount(), opened, screen, lastRow, summary,
                        dm.Zapytanie[QStringLiteral("liczba")].asInteger(),
                        platform::formatMoney(dm.Zapytanie[QStringLiteral("s1")].asFloat()).toUtf8().constData());
        }
        // The case sorted by recipient is not run through the tool.
        if (c.order.contains(QLatin1String("odbiorca")))
            continue;  // the tool does not know the program's Polish collation
        dm.Baza.close();
        qint64 wall = 0;
        // translateDates rewrites the #mm-dd-yyyy# literals into a form the tool can run.
        const QString listSql = platform::jet::translateDates(select + c.where + c.order);
        const double listS = cliSeconds(path, listSql, &wall);
        std::printf("  sqlcipher tool, list query (all rows printed to /dev/null): %.0f ms (process %lld ms)\n", listS * 1000, wall);
        const double sumS = cliSeconds(path, platform::jet::translateDates(
                                                 QStringLiteral("select count(*) as liczba,sum(kwota) as s1 ,sum(wplata_kwota) as s2,sum(oplata) as op from przelewy where ")
                                                 + c.where),
                                       &wall);
        std::printf("  sqlcipher tool, summary query: %.0f ms (process %lld ms)\n", sumS * 1000, wall);
        dm.Baza.open(path, DomyslneHasloBazy());
    }
    return 0;
}
