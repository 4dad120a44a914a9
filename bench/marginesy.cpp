// How much of each printed layout reaches the paper when the printer cannot
// print up to the sheet's edges, by hand:
//   build/bench_marginesy [folder to keep the pages in, as PNG pictures and printed PDFs]
//   build/bench_marginesy --kolejka QUEUE LAYOUT   prints one layout ("krotki", "trzy krotkie"...) through a queue
//   build/bench_marginesy --czas                   times a job of 50 short forms at each set of margins
//   build/bench_marginesy --slowa QUEUE FILE [FOLDER]
//        prints every layout of a form or prescription job, standing or turned, and the list
//        report through a print queue that writes its jobs to FILE (tests/support/cups-prywatny.sh
//        starts three: "KestrinoFile", "KestrinoMarginesy" and "KestrinoNierowne") and counts the
//        words of the PDF (the same job on a page without margins, a turned page turned onto the
//        sheet as the queue turns it), those of them inside the printer's printable area where
//        the PDF has them, the most of them one shift of the whole page brings inside it, and
//        the PDF's words that reach the paper there; FOLDER keeps both files of each layout
// Each layout is laid out on pages without margins (where the PDF puts it) and
// with the printer margins below, of a PDF-format QPrinter laid out as a real
// printer's page (margins set, full page off).
// Each page is drawn as the print job draws it, into a picture with room
// around the sheet; the share is the drawn pixels inside the printable area,
// of all the page's drawn pixels (what falls off the sheet included).
#include "platform/Fonts.h"
#include "platform/Printer.h"
#include "printing/Blankiet.h"
#include "printing/DokumentWydruku.h"
#include <QPainter>
#include "printing/PrzygotujWydruk.h"
#include "store/Faktura.h"
#include "tests/support/StronyPoziome.h"
#include "tests/support/Zlecenia.h"
#include "bench/Wspolne.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QtMath>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

QString gFolder;   // where the pictures are kept, when named

struct Marginesy {
    const char *nazwa;
    QMarginsF mm;
};

const Marginesy kMarginesy[] = {
    {"0", {0, 0, 0, 0}},
    {"4.2", {4.2, 4.2, 4.2, 4.2}},
    {"6.35/12.7", {6.35, 12.7, 6.35, 12.7}},
};

struct Uklad {
    const char *nazwa;
    // Sets the settings the layout reads and makes the document (page 1 is measured).
    std::function<std::unique_ptr<TDokumentWydruku>()> dokument;
    QPageLayout::Orientation orientacja = QPageLayout::Portrait;
};

void Ustawienia(bool trzy, bool cztery, bool polA4)
{
    gWPSkrocony3Potwierdzenia = trzy;
    gWP4Potwierdzenia = cztery;
    gWP4PolA4 = polA4;
}

std::unique_ptr<TDokumentWydruku> Formularz(_PrzelewDane d)
{
    d.oplata = QStringLiteral("12,5");
    d.PokazDateW = true;
    auto z = std::make_unique<TFormPrzelew>();
    z->DodajPrzelew(d, true);
    return z;
}

std::unique_ptr<TDokumentWydruku> Recepty(int naStronie)
{
    Ustawienia(false, false, false);
    auto z = std::make_unique<TFormPrzelew>();
    z->RamkaRecepty = z->DrukujDaneSwiadczeniodawcy = z->DrukujDaneLekarza = true;
    for (int i = 1; i <= naStronie; ++i)
        z->ListaRecept.push_back(testy::recepta(i));
    z->ReceptNaStronie = naStronie;
    z->LiczbaStronRecept = 1;
    z->DodajPrzelew(testy::podatkowy(), true);
    return z;
}

std::unique_ptr<TDokumentWydruku> Lista()
{
    return testy::raportListy(QStringLiteral("Firma Żółta Łąka"), 150);
}

const std::vector<Uklad> &Uklady()
{
    static const std::vector<Uklad> u = {
        {"krotki", [] { Ustawienia(false, false, false); return Formularz(testy::przelew(1, 1)); }},
        {"trzy krotkie", [] { Ustawienia(true, false, false); return Formularz(testy::przelew(1, 1)); }},
        {"zwykly 2 kopie", [] { Ustawienia(false, false, false); return Formularz(testy::przelew(1, 0)); }},
        {"zwykly 4 kopie", [] { Ustawienia(false, true, false); return Formularz(testy::przelew(1, 0)); }},
        {"pol A4", [] { Ustawienia(false, false, true); return Formularz(testy::przelew(1, 0)); }},
        {"podatkowy", [] { Ustawienia(false, false, false); return Formularz(testy::podatkowy()); }},
        {"ZUS", [] { Ustawienia(false, false, false); return Formularz(testy::skladki()); }},
        {"recepta 1", [] { return Recepty(1); }, QPageLayout::Landscape},
        {"recepty 3", [] { return Recepty(3); }, QPageLayout::Landscape},
        {"lista", [] { Ustawienia(false, false, false); return Lista(); }},
    };
    return u;
}


constexpr int kRozdzielczosc = 150;
constexpr double kZapasMm = 30;

// Every page drawn as the print job draws it on a printer with these margins
// (the painter's origin where the printer has it), into a picture of
// the sheet with a wide border around it, so that what falls off the sheet
// is counted too; also the printable area in the picture's pixels.
struct Strona {
    QImage obraz;
    QRect druk;
};

std::vector<Strona> Druk(const Uklad &u, const Marginesy &m)
{
    std::unique_ptr<TDokumentWydruku> dok = u.dokument();
    QPrinter drukarka(QPrinter::HighResolution);
    drukarka.setOutputFormat(QPrinter::PdfFormat);
    drukarka.setPageSize(QPageSize(QPageSize::A4));
    // The margins are the standing sheet's, as a printer reports them.
    drukarka.setPageOrientation(QPageLayout::Portrait);
    drukarka.setFullPage(false);
    drukarka.setPageMargins(m.mm, QPageLayout::Millimeter);
    drukarka.setPageOrientation(u.orientacja);
    const int stron = dok->FormatujStrony(drukarka);
    // A form or prescription job's first page holds its layout; a report runs on over its pages.
    const int ostatnia = dynamic_cast<TRaportListy *>(dok.get()) ? stron : 1;
    const QString nazwa = QStringLiteral("%1_%2").arg(QString::fromLatin1(u.nazwa).replace(QLatin1Char(' '), QLatin1Char('_')),
                                                      QString::fromLatin1(m.nazwa).replace(QLatin1Char('/'), QLatin1Char('-')));
    if (!gFolder.isEmpty()) {
        // The same pages printed, to compare the files (pdftotext -bbox, pdftoppm).
        drukarka.setOutputFileName(gFolder + QLatin1Char('/') + nazwa + QStringLiteral(".pdf"));
        DrukujStrony(*dok, drukarka, 1, ostatnia, QStringLiteral("marginesy"));
    }
    std::vector<Strona> strony;
    for (int n = 1; n <= ostatnia; ++n) {
        const auto o = dok->OrientacjaStrony(n);
        const platform::PageGeometry g = o ? platform::pageGeometry(drukarka, *o) : platform::pageGeometry(drukarka);
        const double k = double(kRozdzielczosc) / g.dpi;
        const int zapas = qRound(kZapasMm / 25.4 * g.dpi);
        const QRect calosc = g.paper.adjusted(-zapas, -zapas, zapas, zapas);
        QImage obraz(qCeil(calosc.width() * k), qCeil(calosc.height() * k), QImage::Format_RGB32);
        obraz.fill(Qt::white);
        {
            QPainter painter(&obraz);
            painter.scale(k, k);
            painter.translate(g.origin - calosc.topLeft());
            TStronaDruku s;
            s.painter = &painter;
            s.numer = n;
            s.dpi = g.dpi;
            s.strona = g.paper.translated(-g.origin);
            s.obszarDruku = g.printable.translated(-g.origin);
            dok->RysujStrone(s);
        }
        // The printable area from the printer's margins, turned with a landscape page as a
        // print queue turns it onto the standing sheet (its left margin is the sheet's bottom one).
        const bool poziomo = g.paper.width() > g.paper.height();
        const QMarginsF mm = poziomo ? QMarginsF(m.mm.bottom(), m.mm.left(), m.mm.top(), m.mm.right()) : m.mm;
        const double px = g.dpi / 25.4;
        const QRect druk(QPoint(qRound((mm.left() * px - calosc.left()) * k), qRound((mm.top() * px - calosc.top()) * k)),
                         QPoint(qRound((g.paper.width() - mm.right() * px - calosc.left()) * k) - 1,
                                qRound((g.paper.height() - mm.bottom() * px - calosc.top()) * k) - 1));
        strony.push_back({obraz, druk});
        if (!gFolder.isEmpty()) {
            // The picture kept to look at: the sheet's edge in blue, the printable area's in green.
            QImage widok = obraz.copy();
            QPainter p(&widok);
            const int z = qRound(zapas * k);
            p.setPen(Qt::blue);
            p.drawRect(QRect(QPoint(z, z), QSize(qRound(g.paper.width() * k), qRound(g.paper.height() * k))));
            p.setPen(Qt::green);
            p.drawRect(druk);
            p.end();
            widok.save(gFolder + QStringLiteral("/%1_%2.png").arg(nazwa).arg(n));
        }
    }
    return strony;
}

int Narysowane(const QImage &obraz, const QRect &r)
{
    int n = 0;
    const QRect rr = r.intersected(obraz.rect());
    for (int y = rr.top(); y <= rr.bottom(); ++y) {
        const QRgb *linia = reinterpret_cast<const QRgb *>(obraz.constScanLine(y));
        for (int x = rr.left(); x <= rr.right(); ++x)
            if (qRed(linia[x]) < 240 || qGreen(linia[x]) < 240 || qBlue(linia[x]) < 240)
                ++n;
    }
    return n;
}

int Slowa(const QString &kolejka, const QString &wyjscie, const QString &folder)
{
    QTemporaryDir tmp;
    std::printf("%-14s %6s %11s %11s %11s %6s   (words; the PDF's turned onto the sheet as the queue turns it)\n",
                "layout", "PDF", "PDF inside", "best shift", "printed in.", "lost");
    std::vector<testy::UkladPoziomy> uklady = testy::WszystkieUklady();
    for (const testy::UkladPoziomy &u : testy::UkladyPoziome())
        if (QLatin1String(u.nazwa) == QLatin1String("Lista"))
            uklady.push_back(u);
    for (const testy::UkladPoziomy &u : uklady) {
        const QString nazwa = QString::fromLatin1(u.nazwa);
        const QString wzor = (folder.isEmpty() ? tmp.path() : folder) + QLatin1Char('/') + nazwa + QStringLiteral("_pdf.pdf");
        const QString papier = (folder.isEmpty() ? tmp.path() : folder) + QLatin1Char('/') + nazwa + QStringLiteral("_papier.pdf");
        if (!testy::DrukujUkladBezMarginesow(u, wzor))
            return 1;
        QFile::remove(wyjscie);
        QPrinter drukarka(QPrinter::HighResolution);
        drukarka.setPrinterName(kolejka);
        drukarka.setPageSize(QPageSize(QPageSize::A4));
        drukarka.setFullPage(false);
        // The printer's margins as Qt reports them: those of the standing sheet.
        drukarka.setPageOrientation(QPageLayout::Portrait);
        drukarka.setPageMargins(drukarka.pageLayout().minimumMargins(), drukarka.pageLayout().units());
        const QMarginsF mm = drukarka.pageLayout().margins(QPageLayout::Millimeter);
        if (!testy::DrukujUklad(u, drukarka))
            return 1;
        QElapsedTimer t;
        t.start();
        for (;;) {
            QProcess l;
            l.start(QStringLiteral("lpstat"), {QStringLiteral("-o"), kolejka});
            l.waitForFinished();
            if (l.readAllStandardOutput().trimmed().isEmpty() && QFileInfo(wyjscie).size() > 0)
                break;
            if (t.elapsed() > 60000) {
                std::fprintf(stderr, "no output from the queue\n");
                return 1;
            }
            QThread::msleep(200);
        }
        QFile::remove(papier);
        QFile::copy(wyjscie, papier);
        if (!folder.isEmpty()) {
            // The preview of the layout's first page on this printer, to hold against the printed sheet.
            std::unique_ptr<TDokumentWydruku> dok = u.dokument();
            drukarka.setPageOrientation(QPageLayout::Landscape);
            if (dok->FormatujStrony(drukarka) > 0)
                ObrazStrony(*dok, drukarka, u.strony(*dok).first, 1200)
                    .save(folder + QLatin1Char('/') + nazwa + QStringLiteral("_podglad.png"));
            drukarka.setPageOrientation(QPageLayout::Portrait);
        }
        const double k = 72 / 25.4;
        const QRectF obszar(QPointF(mm.left() * k, mm.top() * k), QPointF(595.276 - mm.right() * k, 841.89 - mm.bottom() * k));
        const testy::SlowaWObszarze s = testy::PorownajSlowa(wzor, papier, obszar, u.etykietyStron);
        std::printf("%-14s %6d %11d %11d %11d %6d\n", u.nazwa, s.razem(s.pdf), s.razem(s.pdfWObszarze), s.najwiecej,
                    s.zPdf(), s.stracone());
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::loadFonts();
    if (argc > 1 && qstrcmp(argv[1], "--czas") == 0) {
        // What a job of 50 short forms costs on a printer with margins (a PDF file).
        QTemporaryDir tmp;
        for (const Marginesy &m : kMarginesy) {
            Ustawienia(false, false, false);
            TFormPrzelew zadanie;
            for (int i = 1; i <= 50; ++i) {
                _PrzelewDane d = testy::przelew(i, 1);
                d.oplata = QStringLiteral("12,5");
                zadanie.DodajPrzelew(d, i == 1);
            }
            QPrinter drukarka(QPrinter::HighResolution);
            drukarka.setOutputFormat(QPrinter::PdfFormat);
            drukarka.setOutputFileName(tmp.filePath(QStringLiteral("czas.pdf")));
            drukarka.setPageSize(QPageSize(QPageSize::A4));
            drukarka.setFullPage(false);
            drukarka.setPageMargins(m.mm, QPageLayout::Millimeter);
            const int stron = zadanie.FormatujStrony(drukarka);
            const double ms = bench::Zmierz([&] { DrukujStrony(zadanie, drukarka, 1, stron, QStringLiteral("czas")); }, 3);
            std::printf("50 short forms, margins %s: %.0f ms\n", m.nazwa, ms);
        }
        return 0;
    }
    if (argc > 3 && qstrcmp(argv[1], "--slowa") == 0)
        return Slowa(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                     argc > 4 ? QString::fromLocal8Bit(argv[4]) : QString());
    if (argc > 3 && qstrcmp(argv[1], "--kolejka") == 0) {
        // One layout printed through a print queue, with the margins its printer leaves.
        for (const Uklad &u : Uklady()) {
            if (QString::fromLocal8Bit(argv[3]) != QLatin1String(u.nazwa))
                continue;
            std::unique_ptr<TDokumentWydruku> dok = u.dokument();
            QPrinter drukarka(QPrinter::HighResolution);
            drukarka.setPrinterName(QString::fromLocal8Bit(argv[2]));
            drukarka.setPageSize(QPageSize(QPageSize::A4));
            drukarka.setPageOrientation(u.orientacja);
            drukarka.setFullPage(false);
            drukarka.setPageMargins(drukarka.pageLayout().minimumMargins(), drukarka.pageLayout().units());
            const QMarginsF mm = drukarka.pageLayout().margins(QPageLayout::Millimeter);
            std::printf("%s on %s, margins %.2f %.2f %.2f %.2f mm\n", u.nazwa, argv[2], mm.left(), mm.top(), mm.right(),
                        mm.bottom());
            const int stron = dok->FormatujStrony(drukarka);
            return stron > 0 && DrukujStrony(*dok, drukarka, 1, stron, QStringLiteral("marginesy")) ? 0 : 1;
        }
        return 2;
    }
    if (argc > 1) {
        gFolder = QString::fromLocal8Bit(argv[1]);
        QDir().mkpath(gFolder);
    }

    std::printf("%-16s", "layout");
    for (const Marginesy &m : kMarginesy)
        std::printf(" %10s", m.nazwa);
    std::printf("   (share of the drawn pixels inside the printable area)\n");
    for (const Uklad &u : Uklady()) {
        std::printf("%-16s", u.nazwa);
        for (const Marginesy &m : kMarginesy) {
            long long wewnatrz = 0, wszystkie = 0;
            for (const Strona &s : Druk(u, m)) {
                wewnatrz += Narysowane(s.obraz, s.druk);
                wszystkie += Narysowane(s.obraz, s.obraz.rect());
            }
            std::printf(" %9.2f%%", wszystkie > 0 ? 100.0 * double(wewnatrz) / double(wszystkie) : 0.0);
        }
        std::printf("\n");
    }
    return 0;
}
