#pragma once
// Geometry of one copy of the transfer / cash payment form on a sheet, in
// device pixels. The printer drawing and the two PDF layers (picture and
// vector) all take their positions from here, so the layers line up and
// there is one place to correct a measure.
#include "platform/Canvas.h"

#include <QString>

struct _PrzelewDane;

using Prostokat = platform::Rect;

// The printer form is 147 x 102 mm; the form of the PDF page and the
// settings preview is 148 x 105 mm with larger bottom boxes.
enum class WariantPrzelewu { Drukarka, Pdf };

struct UkladPrzelewu {
    // What the caller passes (printer: copy, short, dpi, height, third, top;
    // PDF: copy, short, dpi, height).
    struct Parametry {
        WariantPrzelewu wariant = WariantPrzelewu::Drukarka;
        int kopia = 1;
        bool krotki = false;
        int dpi = 600;
        int wysokosc = 0;      // height of the sheet part the short form stands at the bottom of
        double trzecia = 0;    // printer, three short forms per sheet: the height of one slot
        double odstep = 0;     // printer, three short forms per sheet: gap between slots
    };

    UkladPrzelewu(const _PrzelewDane &dane, const Parametry &par);

    Parametry par;
    bool trzyKrotkie = false; // three short forms on one sheet
    bool przelew = false;     // wplata == 2: a bank transfer, else a cash payment

    int A4w = 0, A4h = 0;     // sheet, landscape when the layout asks for it
    int W = 0, H = 0, U = 0;  // copy size, bottom boxes
    int w = 0, h = 0;         // coloured area width, inner height
    double p = 0, q = 0, r = 0; // box pitch, row step, row height
    int X = 0, Y = 0;         // copy origin
    int Podstawa = 0;         // short format: the height the form stands at the bottom of
    int L = 0, T = 0, R = 0;  // coloured area left, top, right

    int m(int mm) const;

    // Box j's left edge (j counts from 0 at L, fractional allowed).
    int Kratka(double j) const { return int(L + j * p); }

    // Row i (0..8): the white band; row 3 is split into its three boxes.
    int GoraWiersza(int i) const;
    int DolWiersza(int i) const;
    Prostokat Wiersz(int i) const;        // rows 2 and 4 of a transfer end one box short
    Prostokat PoleWP() const;             // W / P box of row 3
    Prostokat PoleWaluty() const;         // currency box of row 3
    Prostokat PoleKwoty() const;          // amount box of row 3

    Prostokat Tlo() const;                // coloured area
    Prostokat Ramka() const;              // frame around the nine rows
    Prostokat PoleKodu(int k) const;      // code boxes "0" (k = 0) and "6" (k = 1)
    Prostokat PolePodpisu() const;
    Prostokat PolePieczeci() const;
    Prostokat KolkoPieczeci() const;      // dotted circle in the stamp box
    int OplataY() const;                  // top of the fee boxes
    int OplataOffset() const;             // o: centring of the four fee boxes
    Prostokat PoleOplaty(int k) const;    // fee box k = 0..3

    // Receipt stub of the short format (sheet x, the form's y).
    Prostokat Odcinek() const;            // S
    Prostokat OdcinekKonto() const;       // A
    Prostokat OdcinekKwota() const;       // K
    Prostokat OdcinekKolko() const;       // the stamp circle's square
    int OdcinekOplataC() const;           // fee line from c ...
    int OdcinekOplataE() const;           // ... to e
    int OdcinekOplataF() const;           // at height f

    // Rotated texts: starting points (the text grows upward from y).
    int LegendaX() const;
    int LegendaY() const;
    int PodpisKopiiX() const;
    int PodpisKopiiY() const;
    int PodpisOdcinkaX() const;
    int PodpisOdcinkaY() const;

    // Envelope window and advert, in sheet coordinates.
    Prostokat OknoKoperty() const;
    Prostokat Reklama() const;
};

// Text of an amount as the forms print it: two decimals, decimal comma, no
// grouping; exactly 0 is an empty text.
QString TekstKwoty(double kwota);

// Copy caption of the transfer form (copies 1 to 4).
QString PodpisKopiiPrzelewu(int kopia);
