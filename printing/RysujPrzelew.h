#pragma once
// Drawing of the transfer / cash payment form: the whole form on a printer
// page, and the same form split in two layers for a PDF page (a picture layer
// with the coloured ground and a vector layer with the texts).
#include "printing/PrzelewBlankiet.h"

namespace platform { class Canvas; }

// One copy of the form on the printer's page canvas. pageWidth and bottom are
// not used; height, third and top place the short format (see UkladPrzelewu).
bool RysujPrzelew(_Blankiet &form, platform::Canvas &canvas, int kopia, bool krotki, int dpi, int pageWidth,
                  int height, double scale, double third, double top, double bottom);

// Picture layer of the PDF page and the settings preview: ground, boxes,
// frames, cut lines, white strips where the captions go, grey rotated texts.
bool RysujPrzelewPodglad(_Blankiet &form, platform::Canvas &canvas, int kopia, bool krotki, int dpi, double scale,
                         int height);

// Vector layer of the PDF page. tryb 0: captions and data, 1: captions and
// fixed marks only (an empty form), 2: data only (for pre-printed forms).
bool RysujPrzelewPDF(_Blankiet &form, int tryb, platform::Canvas &canvas, int kopia, bool krotki, int dpi,
                     double scale, int height);
