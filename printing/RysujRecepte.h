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

// The part of a provider's or doctor's line that the form prints in a space
// `szerokosc` pixels wide: the whole line, set smaller down to 6 points when
// it must be, or its beginning ended at a whole character. The canvas keeps
// the size chosen.
QString WierszRecepty(platform::Canvas &canvas, const QString &tekst, int szerokosc);
// How many characters of the line the form prints whole when it starts
// `odLewej` millimetres right of the form's left edge (the lines start at 0,
// the contract number at 37.5 mm: pass 37.5 rounded up, 38).
int ZnakowWWierszuRecepty(const QString &tekst, int odLewej);
