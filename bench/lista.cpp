// List report of 10 000 orders: building the report from the query, laying it
// out for the printer, and writing its PDF. Run by hand:
//   QT_QPA_PLATFORM=offscreen build/bench_lista [orders [copy-of-the-pdf]]
#include "platform/Database.h"
#include "platform/Dataset.h"
#include "platform/Fonts.h"
#include "platform/Opener.h"
#include "platform/Printer.h"
#include "platform/Text.h"
#include "printing/PreviewFrm.h"
#include "printing/PrzygotujWydruk.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>
#include <cstdio>

// Creates an encrypted database of generated orders and builds a list report from a query over it.
// It then times four stages in order: building the report, laying out its pages for a PDF-format
// shared printer, saving a PDF through the preview window, and printing every page to the
// printer's file. Each stage reads the elapsed time with restart(), so each figure covers only its
// own stage. An optional second argument copies the saved PDF elsewhere. The exit code is 1 when
// no PDF path came back.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::loadFonts();
    platform::setOpenHandler([](const QString &) { return true; });
    const int ile = argc > 1 ? atoi(argv[1]) : 10000;

    QTemporaryDir dir;
    const QString plik = dir.filePath(QStringLiteral("dane.kes"));
    // The file is created with a key and then opened with the same key.
    platform::Connection::create(plik, QStringLiteral("klucz"));
    platform::Connection baza;
    baza.open(plik, QStringLiteral("klucz"));
    baza.exec(QStringLiteral(
        "create table przelewy (idp counter, odbiorca varchar(200), odbiorca_cd varchar(200), "
        "odbiorca_konto varchar(50), zlec varchar(200), zlec_cd varchar(200), zlec_konto varchar(50), "
        "bnk_tytulem varchar(200), bnk_tytulem_cd varchar(200), data_wystawienia date, "
        "termin_platnosci_data date, kwota double, wplata_kwota double, waluta varchar(3))"));
    {
        platform::Connection::Transaction t(baza);
        const double dzien = platform::dayNumber(QDate(2025, 3, 1));
        // Issue dates spread over 30 days and due dates fall 14 days later. The amount is 10 + (i
        // % 1000) × 1.37: i = 1001 gives 11.37. Payments are 0, so dozap equals kwota.
        for (int i = 1; i <= ile; ++i)
            baza.exec(QStringLiteral("insert into przelewy (odbiorca, odbiorca_cd, odbiorca_konto, bnk_tytulem, "
                                     "bnk_tytulem_cd, data_wystawienia, termin_platnosci_data, kwota, wplata_kwota, "
                                     "waluta) values ('Odbiorca %1 Łódź', 'ul. Źródlana %1', "
                                     "'12345678901234567890123456', 'Faktura %1/2025', 'za usługi', %2, %3, %4, 0, 'PLN')")
                          .arg(i)
                          .arg(dzien + i % 30)
                          .arg(dzien + 14 + i % 30)
                          .arg(10.0 + i % 1000 * 1.37));
        // One transaction holds all inserts, so filling stays out of the timings that follow.
        t.commit();
    }

    QElapsedTimer t;
    t.start();
    platform::Dataset zapytanie(&baza);
    // Newest issue date first; (1=1) leaves the where clause always true.
    zapytanie.setSql(QStringLiteral("select (kwota-wplata_kwota) as dozap, * from przelewy where  (1=1)  order by data_wystawienia desc"));
    zapytanie.open();
    FormCreateWydruk().WydrukListyPrzelewow(zapytanie, true);
    // restart() returns the elapsed milliseconds and starts the next stage from zero.
    const qint64 budowa = t.restart();

    QPrinter &drukarka = platform::SharedPrinter();
    drukarka.setOutputFormat(QPrinter::PdfFormat);
    drukarka.setOutputFileName(dir.filePath(QStringLiteral("druk.pdf")));
    // The list is laid out in landscape.
    drukarka.setPageOrientation(QPageLayout::Landscape);
    // The page count returned here sets the range printed below.
    const int stron = FormCreateWydruk().Raport.FormatujStrony(drukarka);
    const qint64 uklad = t.restart();

    TfrmPreview &podglad = OknoPodgladu();
    // The preview saves the report built above.
    podglad.EdytorPDF = &FormCreateWydruk().Raport;
    const QString pdf = podglad.ZapiszPDF(dir.filePath(QStringLiteral("lista.pdf")), false);
    const qint64 zapis = t.restart();

    DrukujStrony(FormCreateWydruk().Raport, drukarka, 1, stron, QStringLiteral("Wydruk"));
    const qint64 druk = t.restart();

    // The copy is made only when a second argument is given.
    if (argc > 2)
        QFile::copy(pdf, QString::fromLocal8Bit(argv[2]));
    std::printf("orders: %d\n", ile);
    std::printf("build from query:      %6lld ms\n", budowa);
    std::printf("printer layout:        %6lld ms (%d pages at %d dpi)\n", uklad, stron, drukarka.resolution());
    std::printf("PDF (layout + pages):  %6lld ms (%s, %lld bytes)\n", zapis, pdf.isEmpty() ? "FAILED" : "ok",
                QFileInfo(pdf).size());
    // Pages per second comes from the layout's page count. The zero check avoids dividing by zero.
    std::printf("print to PDF printer:  %6lld ms (%.1f pages/s)\n", druk, druk ? stron * 1000.0 / druk : 0.0);
    return pdf.isEmpty() ? 1 : 0;
}
