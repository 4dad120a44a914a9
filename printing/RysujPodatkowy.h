#pragma once
// Drawing of the tax-office transfer form ("PODATKI") in three passes:
// background, captions and legends, the order's data. The printer draws all
// three on one page; the PDF page takes pass 1 as a picture.
#include "printing/PrzelewBlankiet.h"

namespace platform { class Canvas; }

// The two plain whole numbers are not used by the drawing. In PDF mode the
// data letters are smaller and proportional texts spaced wider.
bool RysujPodatkowy(_Blankiet &form, bool trybPDF, bool przebieg1, bool przebieg2, bool przebieg3,
                    platform::Canvas &canvas, int kopia, int, int dpi, double scale, int);

// Where one copy of the tax-office form lies (pixels), for the drawing and its tests.
struct UkladPodatkowy {
    UkladPodatkowy(int kopia, int dpi);
    int dpi;
    int A4w, A4h;
    int W, H, L, T, IW, IH, b, gap;
    double c, s, h;
    int x0, y0;

    int m(int mm) const;
    double Komorka(double k) const { return x0 + L + k * c; }
    double GoraWiersza(int i) const { return y0 + m(3) + i * s; }
    double DolWiersza(int i) const { return GoraWiersza(i) + h; }
};
