// Register list with 100 000 orders: time from a filter change to the grid
// and the summary line painted, a header-click sort, and scrolling to the end.
// It prints the data file's size and the page cache the connection chose for
// it (a cache smaller than the file makes every filter change read and
// decrypt the whole file again).
// Run by hand: ./build/bench_register_list [rows] [screenshot folder]
// Measured on 1 000 000 orders (a 172 MB file), 8 cores, offscreen, median of 5
// (before: the fixed 128 MiB cache; after: the cache sized from the file,
// 247 MiB here; a 329 MiB cache gave the same times, so the file fits):
//                                  before     after
//   start-up (list and summary)   2089 ms   1952 ms
//   filter kind                   2120 ms    817 ms
//   filter payment state          1472 ms    359 ms
//   filter amount ">500"          2606 ms   1681 ms
//   filter recipient "łódź"       2555 ms   1289 ms
//   filter reset                  2627 ms   1828 ms
//   sort by "Kwota"               2650 ms   2076 ms
//   sort by "Do zapłaty"          2809 ms   2342 ms
#include "bench/Wspolne.h"
#include "app/FormNawigator.h"
#include "app/PasekFiltru.h"
#include "app/WidokRejestru.h"
#include "platform/Appearance.h"
#include "platform/HtmlLabel.h"
#include "platform/Messages.h"
#include "store/BazaDanych.h"
#include "store/Faktura.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QMouseEvent>
#include <QMenu>
#include <QScreen>
#include <QThread>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>
#include <functional>
#include <vector>

using bench::Zmierz;

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::applyProgramLook();
    const QString zrzuty = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    const int liczba = argc > 1 ? std::max(1, atoi(argv[1])) : 100000;

    QTemporaryDir dom;
    qputenv("HOME", dom.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (dom.path() + QStringLiteral("/.config")).toUtf8());
    bench::WypisujKomunikaty();

    const QString plik = bench::KopiaSzablonu(dom, QStringLiteral("dane.kes"));
    TDataModuleFak modul;
    modul.Baza.open(plik, gHasloBazy);

    QElapsedTimer t;
    t.start();
    {
        static const char *odbiorcy[] = {"Kowalski Jan", "Nowak Sp. z o.o.", "Zakład Energetyczny Łódź",
                                         "Wiśniewska Anna", "Urząd Skarbowy", "ŻABKA Polska"};
        platform::Connection::Transaction tr(modul.Baza);
        const int paczka = 500;
        for (int i = 0; i < liczba; i += paczka) {
            QStringList wiersze;
            for (int k = i; k < std::min(liczba, i + paczka); ++k) {
                const double kwota = 10 + (k * 37 % 100000) / 10.0;
                const double wplacono = k % 3 == 0 ? kwota : 0;
                wiersze << QStringLiteral("(%1, %2, %3, '%4', '%5', 'Firma', 'FI', '%6', %7, %8, 1.5, 'PLN', %9, 'Faktura %10')")
                               .arg(k % 3 + 1)
                               .arg(k % 2 + 1)
                               .arg(43000 + k % 3000)
                               .arg(QString::fromUtf8(odbiorcy[k % 6]))
                               .arg(QString::fromUtf8(odbiorcy[k % 6]).left(5).toUpper())
                               .arg(QStringLiteral("%1").arg(k, 26, 10, QLatin1Char('0')))
                               .arg(kwota, 0, 'f', 2)
                               .arg(wplacono, 0, 'f', 2)
                               .arg(43000 + k % 3000 + 14)
                               .arg(k);
            }
            modul.Baza.exec(QStringLiteral("insert into przelewy (typ_dok, wplata, data_wystawienia, odbiorca, "
                                              "obiorca_skrot, zlec, zleceniodawca_skrot, odbiorca_konto, kwota, "
                                              "wplata_kwota, oplata, waluta, termin_platnosci_data, bnk_tytulem) values ")
                               + wiersze.join(QLatin1Char(',')));
        }
        if (!zrzuty.isEmpty()) {
            // The widest values a user can have: the largest amount, owed and overpaid.
            modul.Baza.exec(QStringLiteral("insert into przelewy (typ_dok, wplata, data_wystawienia, odbiorca, obiorca_skrot, "
                                           "kwota, wplata_kwota, oplata, waluta, termin_platnosci_data, bnk_tytulem) values "
                                           "(1, 1, 46384, 'Przedsiębiorstwo Wielobranżowe Łęczyca', 'PWŁ', 999999999.99, 0, "
                                           "999999999.99, 'PLN', 46384, 'Faktura 999999'), "
                                           "(1, 1, 46384, 'Zakład Energetyczny Łódź', 'ZEŁ', 0, 999999999.99, 0, 'PLN', "
                                           "46384, 'Nadpłata')"));
        }
        tr.commit();
    }
    std::printf("rows inserted: %d in %.0f ms\n", liczba, t.nsecsElapsed() / 1e6);
    modul.Baza.close();
    std::printf("data file: %.0f MB\n", QFileInfo(plik).size() / 1e6);

    QDir().mkpath(dom.path() + QStringLiteral("/.config/ravmont/kestrino"));
    {
        QFile ini(dom.path() + QStringLiteral("/.config/ravmont/kestrino/kestrino.ini"));
        ini.open(QIODevice::WriteOnly);
        ini.write("[BazaDanych]\nDataFile=" + plik.toUtf8() + "\n[Aktualizacja]\nSprawdz=99999\n");
    }

    TFormPanelGlowny okno;
    TPasekFiltru *pasek = okno.FRejestr->FPasekFiltru;
    QTableView *siatka = okno.FRejestr->FSiatka;
    auto maluj = [&] {
        // grab() paints the widgets for real, as the screen would
        siatka->grab();
        okno.FRejestr->FPodsumowanie->grab();
    };

    t.restart();
    okno.show();
    okno.StartProgramu();
    QCoreApplication::processEvents();
    maluj();
    std::printf("start-up (open, upgrade check, list of all rows, summary, paint): %.1f ms\n", t.nsecsElapsed() / 1e6);
    std::printf("listed rows: %d\n", siatka->model()->rowCount());
    {
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(modul.Baza.handle(), "PRAGMA cache_size", -1, &st, nullptr);
        if (st && sqlite3_step(st) == SQLITE_ROW)
            std::printf("page cache: %.0f MiB\n", -sqlite3_column_int64(st, 0) / 1024.0);
        sqlite3_finalize(st);
    }

    int zmiana = 0;
    std::printf("filter kind (Przelew <-> wszystkie): %.1f ms\n", Zmierz([&] {
                    pasek->FRodzajCombo->setCurrentIndex(++zmiana % 2);
                    maluj();
                }));
    std::printf("filter payment state (Niezapłacone <-> Wszystkie): %.1f ms\n", Zmierz([&] {
                    pasek->FPlatnoscCombo->setCurrentIndex(++zmiana % 2 ? 2 : 0);
                    maluj();
                }));
    pasek->FPlatnoscCombo->setCurrentIndex(0);
    pasek->FRodzajCombo->setCurrentIndex(0);
    std::printf("filter amount \">500\" (Enter): %.1f ms\n", Zmierz([&] {
                    pasek->FKwotaEdit->setText(QStringLiteral(">500"));
                    emit pasek->FKwotaEdit->returnPressed();
                    maluj();
                }));
    std::printf("  listed rows: %d\n", siatka->model()->rowCount());
    pasek->FKwotaEdit->clear();
    std::printf("filter recipient \"łódź\" (Enter): %.1f ms\n", Zmierz([&] {
                    pasek->FOdbiorcaCombo->setEditText(QStringLiteral("łódź"));
                    emit pasek->FOdbiorcaCombo->lineEdit()->returnPressed();
                    maluj();
                }));
    std::printf("  listed rows: %d\n", siatka->model()->rowCount());
    std::printf("filter reset (Usuń filtr): %.1f ms\n", Zmierz([&] {
                    okno.FRejestr->UsunFiltr();
                    maluj();
                }));
    std::printf("sort by header click (Kwota): %.1f ms\n", Zmierz([&] {
                    okno.FRejestr->SortujWedlugKolumny(10);
                    maluj();
                }));
    std::printf("sort by header click (Do zapłaty): %.1f ms\n", Zmierz([&] {
                    okno.FRejestr->SortujWedlugKolumny(13);
                    maluj();
                }));
    okno.FRejestr->UsunFiltr();
    std::printf("scroll to the end: %.1f ms\n", Zmierz([&] {
                    siatka->scrollToTop();
                    maluj();
                    siatka->scrollToBottom();
                    maluj();
                }));
    std::printf("page down x 50 from the top, painted each time: %.1f ms\n", Zmierz([&] {
                    siatka->scrollToTop();
                    for (int i = 0; i < 50; ++i) {
                        siatka->verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
                        maluj();
                    }
                }, 3));

    if (!zrzuty.isEmpty()) {
        auto czekaj = [](int ms) {
            QElapsedTimer w;
            w.start();
            while (w.elapsed() < ms) {
                QCoreApplication::processEvents();
                QThread::msleep(10);
            }
        };
        auto zrzut = [&](const QString &nazwa) {
            czekaj(400);
            const bool ok = QGuiApplication::primaryScreen()->grabWindow(0).save(zrzuty + QLatin1Char('/') + nazwa);
            std::printf("screenshot %s: %s\n", qPrintable(nazwa), ok ? "saved" : "FAILED");
        };
        okno.FRejestr->SortujWedlugKolumny(10); // "Kwota" ascending
        okno.FRejestr->SortujWedlugKolumny(10); // and descending: the largest amount on top
        siatka->setFocus();
        zrzut(QStringLiteral("okno_glowne.png"));
        siatka->horizontalScrollBar()->setValue(siatka->horizontalScrollBar()->maximum());
        zrzut(QStringLiteral("okno_glowne_prawa.png"));
        siatka->horizontalScrollBar()->setValue(0);
        // A text field's context menu, as a right click opens it.
        std::unique_ptr<QMenu> menu(pasek->FKwotaEdit->createStandardContextMenu());
        pasek->FKwotaEdit->setText(QStringLiteral("1\u00a0000,50"));
        menu->popup(pasek->FKwotaEdit->mapToGlobal(QPoint(10, pasek->FKwotaEdit->height())));
        zrzut(QStringLiteral("menu_pola.png"));
        menu->close();
        pasek->FKwotaEdit->clear();
        // The calendar of the exact date range, opened by a click on the field's arrow.
        pasek->FRodzajZakresuCombo->setCurrentIndex(1);
        QDateEdit *od = pasek->FDataOdEdit;
        const QPointF strzalka(od->width() - 8, od->height() / 2);
        QMouseEvent klik(QEvent::MouseButtonPress, strzalka, od->mapToGlobal(strzalka), Qt::LeftButton,
                         Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(od, &klik);
        zrzut(QStringLiteral("kalendarz.png"));
    }
    return 0;
}
