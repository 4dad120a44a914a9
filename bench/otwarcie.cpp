// Opening a data file as the program does at start-up (connect, key check,
// schema probe, paid-amount repair, company settings, contractors) for a
// register of 1 000 and of 100 000 orders, in one run, and the ratio of the
// two. The cost should not grow with the register.
// Run by hand: ./build/bench_otwarcie [small] [large]
#include "bench/Wspolne.h"
#include "platform/Database.h"
#include "store/BazaDanych.h"
#include "store/Faktura.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

void Wypelnij(TDataModuleFak &modul, int liczba)
{
    platform::Connection::Transaction tr(modul.Baza);
    const int paczka = 500;
    for (int i = 0; i < liczba; i += paczka) {
        QStringList wiersze;
        for (int k = i; k < std::min(liczba, i + paczka); ++k)
            wiersze << QStringLiteral("(1, 2, %1, 'Odbiorca %2', 'ODB', 'Zleceniodawca', 'ZL', %3, %4, 1.5, 'PLN', "
                                      "%5, 'Faktura %2')")
                           .arg(43000 + k % 3000)
                           .arg(k)
                           .arg(10 + k % 1000)
                           .arg(k % 3 == 0 ? QStringLiteral("null") : QStringLiteral("0"))
                           .arg(43014 + k % 3000);
        modul.Baza.exec(QStringLiteral("insert into przelewy (typ_dok, wplata, data_wystawienia, odbiorca, obiorca_skrot, "
                                       "zlec, zleceniodawca_skrot, kwota, wplata_kwota, oplata, waluta, "
                                       "termin_platnosci_data, bnk_tytulem) values ")
                        + wiersze.join(QLatin1Char(',')));
    }
    tr.commit();
}

double Otworz(TDataModuleFak &modul, const QString &plik)
{
    std::vector<double> czasy;
    for (int i = 0; i < 7; ++i) {
        modul.Nabywcy.close();
        modul.Baza.close();
        QElapsedTimer t;
        t.start();
        modul.Baza.open(plik, gHasloBazy);
        modul.Nabywcy.open();
        czasy.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(czasy.begin(), czasy.end());
    return czasy[czasy.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int maly = argc > 1 ? std::max(1, atoi(argv[1])) : 1000;
    const int duzy = argc > 2 ? std::max(1, atoi(argv[2])) : 100000;
    QTemporaryDir dom;
    TDataModuleFak modul;
    QStringList pliki;
    for (int liczba : {maly, duzy}) {
        const QString plik = bench::KopiaSzablonu(dom, QStringLiteral("dane_%1.kes").arg(liczba));
        modul.Baza.open(plik, gHasloBazy);
        Wypelnij(modul, liczba);
        // A third of the orders without a paid amount, as files of older versions have them.
        modul.Baza.exec(QStringLiteral("update przelewy set wplata_kwota = null where idp % 3 = 0"));
        modul.Baza.close();
        pliki << plik;
    }
    QElapsedTimer t;
    t.start();
    modul.Baza.open(pliki.at(1), gHasloBazy);
    std::printf("first open of the %d-order file (repairs its empty paid amounts once): %.1f ms\n", duzy,
                t.nsecsElapsed() / 1e6);
    modul.Baza.close();
    const double a = Otworz(modul, pliki.at(0));
    const double b = Otworz(modul, pliki.at(1));
    std::printf("open, %6d orders: %.1f ms (median of 7)\n", maly, a);
    std::printf("open, %6d orders: %.1f ms (median of 7)\n", duzy, b);
    std::printf("ratio: %.2fx\n", b / a);
    return 0;
}
