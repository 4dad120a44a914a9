#pragma once
// Geometry shared by the tax-office and social-insurance forms: a copy of
// W x H millimetres with a coloured band of 27 character cells and nine rows,
// and below it the signature, stamp and fee boxes, in device pixels.
#include "printing/Olowek.h"
#include "printing/PrzelewBlankiet.h"

struct UkladPasa {
    // `wysokoscPol`: height in millimetres of the signature and stamp boxes,
    // which end 1 mm above the copy's inner bottom.
    UkladPasa(int dpi_, int szerokoscMm, int wysokoscMm, int wysokoscPol_, bool poziomo)
        : dpi(dpi_), wysokoscPol(wysokoscPol_)
    {
        A4w = A4Szerokosc(dpi, poziomo);
        A4h = A4Wysokosc(dpi, poziomo);
        W = m(szerokoscMm);
        H = m(wysokoscMm);
        L = m(6);
        T = m(1);
        IW = W - 2 * L;
        IH = H - 2 * T;
        c = IW / 27.0;
        s = m(76) / 9.0;
        b = m(3);
        h = s - b;
        gap = m(20);
        x0 = (A4w - W) / 2;
        y0 = (A4h - 2 * H - gap) / 2;
    }
    int dpi;
    int wysokoscPol;
    int A4w, A4h;
    int W, H, L, T, IW, IH, b, gap;
    double c, s, h;
    int x0, y0;

    int m(int mm) const { return platform::mmToPixels(mm, dpi); }
    double Komorka(double k) const { return x0 + L + k * c; }
    double GoraWiersza(int i) const { return y0 + m(3) + i * s; }
    double DolWiersza(int i) const { return GoraWiersza(i) + h; }

    platform::Rect PolePodpisu() const
    {
        return {x0 + L, y0 + IH - m(wysokoscPol + 1), x0 + L + m(68), y0 + IH - m(1)};
    }
    platform::Rect PolePieczeci() const
    {
        return {x0 + m(96), y0 + IH - m(wysokoscPol + 1), x0 + m(119), y0 + IH - m(1)};
    }
    // The first of the four fee cells, centred between the two boxes.
    int OplataX() const { return int(x0 + m(74) + (m(22) - 4 * c) / 2); }
    int OplataY() const { return PolePieczeci().bottom - m(wysokoscPol) / 3; }

    // Signature box, stamp box with its dotted circle and the four fee cells,
    // white, outlined in `kolorLinii` (the two boxes with a pen `szerokosc` wide).
    void RysujPolaPodPasem(platform::Canvas &canvas, platform::ColorRef kolorLinii, int szerokosc) const
    {
        olowek::Pioro(canvas, kolorLinii, szerokosc);
        olowek::Pedzel(canvas, olowek::kBialy);
        const platform::Rect podp = PolePodpisu(), piecz = PolePieczeci();
        canvas.rectangle(podp.left, podp.top, podp.right, podp.bottom);
        canvas.rectangle(piecz.left, piecz.top, piecz.right, piecz.bottom);
        const int d5 = piecz.width() / 5;
        olowek::Pioro(canvas, kolorLinii, 1, platform::PenStyle::Dot);
        canvas.ellipse(piecz.left + d5, piecz.top + d5, piecz.right - d5, piecz.bottom - d5);
        olowek::Pioro(canvas, kolorLinii, 1);
        const int x = OplataX(), y = OplataY();
        for (int k = 0; k < 4; ++k)
            canvas.rectangle(int(x + k * c), y, int(x + (k + 1) * c), int(y + h));
    }
};
