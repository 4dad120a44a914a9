#pragma once
// The layouts whose pages are turned (landscape), and with them the standing
// ones, each as the print job the program makes of it, for the tests and the
// benchmark that print them through a print queue; and the words of a printed
// PDF, a landscape page's turned onto the standing sheet as a print queue lays
// it there.
#include "printing/Blankiet.h"
#include "printing/DokumentWydruku.h"
#include "printing/PreviewFrm.h"
#include "store/Faktura.h"
#include "tests/support/Narzedzia.h"
#include "tests/support/Zlecenia.h"

#include <QMap>
#include <QPrinter>
#include <QRectF>
#include <QRegularExpression>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace testy {

struct UkladPoziomy {
    const char *nazwa;
    std::function<std::unique_ptr<TDokumentWydruku>()> dokument;   // sets the settings it reads
    // The first and the last page to print of the laid out job.
    std::function<std::pair<int, int>(TDokumentWydruku &)> strony;
    bool etykietyStron = false;   // a report whose pages are labelled "-- Strona 2 z 3 --"
};

inline void UstawUklad(bool trzyKrotkie, bool czteryKopie, bool polA4)
{
    gWPSkrocony3Potwierdzenia = trzyKrotkie;
    gWP4Potwierdzenia = czteryKopie;
    gWP4PolA4 = polA4;
}

inline std::unique_ptr<TDokumentWydruku> FormularzPoziomy(bool czteryKopie)
{
    UstawUklad(false, czteryKopie, !czteryKopie);
    _PrzelewDane d = przelew(1, 0);
    d.oplata = QStringLiteral("12,5");
    d.PokazDateW = true;
    auto z = std::make_unique<TFormPrzelew>();
    z->DodajPrzelew(d, true);
    return z;
}

// A prescription job as the prescription window prepares it (the receipt's
// own margins included); the preview it shows is closed at once.
inline std::unique_ptr<TDokumentWydruku> PrzygotowaneRecepty(int naStronie, int ile)
{
    UstawUklad(false, false, false);
    auto z = std::make_unique<TFormPrzelew>();
    z->RamkaRecepty = z->DrukujDaneSwiadczeniodawcy = z->DrukujDaneLekarza = true;
    for (int i = 1; i <= ile; ++i)
        z->ListaRecept.push_back(recepta(i));
    QTimer::singleShot(0, [] { OknoPodgladu().reject(); });
    z->PrzygotujRecepty(naStronie);
    return z;
}

// A form of the given kind as the program prints it: one order, its fee and
// the date shown.
inline std::unique_ptr<TDokumentWydruku> Formularz(_PrzelewDane d)
{
    d.oplata = QStringLiteral("12,5");
    d.PokazDateW = true;
    auto z = std::make_unique<TFormPrzelew>();
    z->DodajPrzelew(d, true);
    return z;
}

inline std::pair<int, int> PierwszaStrona(TDokumentWydruku &) { return {1, 1}; }
inline std::pair<int, int> WszystkieStrony(TDokumentWydruku &d) { return {1, d.LiczbaStron()}; }

inline const std::vector<UkladPoziomy> &UkladyPoziome()
{
    static const std::vector<UkladPoziomy> u = {
        {"PolA4", [] { return FormularzPoziomy(false); }, PierwszaStrona},
        {"CzteryKopie", [] { return FormularzPoziomy(true); }, PierwszaStrona},
        {"Recepta1", [] { return PrzygotowaneRecepty(1, 1); }, PierwszaStrona},
        {"Recepty3", [] { return PrzygotowaneRecepty(3, 3); }, PierwszaStrona},
        {"Pokwitowanie", [] { return PrzygotowaneRecepty(3, 60); },
         [](TDokumentWydruku &d) {
             const auto &z = static_cast<TFormPrzelew &>(d);
             return std::pair<int, int>(z.LiczbaStronRecept + 1, z.LiczbaStron());
         }},
        {"Lista", [] { UstawUklad(false, false, false); return raportListy(QStringLiteral("Żółta Łąka"), 90); },
         WszystkieStrony, true},
    };
    return u;
}

// Every layout of a form or prescription job, standing and turned: the turned
// ones above and the standing ones (the short form one and three a sheet, the
// tax-office form of two copies, the social-insurance form); the tax-office
// form of four copies is turned.
inline const std::vector<UkladPoziomy> &WszystkieUklady()
{
    static const std::vector<UkladPoziomy> u = [] {
        std::vector<UkladPoziomy> w;
        for (const UkladPoziomy &p : UkladyPoziome())
            if (QLatin1String(p.nazwa) != QLatin1String("Lista"))
                w.push_back(p);
        w.push_back({"Krotki", [] { UstawUklad(false, false, false); return Formularz(przelew(1, 1)); }, PierwszaStrona});
        w.push_back({"TrzyKrotkie", [] { UstawUklad(true, false, false); return Formularz(przelew(1, 1)); }, PierwszaStrona});
        w.push_back({"Podatkowy", [] { UstawUklad(false, false, false); return Formularz(podatkowy()); }, PierwszaStrona});
        w.push_back({"Podatkowy4", [] { UstawUklad(false, true, false); return Formularz(podatkowy()); }, PierwszaStrona});
        w.push_back({"Zus", [] { UstawUklad(false, false, false); return Formularz(skladki()); }, PierwszaStrona});
        return w;
    }();
    return u;
}

// The layout's pages printed on the printer, turned to landscape unless a page
// asks otherwise (the list report's command and the prescription job turn the
// printer so).
inline bool DrukujUklad(const UkladPoziomy &u, QPrinter &drukarka)
{
    std::unique_ptr<TDokumentWydruku> dok = u.dokument();
    drukarka.setPageOrientation(QPageLayout::Landscape);
    if (dok->FormatujStrony(drukarka) < 1)
        return false;
    const auto [od, doStrony] = u.strony(*dok);
    return DrukujStrony(*dok, drukarka, od, doStrony, QStringLiteral("Wydruk"));
}

// The layout's pages where the PDF puts them: printed to a PDF file on pages
// without margins.
inline bool DrukujUkladBezMarginesow(const UkladPoziomy &u, const QString &plik)
{
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(plik);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setFullPage(false);
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    return DrukujUklad(u, pdf);
}

// A word of a PDF and its box, in points from the page's top-left corner,
// and whether its page is turned (wider than high).
struct SlowoNaStronie {
    QString tekst;
    QRectF r;
    bool poziomo = false;
};

inline std::vector<SlowoNaStronie> SlowaWPunktach(const QString &plik)
{
    const Wynik w = uruchom(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), plik, QStringLiteral("-")});
    static const QRegularExpression wzor(QStringLiteral(
        "<page width=\"([\\d.]+)\" height=\"([\\d.]+)\">|"
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    std::vector<SlowoNaStronie> slowa;
    bool poziomo = false;
    for (auto it = wzor.globalMatch(w.wyjscie); it.hasNext();) {
        const auto m = it.next();
        if (!m.captured(1).isEmpty()) {
            poziomo = m.captured(1).toDouble() > m.captured(2).toDouble();
            continue;
        }
        slowa.push_back({m.captured(7), QRectF(QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()),
                                               QPointF(m.captured(5).toDouble(), m.captured(6).toDouble())),
                         poziomo});
    }
    return slowa;
}

// A box of a landscape A4 page where it lands on the standing sheet: a print
// queue turns the page a quarter turn counter-clockwise, so that the page's
// x, y lands at the sheet's y, 842 - x (points).
inline QRectF NaArkuszu(const QRectF &r)
{
    constexpr double wysokoscArkusza = 841.89;
    return QRectF(QPointF(r.top(), wysokoscArkusza - r.right()), QPointF(r.bottom(), wysokoscArkusza - r.left()));
}

// The most of these boxes that one shift (the same for all) brings inside
// the area: for each shift across that is the end of some box's range (a box
// stands inside across for the shifts from the one that brings its left side
// to the area's left to the one that brings its right side to the area's
// right), the boxes it keeps across are swept by their ranges down.
inline int NajwiecejPoPrzesunieciu(const std::vector<QRectF> &slowa, const QRectF &obszar)
{
    constexpr double e = 1e-6;
    std::vector<double> kandydaci;
    for (const QRectF &r : slowa)
        if (r.width() <= obszar.width() + e) {
            kandydaci.push_back(obszar.left() - r.left());
            kandydaci.push_back(obszar.right() - r.right());
        }
    int najwiecej = 0;
    std::vector<std::pair<double, int>> zdarzenia;
    for (const double dx : kandydaci) {
        zdarzenia.clear();
        for (const QRectF &r : slowa)
            if (r.width() <= obszar.width() + e && r.height() <= obszar.height() + e
                && obszar.left() - r.left() <= dx + e && dx <= obszar.right() - r.right() + e) {
                // Entering before leaving at the same shift: the ranges are closed.
                zdarzenia.emplace_back(obszar.top() - r.top() - e, -1);
                zdarzenia.emplace_back(obszar.bottom() - r.bottom() + e, 1);
            }
        std::sort(zdarzenia.begin(), zdarzenia.end());
        int ile = 0;
        for (const auto &z : zdarzenia)
            najwiecej = std::max(najwiecej, ile -= z.second);
    }
    return najwiecej;
}

// The words of a job on a page without margins (the PDF, its landscape pages
// turned onto the sheet) and the same job printed (the queue's file), counted
// by their text within the printer's printable area on the standing sheet.
struct SlowaWObszarze {
    QMap<QString, int> pdf;           // all the PDF's words
    QMap<QString, int> pdfWObszarze;  // the PDF's words inside the printable area
    QMap<QString, int> naPapierze;    // the printed words inside the printable area
    int najwiecej = 0;                // the most of the PDF's words one shift brings inside the area
    // The printed words inside the area that the PDF has (as often as it has them).
    int zPdf() const
    {
        int n = 0;
        for (auto it = naPapierze.cbegin(); it != naPapierze.cend(); ++it)
            n += qMin(it.value(), pdf.value(it.key()));
        return n;
    }
    // Words the PDF has inside the printable area that are not printed there.
    int stracone() const
    {
        int n = 0;
        for (auto it = pdfWObszarze.cbegin(); it != pdfWObszarze.cend(); ++it)
            n += qMax(0, it.value() - naPapierze.value(it.key()));
        return n;
    }
    static int razem(const QMap<QString, int> &m)
    {
        int n = 0;
        for (int v : m)
            n += v;
        return n;
    }
};

// `obszar`: the printable area of the standing sheet in points from its
// top-left corner; a printed word may stand half a point over it (a queue
// whose margins are no whole points lays the turned page on the sheet a third
// of a point off where the program reckons it).
// `bezEtykiet` leaves out the words of a report's page labels: a smaller
// printable area breaks the report into more pages.
inline SlowaWObszarze PorownajSlowa(const QString &pdf, const QString &wydruk, const QRectF &obszar, bool bezEtykiet)
{
    static const QRegularExpression wzorEtykiety(QStringLiteral("^(--|Strona|z|\\d+)$"));
    auto etykieta = [bezEtykiet](const QString &t) { return bezEtykiet && wzorEtykiety.match(t).hasMatch(); };
    SlowaWObszarze s;
    std::vector<QRectF> naArkuszu;
    for (const SlowoNaStronie &w : SlowaWPunktach(pdf)) {
        if (etykieta(w.tekst))
            continue;
        ++s.pdf[w.tekst];
        naArkuszu.push_back(w.poziomo ? NaArkuszu(w.r) : w.r);
        if (obszar.contains(naArkuszu.back()))
            ++s.pdfWObszarze[w.tekst];
    }
    s.najwiecej = NajwiecejPoPrzesunieciu(naArkuszu, obszar);
    const QRectF zZapasem = obszar.adjusted(-0.5, -0.5, 0.5, 0.5);
    for (const SlowoNaStronie &w : SlowaWPunktach(wydruk))
        if (zZapasem.contains(w.r) && !etykieta(w.tekst))
            ++s.naPapierze[w.tekst];
    return s;
}

} // namespace testy
