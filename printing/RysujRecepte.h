#pragma once
// The blank prescription form (94 x 199 mm): rules, captions, the prescription
// number and, when asked, the provider's and the doctor's lines.
#include "platform/Canvas.h"
#include "printing/PrzelewBlankiet.h"

// Draws form number `pozycja` of the page (0, 1, 2 left to right, 97 mm apart)
// with its top-left corner at (x, y) millimetres, both truncated to whole
// millimetres. `skala` is accepted for the common form-routine signature; the
// form does not use it.
void RysujRecepte(const _Blankiet &blankiet, platform::Canvas &canvas, double x, double y, int pozycja, int dpi,
                  double skala);
