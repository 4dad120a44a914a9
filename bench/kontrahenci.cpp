// Contractor register with 100 000 contractors: time from a filter change to
// the first screen of the grid painted, CSV export and import of 100 000 lines
// (rows per second, the decoding of the file alone in Windows-1250 and in
// UTF-8) beside the sqlcipher command-line tool inserting the same rows in one
// transaction.
// Run by hand: ./build/bench_kontrahenci [rows]
#include "bench/Wspolne.h"
#include "platform/Codepage.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "registers/ImportCSV.h"
#include "registers/NabywcyLista.h"
#include "registers/PlikCSV.h"
#include "store/BazaDanych.h"
#include "store/Faktura.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QTableView>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

using bench::KopiaSzablonu;
using bench::Zmierz;

// Fills an encrypted contractor table with generated rows in one transaction, then times the
// register window: filtering and repainting its grid, sorting, exporting to CSV, and the decoding
// and splitting of that file. It then imports the file into a second data file and compares both
// tables column by column. The same rows are also imported through the register while its window
// is shown. Last, a SQL script is written from the parsed file and fed to the sqlcipher
// command-line tool. Each stage reuses the mappings `p` and the parsed file from the import.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The row count is clamped to at least 1.
    const int liczba = argc > 1 ? std::max(1, atoi(argv[1])) : 100000;
    bench::WypisujKomunikaty();
    QTemporaryDir dom;

    // The register with `liczba` contractors.
    TDataModuleFak modul;
    // The register works on a copy of the template made in the temporary folder, so every run
    // starts from the same file.
    modul.Baza.open(KopiaSzablonu(dom, QStringLiteral("dane.kes")), DomyslneHasloBazy());
    platform::Dataset &n = modul.Nabywcy;
    n.open();
    QElapsedTimer t;
    t.start();
    {
        // All appends run inside one transaction, committed below; the printed fill time includes
        // the commit.
        platform::Connection::Transaction tr(modul.Baza);
        const QStringList miasta{QStringLiteral("Łódź"), QStringLiteral("Gdańsk"), QStringLiteral("Kraków"),
                                 QStringLiteral("Poznań"), QStringLiteral("Wrocław")};
        for (int i = 0; i < liczba; ++i) {
            n.append();
            auto ustaw = [&n](const char *k, const QVariant &v) { n.fieldByName(QString::fromLatin1(k)).setValue(v); };
            // Names come in scrambled order: i = 1 gives "nr 7919", i = 2 gives "nr 15838".
            // Sorting by name therefore differs from insertion order, which the round-trip check
            // relies on.
            ustaw("KONTRAHENT", QStringLiteral("Przedsiębiorstwo Żółć nr %1").arg(i * 7919 % liczba));
            ustaw("KONTRAHENTS", QStringLiteral("PŻ%1").arg(i));
            // Example: i = 7 gives "17-007 Kraków" (10 + 7 % 89, 7 zero-padded to three digits,
            // miasta[7 % 5]).
            ustaw("ADRES1", QStringLiteral("%1-%2 %3").arg(10 + i % 89).arg(i % 1000, 3, 10, QLatin1Char('0')).arg(miasta.at(i % 5)));
            ustaw("ADRES2", QStringLiteral("ul. Źródlana %1").arg(i % 300));
            ustaw("NIP", QStringLiteral("%1").arg(1000000000LL + i * 13LL));
            ustaw("GRUPA", QStringLiteral("Grupa %1").arg(i % 20));
            // Every tenth row gets a note with a semicolon, quotes and a line break, which the CSV
            // round trip must keep intact; the other rows get null.
            ustaw("UWAGI", i % 10 ? QVariant() : QVariant(QStringLiteral("Uwaga; \"ważna\"\r\ndruga linia")));
            ustaw("EMAIL", QStringLiteral("biuro%1@example.pl").arg(i));
            ustaw("DOM_KWOTA", (i % 50000) / 100.0);
            ustaw("RABAT", (i % 40) / 4.0);
            n.post();
        }
        tr.commit();
    }
    std::printf("filled %d contractors in %.0f ms\n", liczba, t.nsecsElapsed() / 1e6);

    TFormBazaNabywcow *okno = FormBazaNabywcow();
    okno->UstawTrybWyboru(false);
    okno->show();
    // The grid viewport is repainted synchronously, so each measurement covers the filter change
    // and the painting of the first screen.
    auto ekran = [&](const QString &nazwa, const QString &adres) {
        okno->FNazwaEdit->setText(nazwa);
        okno->FAdresEdit->setText(adres);
        okno->ZmianaFiltru();
        okno->FSiatka->viewport()->repaint();
    };
    std::printf("filter + first screen, no filter (%d rows): %.1f ms\n", liczba,
                Zmierz([&] { ekran(QString(), QString()); }));
    double ms = Zmierz([&] { ekran(QStringLiteral("ŻÓŁĆ NR 12"), QString()); });
    // recordCount() is read after the measured filter, so it shows that filter's row count.
    std::printf("filter + first screen, name \"ŻÓŁĆ NR 12\": %.1f ms (%d rows)\n", ms, n.recordCount());
    ms = Zmierz([&] { ekran(QString(), QStringLiteral("łódź")); });
    std::printf("filter + first screen, address \"łódź\": %.1f ms (%d rows)\n", ms, n.recordCount());
    std::printf("filter + first screen, name that matches nothing: %.1f ms\n",
                Zmierz([&] { ekran(QStringLiteral("nikt taki"), QString()); }));
    okno->UsunFiltr();
    // A click before timing, so the measured click on column 5 is not the first.
    okno->PoKliknieciuNaglowka(5);
    std::printf("sort by NIP + first screen: %.1f ms\n", Zmierz([&] {
                    okno->PoKliknieciuNaglowka(5);
                    okno->FSiatka->viewport()->repaint();
                }));
    okno->hide();

    // Export, then import into an empty data file.
    okno->Sortowanie.clear();
    okno->UsunFiltr();
    const QString csv = dom.filePath(QStringLiteral("kartoteka.csv"));
    t.restart();
    okno->EksportujDoPliku(csv);
    std::printf("CSV export of %d rows: %.0f ms\n", liczba, t.nsecsElapsed() / 1e6);

    {
        QFile f(csv);
        f.open(QIODevice::ReadOnly);
        const QByteArray b = f.readAll();
        t.restart();
        // Decoding and splitting are timed apart, from bytes already in memory, so the disk read
        // is left out.
        const QString tekst = platform::decodeFileText(b);
        const double dekodowanie = t.nsecsElapsed() / 1e6;
        t.restart();
        const _PlikCSV r = RozbierzCSV(tekst, QLatin1Char(';'));
        std::printf("  of which: decoding %.1f ms, splitting %.0f ms (%lld records)\n", dekodowanie,
                    t.nsecsElapsed() / 1e6, static_cast<long long>(r.wiersze.size()));
        // The same file as a spreadsheet saves it in UTF-8, and with one stray Windows-1250 byte
        // on every line (each line then weighs both readings). Best of five.
        const QByteArray utf8 = platform::fromWindows1250(b).toUtf8();
        // A stray byte goes before each CRLF, so every line holds non-UTF-8 input.
        const QByteArray zBledami = QByteArray(utf8).replace("\r\n", "\xB9\r\n");
        for (const auto &[nazwa, bajty] : {std::pair{"Windows-1250", &b}, std::pair{"UTF-8", &utf8},
                                           std::pair{"UTF-8, a stray byte per line", &zBledami}}) {
            // The minimum of five runs is kept to damp noise.
            double najlepszy = 1e9;
            qsizetype dlugosc = 0;
            for (int i = 0; i < 5; ++i) {
                t.restart();
                dlugosc = platform::decodeFileText(*bajty).size();
                najlepszy = std::min(najlepszy, t.nsecsElapsed() / 1e6);
            }
            std::printf("  decoding alone, %s: %.2f ms (%lld bytes, %lld characters)\n", nazwa, najlepszy,
                        static_cast<long long>(bajty->size()), static_cast<long long>(dlugosc));
        }
    }
    // A second module over a fresh copy receives the import, leaving the source table for
    // comparison.
    TDataModuleFak cel;
    const QString plikCelu = KopiaSzablonu(dom, QStringLiteral("cel.kes"));
    cel.Baza.open(plikCelu, DomyslneHasloBazy());
    cel.Nabywcy.open();
    t.restart();
    const _PlikCSV plik = WczytajPlikCSV(csv, QLatin1Char(';'));
    const double odczyt = t.nsecsElapsed() / 1e6;
    // Mappings come from the first row, the header, and are matched automatically to the target's
    // import fields.
    QList<_PowiazaniePola> p = PowiazaniaZNaglowka(plik.wiersze.constFirst().pola);
    Automapuj(p, PolaImportu(cel.Nabywcy));
    const _WynikImportu w = ImportujWiersze(cel.Nabywcy, plik, p);
    const double razem = t.nsecsElapsed() / 1e6;
    // Rows per second is added rows over total seconds: 100000 rows in 2000 ms gives 50000.
    std::printf("CSV import of %d lines: read+parse %.0f ms, total %.0f ms = %.0f rows/s%s\n", w.dodane, odczyt,
                razem, w.dodane / (razem / 1000.0), w.blad.isEmpty() ? "" : " (refused!)");

    // The round trip column by column: the export wrote the rows in name order, the import
    // added them in file order.
    {
        const char *kolumny[] = {"KONTRAHENTS", "KONTRAHENT", "NIP", "PESEL", "REGON", "ADRES1", "ADRES2", "RABAT",
                                 "UWAGI", "TELEFON", "FAX", "OSOBA_KONTAKT", "EMAIL", "WWW", "RACHUNEK", "GRUPA",
                                 "DOM_TYT1", "DOM_TYT2", "DOM_KWOTA"};
        int zleKolumny = 0;
        for (const char *k : kolumny) {
            // The source is read in name order and the target in IDK order, so row r of each
            // should be the same contractor.
            modul.WykonajSQL(QStringLiteral("select %1 from SL_KONTRAHENT order by KONTRAHENT").arg(k), true);
            cel.WykonajSQL(QStringLiteral("select %1 from SL_KONTRAHENT order by IDK").arg(k), true);
            platform::Dataset &a = modul.Zapytanie, &b = cel.Zapytanie;
            // A count mismatch counts as the larger count of differing rows (100000 against 99990
            // gives 100000). The shared rows are still compared on top of that.
            int rozne = a.recordCount() == b.recordCount() ? 0 : std::max(a.recordCount(), b.recordCount());
            for (int r = 0; r < std::min(a.recordCount(), b.recordCount()); ++r) {
                const QVariant va = a.rawValue(r, 0), vb = b.rawValue(r, 0);
                // RABAT and DOM_KWOTA are compared as numbers and for nullness, so text formatting
                // differences do not count; all other columns are compared as strings.
                const bool liczba = QByteArray(k) == "RABAT" || QByteArray(k) == "DOM_KWOTA";
                if (liczba ? (va.isNull() != vb.isNull() || va.toDouble() != vb.toDouble()) : va.toString() != vb.toString())
                    ++rozne;
            }
            if (rozne) {
                ++zleKolumny;
                std::printf("  column %s: %d rows differ\n", k, rozne);
            }
        }
        std::printf("round trip column by column: %s\n", zleKolumny ? "DIFFERENCES" : "all 19 columns equal");
    }

    // The same rows through the register's grid (as the import dialog does it).
    modul.WykonajSQL(QStringLiteral("delete from SL_KONTRAHENT"), false);
    okno->UsunFiltr();
    okno->show();
    t.restart();
    const _WynikImportu w2 = ImportujWiersze(modul.Nabywcy, WczytajPlikCSV(csv, QLatin1Char(';')), p);
    const double zSiatka = t.nsecsElapsed() / 1e6;
    std::printf("same import into the register shown on screen: %.0f ms = %.0f rows/s\n", zSiatka,
                w2.dodane / (zSiatka / 1000.0));

    // The sqlcipher tool inserting the same rows in one transaction.
    const QString plikCli = KopiaSzablonu(dom, QStringLiteral("cli.kes"));
    {
        TDataModuleFak m;
        // Opening through TDataModuleFak gives the CLI file the same schema. The block closes it
        // before sqlcipher opens the file.
        m.Baza.open(plikCli, DomyslneHasloBazy()); // the same upgraded schema
    }
    QStringList kolumny;
    QVector<int> indeksy;
    // Only the checked mappings become script columns; indeksy keeps their positions in the CSV
    // rows.
    for (int j = 0; j < p.size(); ++j)
        if (p.at(j).zaznaczone) {
            kolumny << p.at(j).pole;
            indeksy << j;
        }
    QString skrypt = QStringLiteral("PRAGMA key=") + platform::sqlQuote(DomyslneHasloBazy()) + QStringLiteral(";\nBEGIN;\n");
    // Row 0 is the header, so data starts at 1.
    for (int i = 1; i < plik.wiersze.size(); ++i) {
        QStringList v;
        for (int j : indeksy) {
            // value(j) yields an empty string when a row has fewer fields.
            const QString t = plik.wiersze.at(i).pola.value(j);
            if (p.at(j).pole == QLatin1String("RABAT") || p.at(j).pole == QLatin1String("DOM_KWOTA")) {
                const auto x = LiczbaZTekstu(t);
                // Unparsable numbers become NULL. 'g' with 17 digits writes the double at full
                // precision.
                v << (x ? QString::number(*x, 'g', 17) : QStringLiteral("NULL"));
            } else {
                v << platform::sqlQuote(t);
            }
        }
        skrypt += QStringLiteral("INSERT INTO SL_KONTRAHENT (") + kolumny.join(QLatin1Char(',')) + QStringLiteral(") VALUES (")
                  + v.join(QLatin1Char(',')) + QStringLiteral(");\n");
    }
    // The final count(*) is what the CLI prints as its output, shown as "count".
    skrypt += QStringLiteral("COMMIT;\nSELECT count(*) FROM SL_KONTRAHENT;\n");
    const QString plikSkryptu = dom.filePath(QStringLiteral("wstaw.sql"));
    {
        QFile f(plikSkryptu);
        // The benchmark stops with exit code 1 when the script cannot be written.
        if (!f.open(QIODevice::WriteOnly) || f.write(skrypt.toUtf8()) < 0)
            return 1;
    }
    QProcess cli;
    cli.setStandardInputFile(plikSkryptu);
    t.restart();
    cli.start(QStringLiteral("sqlcipher"), {plikCli});
    // Waits at most 600000 ms, ten minutes.
    cli.waitForFinished(600000);
    const double czasCli = t.nsecsElapsed() / 1e6;
    const QString wynikCli = QString::fromUtf8(cli.readAllStandardOutput()).trimmed();
    // Up to 200 characters of the tool's error output are appended to the line.
    std::printf("sqlcipher CLI, same %d rows in one transaction: %.0f ms = %.0f rows/s (count %s)%s\n",
                plik.wiersze.size() - 1, czasCli, (plik.wiersze.size() - 1) / (czasCli / 1000.0), qPrintable(wynikCli),
                qPrintable(QString::fromUtf8(cli.readAllStandardError()).left(200)));
    return 0;
}
