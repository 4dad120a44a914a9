#pragma once
// A document of pages that the preview shows and the printer prints: the
// print job's forms or the list report. Pages are drawn when they are shown
// or printed, by the document's page paint, on whatever canvas asks for them.
#include <QMargins>
#include <QPageLayout>
#include <QRect>
#include <QString>
#include <optional>

class QPainter;
class QPrinter;

// What one page paint receives. The painter's origin is where the printer
// puts it (the corner of the printable area of a standing page, not always of
// a turned one); the rectangles are in the painter's coordinates, in device
// pixels at `dpi`.
struct TStronaDruku {
    QPainter *painter = nullptr;
    int numer = 1;            // from 1
    int dpi = 96;
    QRect strona;             // the whole sheet
    QRect obszarDruku;        // the printable area
    bool podglad = false;
};

class TDokumentWydruku {
public:
    // A document that goes away is taken out of every preview showing it.
    virtual ~TDokumentWydruku();
    // Lays the document out for the printer's paper and orientation; the page count.
    virtual int FormatujStrony(const QPrinter &drukarka) = 0;
    virtual int LiczbaStron() const = 0;
    virtual void RysujStrone(const TStronaDruku &strona) = 0;
    // Margins of the text from the sheet's edges, in millimetres (left, top,
    // right, bottom); the preview outlines the text area with a dotted line.
    virtual QMargins MarginesyMm() const { return {}; }
    // A page that needs its own orientation says so; none keeps the printer's.
    virtual std::optional<QPageLayout::Orientation> OrientacjaStrony(int /*numer*/) const { return std::nullopt; }
};

// A document that can also be laid out on a text area of any size and drawn
// page by page without the printer (the list report's PDF).
class TDokumentTekstowy {
public:
    virtual ~TDokumentTekstowy() = default;
    // Text area in pixels at `dpi`; returns the page count.
    virtual int FormatujObszar(int szerokosc, int wysokosc, int dpi) = 0;
    // Draws page `numer` (from 1) with the text area's top-left at the painter's origin.
    virtual void RysujObszar(int numer, QPainter &painter, int dpi) = 0;
};

// Prints pages od..doStrony (from 1, inclusive) of a formatted document on the
// printer, as one job with the given title, one copy. False when there is no
// printer to print on or it could not start the job (nothing was printed
// then); the printer is left ready for the next job and the next choice.
bool DrukujStrony(TDokumentWydruku &dokument, QPrinter &drukarka, int od, int doStrony, const QString &tytul);

// Paints one page as the preview shows it: a white sheet `szerokoscObrazu`
// pixels wide, the page drawn at the printer's resolution and scaled down.
class QImage;
QImage ObrazStrony(TDokumentWydruku &dokument, const QPrinter &drukarka, int numer, int szerokoscObrazu);
