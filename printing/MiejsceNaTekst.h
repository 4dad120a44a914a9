#pragma once
// How much of a text prints whole in a field of a form. The form drawings lay
// their texts out with these functions, and the editors ask the same ones
// before an order goes to paper, so that what the editor says fits is what
// the form prints: a text never runs into a neighbouring field; what does not
// fit is left off at a whole character, and a PDF page holds as text only
// what it shows.
#include "platform/Canvas.h"

#include <QPoint>
#include <QString>
#include <QStringList>
#include <vector>

struct _PrzelewDane;
struct UkladPrzelewu;
struct UkladPodatkowy;

// A text the form prints on one line: its line breaks become ", " (a line
// break printed as nothing would glue "ul. Długa 1" to "lok. 2").
QString JednaLiniaDruku(const QString &tekst);

// The most first characters of the text whose width stays within `szerokosc`
// in the canvas's font; a character made of two code units stays whole.
int CalychZnakow(platform::Canvas &c, const QString &tekst, int szerokosc);

// ---------------------------------------------------------------------------
// Transfer / cash payment form

// A free-text row (0, 1, 5, 6, 7, 8): the text is set in 11 points, smaller
// down to 6 when it must, and what still does not fit is left off.
struct MiejsceWWierszu {
    int x = 0;        // where the text starts
    int prawa = 0;    // where it must end
    int punkty = 11;  // the size it is set in
    int znakow = 0;   // how many of its first characters print
};
// Measured with the canvas's current face; the canvas is left at that size.
MiejsceWWierszu ZmiescWWierszu(platform::Canvas &c, const UkladPrzelewu &g, int wiersz, const QString &tekst);

// A title line (row 7 or 8) as a barcode: the module in pixels (printer page)
// or the picture's scale (PDF page) at which its bars fit the row, 0 when
// they do not fit at a module a scan still reads (the title is then written).
int ModulKoduTytulu(const UkladPrzelewu &g, int wiersz, const QString &znaki);
double SkalaKoduTytulu(const UkladPrzelewu &g, int wiersz, const QString &znaki);

// For the editors: how many first characters of `tekst` print whole in row
// `wiersz` of the order's form on every page it may go to (printer pages and
// the PDF page), and whether a title fits there as a barcode.
int ZnakowNaPrzelewie(const _PrzelewDane &d, int wiersz, const QString &tekst);
bool KodTytuluNaPrzelewie(const _PrzelewDane &d, int wiersz, const QString &tytul);

// The receipt stub of the short format holds two blocks of wrapped lines: the
// recipient's above the amount band, the payer's with the title below it.
// A block that needs more lines than its box holds is set smaller, down to 5
// points, and then shows its first lines whole: a line the box's bottom would
// cut through is left out, so it is not in a PDF page's text either. A word
// wider than the box is broken at a whole character, so that no line reaches
// past the stub's right edge into the form beside it. The size and the lines
// are chosen once for every page the order may go to (the PDF page and the
// printer's, which the preview shows), so that each shows the same lines.
enum class BlokOdcinka { Odbiorca, Zleceniodawca };

// The texts a block is made of, each starting a line of its own: the
// recipient's name and its continuation; the payer's name and address, its
// continuation, and the two title lines or the description instead of them.
// Line breaks are single "\n".
QStringList CzesciOdcinka(const _PrzelewDane &d, BlokOdcinka blok);

struct UlozenieOdcinka {
    platform::Rect pole;       // the block's box
    QString krojPisma;         // its face
    int punkty = 7;            // the size its lines are set in
    int wysokosc = 0;          // the font's GDI height on this canvas (a pixel smaller than `punkty` where it must)
    QStringList linie;         // the lines that print, top to bottom
    int znakow = 0;            // how many first characters of the parts, joined by "\n", they hold
};
// Lays the block out on the canvas (whose font it leaves as it found it).
UlozenieOdcinka UlozNaOdcinku(platform::Canvas &c, const UkladPrzelewu &g, const _PrzelewDane &d, BlokOdcinka blok);

// For the editors: how many first characters of the block's parts, joined by
// "\n", print whole on the stub (the same on every page the order may go to).
int ZnakowNaOdcinku(const _PrzelewDane &d, BlokOdcinka blok);

// ---------------------------------------------------------------------------
// Tax-office form

// The fields of the tax-office form whose texts come from the user.
enum class PolePodatkowego {
    Urzad,          // rows 01-02, the office's name and its continuation
    KontoUrzedu,    // row 03, 26 boxes
    Kwota,          // row 05, the amount box
    Waluta,         // row 04/05, the three currency boxes
    KontoPlatnika,  // row 06 of a transfer, 26 boxes
    Slownie,        // row 06 of a cash payment, the amount in words
    Platnik,        // rows 07-08, the payer's name and address
    Identyfikator,  // row 09
    Okres,          // row 11, one character per box
    Symbol,         // row 12
    Decyzja,        // row 13
};

// Lays the text out in the field with the canvas's current font, letter by
// letter as the form writes it (on the PDF page proportional letters stand
// wider apart), going on into the field's next row where it has one. Returns
// how many first characters print whole; `miejsca` receives each one's
// top-left corner.
int UlozWPoluPodatkowym(platform::Canvas &c, const UkladPodatkowy &g, bool pdf, PolePodatkowego pole,
                        const QString &tekst, std::vector<QPoint> *miejsca = nullptr);

// For the editor: how many first characters print whole on every page the
// order may go to (printer pages and the PDF page).
int ZnakowNaPodatkowym(PolePodatkowego pole, const QString &tekst);
