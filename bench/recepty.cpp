// Pad files at the largest size the program takes (10 pads of 10 000
// prescriptions): reading the file, numbering every prescription, and laying
// the print job out (three to a sheet, with the receipt). Run by hand:
//   build/bench_recepty [pads [prescriptions-per-pad]]
#include "platform/Fonts.h"
#include "platform/Printer.h"
#include "prescriptions/Wniosek.h"
#include "printing/Blankiet.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPrinter>
#include <cstdio>

int main(int argc, char **argv)
{
    // The offscreen platform is set only when none is given, so page layout works without a
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::loadFonts();
    const int bloczki = argc > 1 ? atoi(argv[1]) : 10;
    // With no arguments the file has 10 pads, each holding MaksReceptWBloczku prescriptions.
    const int naBloczek = argc > 2 ? atoi(argv[2]) : MaksReceptWBloczku;

    // The surname is written as raw bytes, matching the windows-1250 encoding that the header
    // declares.
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"windows-1250\"?><komunikat><wniosek id=\"1\">"
                     "<lekarz pesel=\"85010112345\" nazwisko=\"\xA3\xEA\x63ka\" imiona=\"Anna\"/>";
    for (int i = 0; i < bloczki; ++i)
        // Pad i starts its six-digit sequence at i * 10 000.
        xml += "<bloczki lp_bloczka=\"" + QByteArray::number(i + 1) + "\" nr_recepty_od=\"061234567890"
               + QByteArray::number(i * 10000).rightJustified(6, '0') + "10\" liczba_recept=\""
               + QByteArray::number(naBloczek) + "\"/>";
    xml += "</wniosek></komunikat>";

    QElapsedTimer t;
    t.start();
    _Wniosek w;
    QString blad;
    // If the file cannot be read, the parser's message is printed and nothing further is timed.
    if (!CzytajWniosek(xml, w, &blad)) {
        std::fprintf(stderr, "%s\n", qPrintable(blad));
        return 1;
    }
    const qint64 czytanie = t.nsecsElapsed();
    t.restart();
    // One true entry per pad selects every pad, so every prescription in the file is numbered.
    const std::vector<_DaneRecepty> recepty = ZbudujRecepty(w, std::vector<bool>(size_t(bloczki), true), {});
    const qint64 numeracja = t.nsecsElapsed();

    TFormPrzelew zadanie;
    zadanie.ListaRecept = recepty;
    zadanie.ReceptNaStronie = 3;
    // Three prescriptions fit on a sheet and the count is rounded up; for example, 10
    // prescriptions give (10 + 2) / 3 = 4 pages.
    zadanie.LiczbaStronRecept = (int(recepty.size()) + 2) / 3;
    QPrinter &drukarka = platform::SharedPrinter();
    drukarka.setOutputFormat(QPrinter::PdfFormat);
    drukarka.setPageOrientation(QPageLayout::Landscape);
    t.restart();
    // FormatujStrony returns the page count that is printed with the layout time.
    const int strony = zadanie.FormatujStrony(drukarka);
    const qint64 uklad = t.nsecsElapsed();

    std::printf("file: %d bytes, %d pads, %d prescriptions\n", int(xml.size()), w.LiczbaBloczkow(), w.LiczbaRecept());
    std::printf("read the pad file:      %8.2f ms\n", czytanie / 1e6);
    std::printf("number every one:       %8.2f ms\n", numeracja / 1e6);
    std::printf("lay the job out:        %8.2f ms (%d pages)\n", uklad / 1e6, strony);
    return 0;
}
