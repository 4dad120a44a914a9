// Register commands with 100 000 orders: "Usuń wszystkie z listy /zgodnie z
// filtrem/" of 10 000 listed rows (question answered "Tak"), compared with one
// "delete ... where <condition>" statement; and the list's refresh after one
// edited order is stored (the edited row current again), at the top, the
// middle and the end of the list.
// Run by hand: ./build/bench_register_commands [rows]
#include "bench/Wspolne.h"
#include "app/FormNawigator.h"
#include "app/OperacjeRejestru.h"
#include "app/PasekFiltru.h"
#include "app/PoleceniaRejestru.h"
#include "app/WidokRejestru.h"
#include "platform/HtmlLabel.h"
#include "platform/Messages.h"
#include "store/BazaDanych.h"
#include "store/Faktura.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// The populated data file: `liczba` orders, every tenth for "Do usunięcia".
void Wypelnij(const QString &plik, int liczba)
{
    TDataModuleFak modul;
    modul.Baza.open(plik, gHasloBazy);
    platform::Connection::Transaction tr(modul.Baza);
    // 500 rows go into each multi-row insert, so 100 000 orders take 200 statements. std::min
    // keeps the last batch inside liczba.
    const int paczka = 500;
    for (int i = 0; i < liczba; i += paczka) {
        QStringList wiersze;
        for (int k = i; k < std::min(liczba, i + paczka); ++k)
            wiersze << QStringLiteral("(%1, 2, %2, '%3', 'Jan Kowalski', '%4', %5, 0, 'PLN', 'Faktura %6')")
                           .arg(k % 3 + 1)
                           .arg(43000 + k % 3000)
                           .arg(k % 10 == 0 ? QStringLiteral("Do usunięcia") : QStringLiteral("Odbiorca %1").arg(k % 97))
                           .arg(k, 26, 10, QLatin1Char('0'))
                           .arg(10 + k % 1000)
                           .arg(k);
        // Each row gets: kind k%3+1, day 43000+k%3000, and the account k zero-padded to 26 digits.
        // The amount is 10+k%1000 with nothing paid. The recipient is "Do usunięcia" when k%10 is
        // 0, so 100 000 orders give 10 000 such rows.
        modul.Baza.exec(QStringLiteral("insert into przelewy (typ_dok, wplata, data_wystawienia, odbiorca, zlec, "
                                       "odbiorca_konto, kwota, wplata_kwota, waluta, bnk_tytulem) values ")
                        + wiersze.join(QLatin1Char(',')));
    }
    tr.commit();
}

// nsecsElapsed keeps fractions of a millisecond.
double Ms(const QElapsedTimer &t) { return t.nsecsElapsed() / 1e6; }

// Takes the vector by value so sorting leaves the caller's samples alone. v.size()/2 is the middle
// of 3 or 5 samples, the only sizes used here.
double Mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    // Runs offscreen unless a platform is already set, so no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // At least 10 rows, so liczba/2 and liczba-1 in part 2 are distinct rows.
    const int liczba = argc > 1 ? std::max(10, atoi(argv[1])) : 100000;

    QTemporaryDir dom;
    // The program's settings are read from and written to the temporary folder, not the user's
    // own.
    qputenv("HOME", dom.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (dom.path() + QStringLiteral("/.config")).toUtf8());
    bench::WypisujKomunikaty(true);

    const QString wzor = bench::KopiaSzablonu(dom, QStringLiteral("wzor.kes"));
    QElapsedTimer t;
    t.start();
    // wzor is filled once and copied to dane.kes before each measurement, so every try starts from
    // the same rows.
    Wypelnij(wzor, liczba);
    std::printf("rows inserted: %d in %.0f ms\n", liczba, Ms(t));

    const QString plik = dom.filePath(QStringLiteral("dane.kes"));
    QDir().mkpath(dom.path() + QStringLiteral("/.config/ravmont/kestrino"));
    {
        QFile ini(dom.path() + QStringLiteral("/.config/ravmont/kestrino/kestrino.ini"));
        if (!ini.open(QIODevice::WriteOnly))
            return 1;
        // Names dane.kes as the data file in the settings written under the temporary config
        // folder.
        ini.write("[BazaDanych]\nDataFile=" + plik.toUtf8() + "\n[Aktualizacja]\nSprawdz=99999\n");
    }

    // 1. Delete all listed under a filter, three times on a fresh copy each.
    std::vector<double> polecenie, samoUsuwanie, warunkiem;
    for (int proba = 0; proba < 3; ++proba) {
        // Removing the old file first keeps QFile::copy from failing on an existing target.
        QFile::remove(plik);
        QFile::copy(wzor, plik);
        TDataModuleFak modul;
        TFormPanelGlowny okno;
        okno.show();
        okno.StartProgramu();
        TPasekFiltru *pasek = okno.FRejestr->FPasekFiltru;
        pasek->FOdbiorcaCombo->setEditText(QStringLiteral("Do usunięcia"));
        emit pasek->FOdbiorcaCombo->lineEdit()->returnPressed();
        const int listowane = okno.FRejestr->FSiatka->model()->rowCount();
        t.restart();
        // Only collecting the listed keys and deleting them is timed here, without the question,
        // refresh or paint.
        const QVector<qint64> klucze = KluczeListy(modul.Przelewy);
        const _WynikUsuwania w = UsunPrzelewy(modul.Baza, klucze);
        samoUsuwanie.push_back(Ms(t));
        if (!w.ok || w.usuniete != listowane)
            std::fprintf(stderr, "deleted %d of %d: %s\n", w.usuniete, listowane, qPrintable(w.blad));
        // The whole command on the next copy: question, delete, filter reset, list and summary painted.
        QFile::remove(plik);
        QFile::copy(wzor, plik);
        okno.OtworzBazeDanych();
        emit pasek->FOdbiorcaCombo->lineEdit()->returnPressed();
        t.restart();
        // grab() on the grid and the summary forces a real paint, so painting is inside the
        // measured time.
        okno.FPolecenia->FUsunWszystkieZListyAkcja->trigger();
        okno.FRejestr->FSiatka->grab();
        okno.FRejestr->FPodsumowanie->grab();
        polecenie.push_back(Ms(t));
        if (proba == 0)
            std::printf("listed under the filter: %d; listed after the command: %d\n", listowane,
                        okno.FRejestr->FSiatka->model()->rowCount());
        // The same rows with one statement on the condition, for comparison.
        QFile::remove(plik);
        QFile::copy(wzor, plik);
        okno.OtworzBazeDanych();
        emit pasek->FOdbiorcaCombo->lineEdit()->returnPressed();
        t.restart();
        // Deletes the same rows with the register's current filter condition as the WHERE clause.
        modul.WykonajSQL(QStringLiteral("delete from przelewy where ") + okno.FRejestr->Warunek, false);
        warunkiem.push_back(Ms(t));
    }
    std::printf("delete all listed (keys, one transaction): %.1f ms\n", Mediana(samoUsuwanie));
    std::printf("  the whole command (delete, filter reset, list of the rest, summary, paint): %.1f ms\n",
                Mediana(polecenie));
    std::printf("  one statement on the condition instead: %.1f ms\n", Mediana(warunkiem));

    // 2. The list after one edit: store the order, query the list again, make
    // the edited row current, paint.
    QFile::remove(plik);
    QFile::copy(wzor, plik);
    TDataModuleFak modul;
    TFormPanelGlowny okno;
    okno.show();
    okno.StartProgramu();
    QTableView *siatka = okno.FRejestr->FSiatka;
    // Rows at the top, middle and end of the list show whether making the edited row current again
    // costs more further down.
    for (const int wiersz : {0, liczba / 2, liczba - 1}) {
        std::vector<double> czasy;
        bool biezacy = true;
        for (int i = 0; i < 5; ++i) {
            modul.Przelewy.moveTo(wiersz);
            const int idp = int(modul.Przelewy[QStringLiteral("idp")].asInteger());
            auto dane = modul.PobierzPrzelew(idp);
            // The title changes with i, so each of the five stores writes a different value.
            dane->bnk_tytulem = QStringLiteral("zmieniony %1").arg(i);
            t.restart();
            modul.ZapiszPrzelew(dane.get());
            // Re-queries the list and makes order idp current again. The check below needs both
            // the grid row and the dataset's idp to match.
            okno.FRejestr->OdswiezIWskaz(idp);
            siatka->grab();
            okno.FRejestr->FPodsumowanie->grab();
            czasy.push_back(Ms(t));
            // biezacy stays true only if all five refreshes leave the edited order current at its
            // old row.
            biezacy = biezacy && siatka->currentIndex().row() == wiersz
                      && modul.Przelewy[QStringLiteral("idp")].asInteger() == idp;
        }
        std::printf("refresh after one edit, row %d: %.1f ms (row current again: %s)\n", wiersz, Mediana(czasy),
                    biezacy ? "yes" : "NO");
    }
    return 0;
}
