#pragma once
// The layouts whose pages are turned (landscape), each as the print job the
// program makes of it, for the tests and the benchmark that print them through
// a print queue; and the words of a printed PDF, the PDF's turned onto the
// standing sheet as a print queue lays a landscape page on it.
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

// A word of a PDF and its box, in points from the page's top-left corner.
struct SlowoNaStronie {
    QString tekst;
    QRectF r;
};

inline std::vector<SlowoNaStronie> SlowaWPunktach(const QString &plik)
{
    const Wynik w = uruchom(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), plik, QStringLiteral("-")});
    static const QRegularExpression wzor(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    std::vector<SlowoNaStronie> slowa;
    for (auto it = wzor.globalMatch(w.wyjscie); it.hasNext();) {
        const auto m = it.next();
        slowa.push_back({m.captured(5), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                               QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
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

// The words of a job on a page without margins (the PDF, its landscape pages
// turned onto the sheet) and the same job printed (the queue's file), counted
// by their text within the printer's printable area on the standing sheet.
struct SlowaWObszarze {
    QMap<QString, int> pdf;           // all the PDF's words
    QMap<QString, int> pdfWObszarze;  // the PDF's words inside the printable area
    QMap<QString, int> naPapierze;    // the printed words inside the printable area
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
// top-left corner; a printed word may stand a quarter of a point over it.
// `bezEtykiet` leaves out the words of a report's page labels: a smaller
// printable area breaks the report into more pages.
inline SlowaWObszarze PorownajSlowa(const QString &pdf, const QString &wydruk, const QRectF &obszar, bool bezEtykiet)
{
    static const QRegularExpression wzorEtykiety(QStringLiteral("^(--|Strona|z|\\d+)$"));
    auto etykieta = [bezEtykiet](const QString &t) { return bezEtykiet && wzorEtykiety.match(t).hasMatch(); };
    SlowaWObszarze s;
    for (const SlowoNaStronie &w : SlowaWPunktach(pdf)) {
        if (etykieta(w.tekst))
            continue;
        ++s.pdf[w.tekst];
        if (obszar.contains(NaArkuszu(w.r)))
            ++s.pdfWObszarze[w.tekst];
    }
    const QRectF zZapasem = obszar.adjusted(-0.25, -0.25, 0.25, 0.25);
    for (const SlowoNaStronie &w : SlowaWPunktach(wydruk))
        if (zZapasem.contains(w.r) && !etykieta(w.tekst))
            ++s.naPapierze[w.tekst];
    return s;
}

} // namespace testy
