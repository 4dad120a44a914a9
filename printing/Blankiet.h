#pragma once
// TFormPrzelew: the print job. Every bank form and every prescription reaches
// paper through it: callers put orders in (one per page) or prescriptions,
// and the job shows them in the preview, prints them or writes them as PDF.
// The forms are drawn when a page is painted, by the page dispatcher.
#include "printing/DokumentWydruku.h"
#include "printing/PrzelewBlankiet.h"
#include "store/PrzelewDane.h"

#include <QImage>
#include <QObject>
#include <QVector>
#include <vector>

class TFormPrzelew : public QObject, public TDokumentWydruku {
    Q_OBJECT
public:
    explicit TFormPrzelew(QObject *parent = nullptr);

    _PrzelewDane Dane;                       // the order of the page being drawn
    std::vector<_PrzelewDane> ListaPrzelewow;  // one order per page
    std::vector<_DaneRecepty> ListaRecept;
    bool RamkaRecepty = false;
    bool DrukujDaneSwiadczeniodawcy = false;
    bool DrukujDaneLekarza = false;
    int ReceptNaStronie = 0;     // 1 or 3 in a prescription job, 0 in a form job
    int LiczbaStronRecept = 0;

    void DodajPrzelew(_PrzelewDane dane, bool wyczysc);
    // One page per order: the preview, or every page printed at once.
    void Pokaz(bool drukujOdRazu);
    // A prescription job of 1 or 3 prescriptions per sheet and the receipt page, previewed.
    void PrzygotujRecepty(int receptNaStronie);
    // A copy of the prescription at the index; an empty one outside the list.
    _DaneRecepty PobierzRecepte(int indeks) const;
    // The job's orders as a PDF file, one A4 page per order: the picture layer
    // (drawn on a bitmap and copied onto the page) and the vector layer. The
    // file is opened when it is written; a file that cannot be written is
    // reported and nothing is opened. Returns whether the file was written.
    bool EksportPDF(const QString &plik, bool warstwaRastrowa, bool warstwaWektorowa);

    // The page dispatcher: draws the page's forms (or prescriptions) on its canvas.
    void RysujFormularzeStrony(const TStronaDruku &strona);
    // Where page `numer`'s forms lie on the sheet (pixels at dpi), measured
    // without drawing them; cut lines, which run to the sheet's edges, are
    // left out. Empty when the page has none. `slowa` gets their words' boxes.
    QRect ZasiegFormularzy(int numer, int dpi, const QRect &arkusz, const QRect &obszar,
                           QVector<QRect> *slowa = nullptr);

    int FormatujStrony(const QPrinter &drukarka) override;
    int LiczbaStron() const override { return FLiczbaStron; }
    void RysujStrone(const TStronaDruku &strona) override;
    QMargins MarginesyMm() const override { return {0, FMarginesRecept, 0, FMarginesRecept}; }
    // A form page is turned for its own order: landscape for a standard form
    // when four copies or half sheets are printed, else portrait. A job that
    // mixes short and standard forms thus lays each page out for its order.
    std::optional<QPageLayout::Orientation> OrientacjaStrony(int numer) const override;
    // The same rule for one order.
    static QPageLayout::Orientation OrientacjaDla(const _PrzelewDane &dane);

public slots:
    void PokazPrzelew() { Pokaz(false); }

private:
    // One line of the receipt page: the title with the doctor, an empty line,
    // a row of five prescription numbers or the closing line; y and height at FDpiPokwitowania.
    struct LiniaPokwitowania {
        enum Rodzaj { Tytul, Pusta, Wiersz, Zamkniecie } rodzaj;
        int wiersz;
        int y, h;
    };
    void UlozPokwitowanie(int dpi, int wysokosc);
    void RysujPokwitowanie(const TStronaDruku &strona, int numer);
    // Draws page `numer`'s forms on a painter whose origin is the sheet's
    // corner; `arkusz` is the sheet and `obszar` the printable area on it, in
    // pixels at dpi. With `zasieg` nothing is drawn: it gets where the forms
    // would lie, their cut lines left out.
    void RysujFormularze(QPainter *painter, int numer, int dpi, const QRect &arkusz, const QRect &obszar,
                         QRect *zasieg = nullptr, QVector<QRect> *slowa = nullptr);

    QVector<QVector<LiniaPokwitowania>> FPokwitowanie;   // the receipt's pages
    int FDpiPokwitowania = 96;

    int FLiczbaStron = 0;
    int FMarginesRecept = 0;   // top and bottom margin of the receipt text, mm (10 once a prescription job ran)
};

// How far a page's drawing moves to stand in the printable area `obszar`,
// from where it lies (`zasieg`, its cut lines left out) and where its words
// lie (`slowa`), all in the page's pixels. A drawing that fits the area is
// moved inside it whole. A larger one is placed by its words: where one shift
// brings every word inside, every word stands inside, and lines and the empty
// parts of boxes give way; where none does, the shift that keeps the most
// words. Among equally good shifts, the one nearest the shift that the whole
// extent alone would take (per side: the drawing moved in whole where it fits,
// towards the side that sticks out where only one does, left where it
// overhangs both sides), so frames keep what the words leave them.
QPoint PrzesuniecieWObszar(const QRect &zasieg, const QVector<QRect> &slowa, const QRect &obszar);

// The program's one print job, made on first use.
TFormPrzelew &FormPrzelew();
