#pragma once
// Drawing of the social-insurance transfer form: the upper copy for the bank,
// the lower one for the payer, always placed on a portrait sheet.
#include "printing/PrzelewBlankiet.h"

namespace platform { class Canvas; }

// The plain whole number is not used by the drawing.
bool RysujZUS(_Blankiet &form, platform::Canvas &canvas, bool gornaKopia, int, int dpi, double scale);

// Where one copy of the social-insurance form lies (pixels).
struct UkladZUS {
    UkladZUS(bool gornaKopia, int dpi);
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
