#pragma once
// Drawing of the social-insurance transfer form: the upper copy for the bank,
// the lower one for the payer, always placed on a portrait sheet.
#include "printing/PrzelewBlankiet.h"
#include "printing/UkladPasa.h"

namespace platform { class Canvas; }

// The plain whole number is not used by the drawing.
bool RysujZUS(_Blankiet &form, platform::Canvas &canvas, bool gornaKopia, int, int dpi, double scale);

// Where one copy of the social-insurance form lies (pixels).
struct UkladZUS : UkladPasa {
    UkladZUS(bool gornaKopia, int dpi);
};
