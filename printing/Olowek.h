#pragma once
// Short-hands the form drawings use to set the canvas's pen, brush and font
// the way the forms describe them (colour, width, style in one call).
#include "platform/Canvas.h"

#include <QString>

namespace olowek {

// Cut lines and rotated captions are grey; caption strips and boxes white.
constexpr platform::ColorRef kSzary = 0x808080;
constexpr platform::ColorRef kBialy = 0xFFFFFF;

inline void Pioro(platform::Canvas &c, platform::ColorRef kolor, int szerokosc,
                  platform::PenStyle styl = platform::PenStyle::Solid)
{
    c.pen().color = kolor;
    c.pen().width = szerokosc;
    c.pen().style = styl;
}

inline void Pedzel(platform::Canvas &c, platform::ColorRef kolor)
{
    c.brush().color = kolor;
    c.brush().style = platform::BrushStyle::Solid;
}

// Transparent text and unfilled shapes.
inline void BezTla(platform::Canvas &c) { c.brush().style = platform::BrushStyle::Clear; }

// A face without style in a colour; the size is set separately.
inline void Kroj(platform::Canvas &c, const QString &nazwa, platform::ColorRef kolor, bool pogrubiona = false)
{
    platform::Font &f = c.font();
    f.name = nazwa;
    f.escapement = 0;
    f.width = 0;
    f.bold = pogrubiona;
    f.italic = false;
    f.underline = false;
    f.strikeOut = false;
    f.color = kolor;
}

inline void Czcionka(platform::Canvas &c, int punkty, platform::ColorRef kolor, bool pogrubiona = false,
                     const QString &nazwa = QStringLiteral("Tahoma"))
{
    Kroj(c, nazwa, kolor, pogrubiona);
    c.setFontSize(punkty);
}

// A font given by its cell height in pixels (ascent plus descent).
inline void CzcionkaKomorki(platform::Canvas &c, int wysokosc, platform::ColorRef kolor, bool pogrubiona = false)
{
    Kroj(c, QStringLiteral("Tahoma"), kolor, pogrubiona);
    c.font().height = wysokosc;
}

// The largest size from `punkty` down to `najmniej` points at which the text
// fits `szerokosc` pixels (the smallest when none does); the canvas keeps it.
inline int Dopasuj(platform::Canvas &c, const QString &tekst, int szerokosc, int punkty, int najmniej)
{
    int p = punkty;
    c.setFontSize(p);
    while (p > najmniej && c.textWidth(tekst) > szerokosc)
        c.setFontSize(--p);
    return p;
}

// Size factor for rotated captions. Below 96 dpi the callers' whole-number
// scale is 0, which would give the captions no size at all; the true ratio
// keeps them in proportion to the page.
inline double SkalaObrotu(double scale, int dpi)
{
    return scale > 0 ? scale : dpi / double(platform::kScreenPpi);
}

// While it lives, lines are drawn as cut lines: grey, dash-dot-dot. Cut lines
// run past the form to the sheet's edges, into a printer's margins too, so
// where a form lies (Canvas::measureInto) is judged without them.
struct LinieCiecia {
    explicit LinieCiecia(platform::Canvas &canvas) : c(canvas)
    {
        c.pen().color = kSzary;
        c.pen().width = 1;
        c.pen().style = platform::PenStyle::DashDotDot;
        c.setCounted(false);
    }
    ~LinieCiecia() { c.setCounted(true); }
    LinieCiecia(const LinieCiecia &) = delete;
    LinieCiecia &operator=(const LinieCiecia &) = delete;
    platform::Canvas &c;
};

inline void Linia(platform::Canvas &c, int x1, int y1, int x2, int y2)
{
    c.moveTo(x1, y1);
    c.lineTo(x2, y2);
}

// Corner marks round the bottom-left, top-left and top-right corners of a
// form's field area (l, t, r, b): each `a` outside the edge it stands by and
// `ramie` long along the bottom or top edge; the bottom-left one comes down
// from `odY` to `podDolem` below the bottom, the top ones go down to `doY`.
inline void ZnakiNarozne(platform::Canvas &c, int l, int t, int r, int b, int a, int ramie, int odY, int podDolem,
                         int doY)
{
    c.moveTo(l - a, odY);
    c.lineTo(l - a, b + podDolem);
    c.lineTo(l + ramie, b + podDolem);
    c.moveTo(l + ramie, t);
    c.lineTo(l - a, t);
    c.lineTo(l - a, doY);
    c.moveTo(r - ramie, t);
    c.lineTo(r + a, t);
    c.lineTo(r + a, doY);
}

} // namespace olowek
