// PDF export of 1 000 orders through the print job: pages per second and file
// size. Run by hand:
//   QT_QPA_PLATFORM=offscreen build/bench_eksport_pdf [orders [barcodes 0/1 [folder to keep the PDF in [short form 0/1]]]]
#include "platform/Fonts.h"
#include "platform/Opener.h"
#include "platform/Text.h"
#include "printing/Blankiet.h"
#include "store/Faktura.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

// Builds a print job of generated orders through FormPrzelew, exports it to one PDF with
// EksportPDF, and prints the elapsed time, pages per second and file size. Command-line arguments
// give the order count, the title-barcode flag, the output folder and the short-form flag. All of
// them are set before the first order is added. The exit code is 0 only when the export reports
// success.
int main(int argc, char **argv)
{
    // The offscreen platform is set only when none is given, so a platform chosen in the
    // environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::loadFonts();
    // The handler accepts every path and does nothing else.
    platform::setOpenHandler([](const QString &) { return true; });
    const int ile = argc > 1 ? atoi(argv[1]) : 1000;
    gTytul1JakoBarCode = argc > 2 && atoi(argv[2]) != 0;
    QTemporaryDir dir;
    // An empty or missing third argument falls back to the temporary folder, which is removed when
    // dir goes out of scope. The trailing slash lets file names be appended directly.
    gKatalogDokumentow = (argc > 3 && argv[3][0] ? QString::fromLocal8Bit(argv[3]) : dir.path()) + QLatin1Char('/');
    const bool skrocone = argc > 4 && atoi(argv[4]) != 0;

    TFormPrzelew &zadanie = FormPrzelew();
    for (int i = 1; i <= ile; ++i) {
        _PrzelewDane d;
        // Every tenth order (i = 10, 20, ...) gets typ_dok 3, which the printout calls a
        // tax-office form.
        d.typ_dok = i % 10 == 0 ? 3 : 1;
        d.wplata = 2;
        // Only typ_dok 1 orders can be short, so the tenth orders never are.
        d.skrocony = skrocone && d.typ_dok == 1 ? 1 : 0;
        d.odbiorca = QStringLiteral("Odbiorca %1 Żółta Łąka").arg(i);
        d.odbiorca_cd = QStringLiteral("ul. Źródlana %1, Gdańsk").arg(i);
        d.odbiorca_konto = QStringLiteral("12345678901234567890123456");
        d.zlec = QStringLiteral("Jan Kowalski");
        d.zlec_konto = QStringLiteral("98765432109876543210987654");
        d.bnk_tytulem = QStringLiteral("Faktura %1/2025").arg(i);
        d.bnk_tytulem_cd = QStringLiteral("za usługi");
        d.kwota = 100 + i * 0.37;
        d.waluta = QStringLiteral("PLN");
        d.data_wystawienia = platform::dayNumber(QDate(2025, 3, 14));
        // The second argument is true only for the first order.
        zadanie.DodajPrzelew(d, i == 1);
    }

    const QString plik = gKatalogDokumentow + QStringLiteral("druk.pdf");
    QElapsedTimer t;
    t.start();
    const bool ok = zadanie.EksportPDF(plik, true, true);
    const qint64 ms = t.elapsed();
    std::printf("orders: %d (every tenth a tax-office form), title barcodes: %s\n", ile,
                gTytul1JakoBarCode ? "yes" : "no");
    // Pages per second counts one page per order. The ms check avoids dividing by zero when the
    // export takes under a millisecond.
    std::printf("PDF export: %lld ms, %.1f pages/s, %lld bytes (%s)\n", ms, ms ? ile * 1000.0 / ms : 0.0,
                QFileInfo(plik).size(), ok ? "ok" : "FAILED");
    return ok ? 0 : 1;
}
