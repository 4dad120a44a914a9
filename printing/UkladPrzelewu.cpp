/*
 * Turns the form data and the caller's Parametry into pixel positions for one copy of the payment
 * form. The constructor fixes the sheet, the copy size, the box pitch and the copy's origin once.
 * Every other method derives a rectangle or point from those fields and keeps no state of its own.
 * The printer and PDF variants differ only in the sizes chosen in the constructor and in a few
 * offsets below.
 */
#include "printing/UkladPrzelewu.h"

#include "printing/PrzelewBlankiet.h"
#include "platform/Text.h"
#include "store/PrzelewDane.h"
#include "store/Faktura.h"

#include <cmath>

QString TekstKwoty(double kwota)
{
    // Only an exact zero gives the empty text; a tiny nonzero amount is still formatted.
    if (kwota == 0)
        return QString();
    return platform::formatMoney(kwota, false);
}

QString PodpisKopiiPrzelewu(int kopia)
{
    // Copy 1, and any number outside 2 to 4, gets the recipient caption.
    switch (kopia) {
    case 2: return QStringLiteral("odcinek dla zleceniodawcy");
    case 3: return QStringLiteral("odcinek dla banku odbiorcy");
    case 4: return QStringLiteral("odcinek dla banku zleceniodawcy");
    default: return QStringLiteral("odcinek dla odbiorcy");
    }
}

int UkladPrzelewu::m(int v) const { return platform::mmToPixels(v, par.dpi); }

UkladPrzelewu::UkladPrzelewu(const _PrzelewDane &dane, const Parametry &p_)
    : par(p_)
{
    const bool pdf = par.wariant == WariantPrzelewu::Pdf;
    przelew = dane.wplata == 2;
    // Three short forms per sheet need both the short format and the global setting; for PDF the
    // data must also be a short form.
    trzyKrotkie = par.krotki && gWPSkrocony3Potwierdzenia && (!pdf || dane.skrocony != 0);

    // The sheet is landscape only for the four-or-half-A4 layout of a full, non-short form.
    const bool poziomo = UkladCzteryLubPolA4() && dane.skrocony == 0;
    A4w = A4Szerokosc(par.dpi, poziomo);
    A4h = A4Wysokosc(par.dpi, poziomo);

    if (pdf) {
        W = m(148);
        H = trzyKrotkie ? m(99) : m(105);
        U = trzyKrotkie ? m(17) : m(23);
    } else {
        W = m(147);
        H = trzyKrotkie ? int(par.trzecia) : m(102);
        U = trzyKrotkie ? m(13) : m(21);
    }
    // Example, printer form: w = 147 − 12 = 135 mm, so the pitch p is 135 / 27 = 5 mm. The row
    // step q is 76 / 9 ≈ 8.44 mm and the row height r ≈ 5.44 mm, which leaves a 3 mm gap between
    // rows.
    w = W - 2 * m(6);
    h = H - 2 * m(1);
    p = w / 27.0;
    q = m(76) / 9.0;
    r = q - m(3);

    if (par.krotki) {
        // Short forms start to the right of the 51 mm receipt stub and its margins.
        X = m(6) + m(0) + m(51) + m(6) / 4;
        if (pdf) {
            // PDF short forms stand at the bottom of the given height, or of the whole sheet when
            // no height is given.
            Podstawa = par.wysokosc > 0 ? par.wysokosc : A4h;
            Y = Podstawa - H;
        } else if (trzyKrotkie) {
            Podstawa = par.wysokosc;
            const double slot = H + par.odstep;
            // Three per sheet: copy 2 starts one slot plus gap down, copy 3 starts two slots down,
            // and any other copy is at the top.
            Y = par.kopia == 2 ? int(slot) : par.kopia == 3 ? int(2 * slot) : 0;
        } else {
            Podstawa = par.wysokosc;
            Y = par.wysokosc - H;
        }
    } else if (UkladCzteryLubPolA4()) {
        // Four per sheet: copy 1 is top left, 2 bottom left, 3 top right and 4 bottom right.
        X = (par.kopia == 3 || par.kopia == 4) ? W : 0;
        Y = (par.kopia == 2 || par.kopia == 4) ? H : 0;
    } else {
        X = (A4w - W) / 2;
        // Two copies are centred on the sheet with a 20 mm gap between them; even copies take the
        // lower place.
        Y = (A4h - 2 * H - m(20)) / 2;
        if (par.kopia % 2 == 0)
            Y += H + m(20);
    }
    L = X + m(6);
    T = Y + m(1);
    R = L + w;
}

int UkladPrzelewu::GoraWiersza(int i) const { return Y + 3 * m(1) + int(i * q); }
int UkladPrzelewu::DolWiersza(int i) const { return int(GoraWiersza(i) + r); }

Prostokat UkladPrzelewu::Wiersz(int i) const
{
    // Row 2, and row 4 of a transfer, stop one pitch p short of R.
    const bool krotszy = i == 2 || (i == 4 && przelew);
    return {L, GoraWiersza(i), krotszy ? int(R - p) : R, DolWiersza(i)};
}

Prostokat UkladPrzelewu::PoleWP() const { return {Kratka(8), GoraWiersza(3), Kratka(10), DolWiersza(3)}; }
Prostokat UkladPrzelewu::PoleWaluty() const { return {Kratka(11), GoraWiersza(3), Kratka(14), DolWiersza(3)}; }
Prostokat UkladPrzelewu::PoleKwoty() const { return {Kratka(15), GoraWiersza(3), R, DolWiersza(3)}; }

Prostokat UkladPrzelewu::Tlo() const { return {L, T, R, T + m(82)}; }
Prostokat UkladPrzelewu::Ramka() const { return {L, T, R, T + m(76)}; }

Prostokat UkladPrzelewu::PoleKodu(int k) const
{
    // k = 0 starts two pitches left of R and k = 1 starts one pitch left; both end at R.
    return {int(R - (2 - k) * p), T + m(76), R, T + m(82)};
}

Prostokat UkladPrzelewu::PolePodpisu() const
{
    return {L, Y + h - m(1) - U, L + m(68), Y + h - m(1)};
}

Prostokat UkladPrzelewu::PolePieczeci() const
{
    // The stamp box is U wide and U tall and starts 90 mm to the right of L.
    return {L + m(90), Y + h - m(1) - U, L + m(90) + U, Y + h - m(1)};
}

Prostokat UkladPrzelewu::KolkoPieczeci() const
{
    const Prostokat b = PolePieczeci();
    // With an inset of a fifth on each side, the circle's square is three fifths of the box.
    const int d = b.width() / 5;
    return {b.left + d, b.top + d, b.right - d, b.bottom - d};
}

int UkladPrzelewu::OplataY() const
{
    // PDF: the fee boxes stand a third of U above the stamp box bottom. Printer: their height r
    // makes them end at that bottom.
    if (par.wariant == WariantPrzelewu::Pdf)
        return PolePieczeci().bottom - U / 3;
    return int(PolePieczeci().bottom - r);
}

int UkladPrzelewu::OplataOffset() const
{
    // Example, printer: the signature box ends at L + 68 mm and the stamp box starts at L + 90 mm,
    // a 22 mm gap. Four 5 mm boxes take 20 mm, so o is 1 mm on each side.
    return int((PolePieczeci().left - PolePodpisu().right - 4 * p) / 2);
}

Prostokat UkladPrzelewu::PoleOplaty(int k) const
{
    const double x0 = L + m(68);
    const int o = OplataOffset();
    const int y0 = OplataY();
    return {int(x0 + k * p + o), y0, int(x0 + (k + 1) * p + o), int(y0 + r)};
}

Prostokat UkladPrzelewu::Odcinek() const
{
    const int l = m(0) + m(6), t = Y + m(1);
    return {l, t, l + m(51), t + m(78)};
}

Prostokat UkladPrzelewu::OdcinekKonto() const
{
    const Prostokat s = Odcinek();
    return {s.left, s.top, s.right, s.top + m(8)};
}

Prostokat UkladPrzelewu::OdcinekKwota() const
{
    const Prostokat s = Odcinek();
    const int t = Y + m(1) + m(8) + m(14);
    return {s.left, t, s.right, t + m(16)};
}

Prostokat UkladPrzelewu::OdcinekKolko() const
{
    const Prostokat s = Odcinek();
    const Prostokat a = OdcinekKonto();
    const bool male = trzyKrotkie && par.wariant == WariantPrzelewu::Drukarka;
    // Printer forms printed three per sheet get a smaller circle, placed closer below the stub.
    const int g = male ? a.height() / 6 : a.height() / 3;
    const int d = male ? s.width() / 4 : s.width() / 3;
    return {s.left, s.bottom + g, s.left + d, s.bottom + g + d};
}

int UkladPrzelewu::OdcinekOplataC() const { return Odcinek().left + Odcinek().width() / 2; }
int UkladPrzelewu::OdcinekOplataE() const { return Odcinek().right - m(16) / 2; }

int UkladPrzelewu::OdcinekOplataF() const
{
    const Prostokat s = Odcinek();
    // The fee line lies below the stub by a third (PDF) or a quarter (printer) of the stub's
    // width.
    return s.bottom + (par.wariant == WariantPrzelewu::Pdf ? s.width() / 3 : s.width() / 4);
}

int UkladPrzelewu::LegendaX() const { return X + m(6) / 4; }
int UkladPrzelewu::LegendaY() const { return Y + h - m(20) / 2; }
int UkladPrzelewu::PodpisKopiiX() const { return X + m(6) + w; }
int UkladPrzelewu::PodpisKopiiY() const { return int(Y + h - 1.2 * m(20)); }
int UkladPrzelewu::PodpisOdcinkaX() const { return m(0) + m(6) / 3; }
int UkladPrzelewu::PodpisOdcinkaY() const { return int(Y + h - 1.5 * m(20)); }

Prostokat UkladPrzelewu::OknoKoperty() const
{
    // The window is square: gRamkaAW gives both its width and its height.
    return {m(gRamkaAX), m(gRamkaAY), m(gRamkaAX) + m(gRamkaAW), m(gRamkaAY) + m(gRamkaAW)};
}

Prostokat UkladPrzelewu::Reklama() const
{
    return {m(gReklamaX), m(gReklamaY), m(gReklamaX) + m(gReklamaW), m(gReklamaY) + m(gReklamaH)};
}
