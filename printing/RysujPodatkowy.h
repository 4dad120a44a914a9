#pragma once
// Drawing of the tax-office transfer form ("PODATKI") in three passes:
// background, captions and legends, the order's data. The printer draws all
// three on one page; the PDF page takes pass 1 as a picture.
#include "printing/PrzelewBlankiet.h"
#include "printing/UkladPasa.h"

namespace platform { class Canvas; }

// The two plain whole numbers are not used by the drawing. In PDF mode the
// data letters are smaller and proportional texts spaced wider.
bool RysujPodatkowy(_Blankiet &form, bool trybPDF, bool przebieg1, bool przebieg2, bool przebieg3,
                    platform::Canvas &canvas, int kopia, int, int dpi, double scale, int);

// Where one copy of the tax-office form lies (pixels), for the drawing and its tests.
struct UkladPodatkowy : UkladPasa {
    UkladPodatkowy(int kopia, int dpi);
};
