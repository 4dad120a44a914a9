#include "printing/RysujPrzelew.h"

#include "platform/Canvas.h"
#include "platform/Text.h"
#include "printing/Hbarcode.h"
#include "printing/MiejsceNaTekst.h"
#include "printing/Olowek.h"
#include "printing/UkladPrzelewu.h"
#include "store/Faktura.h"

#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <stdexcept>

using platform::Canvas;
using platform::ColorRef;
using platform::PenStyle;
using namespace olowek;

namespace {

// Which parts of the form one call draws. The printer draws everything; the
// PDF page splits the form into a picture layer and a vector layer.
struct Warstwy {
    bool ksztalty = false;  // fills, frames, rules, cut lines, circles
    bool paski = false;     // white strips of blanks where the captions go
    bool podpisy = false;   // captions and the fixed marks ("0" "6", "W" "P" "*")
    bool dane = false;      // the order's data and the W / P cross
    bool obrocone = false;  // grey rotated captions
    bool pdf = false;       // vector layer: barcodes as pictures, advert first
};

QString tekstDaty(const _PrzelewDane &d) { return platform::formatDate(d.data_wystawienia); }

// The amount in words; an amount too large for the words is left without them
// rather than breaking the whole page.
QString slownie(const _PrzelewDane &d)
{
    try {
        return d.KwotaSlownie();
    } catch (const std::out_of_range &) {
        return QString();
    }
}

class Rysunek {
public:
    Rysunek(_Blankiet &f, Canvas &c, const UkladPrzelewu &g, double scale, Warstwy w)
        : f(f), c(c), g(g), d(f.Przelew), w(w), scale(scale), s1(int(scale)), s2(int(2 * scale))
    {
    }

    void rysuj();

private:
    _Blankiet &f;
    Canvas &c;
    const UkladPrzelewu &g;
    const _PrzelewDane &d;
    Warstwy w;
    double scale;
    int s1, s2;

    int m(int v) const { return g.m(v); }
    // Where a line `szerokosc` wide that would start at `x` starts so as to
    // stand within the form's coloured area: one wider than the area starts at its left.
    int WGranicachFormularza(int x, int szerokosc) const { return std::max(g.L, std::min(x, g.R - szerokosc)); }

    void prostokat(const Prostokat &p) { c.rectangle(p.left, p.top, p.right, p.bottom); }
    void wypelnij(const Prostokat &p, ColorRef kolor)
    {
        Pedzel(c, kolor);
        c.fillRect(p.left, p.top, p.right, p.bottom);
    }
    // A caption on an opaque white ground, or in the picture layer the white
    // strip of blanks that stands in for it.
    void podpis(int x, int y, const QString &tekst, int spacji)
    {
        if (!w.podpisy && !w.paski)
            return;
        Czcionka(c, 6, f.KolorLinii);
        Pedzel(c, kBialy);
        c.textOut(x, y, w.podpisy ? tekst : QString(spacji, QLatin1Char(' ')));
    }
    void tekstWSrodku(const Prostokat &p, const QString &tekst)
    {
        const QSize r = c.textExtent(tekst);
        c.textOut(p.left + (p.width() - r.width()) / 2, p.top + (p.height() - r.height()) / 2, tekst);
    }

    void oknoKoperty();
    void reklama();
    void linieCiecia();
    void odcinek();
    void blokOdcinka(BlokOdcinka blok);
    void tlo();
    void wiersz(int i);
    void krzyzykWP(const Prostokat &wp);
    void tytul(int i, const QString &tytul);
    void tekstWWierszu(int i, const QString &tekst);
    void ramka();
    void dolnePola();
    void obroconeTeksty();
};

void Rysunek::rysuj()
{
    Czcionka(c, 8, KolorTekstu());

    if (w.pdf && w.dane) {
        oknoKoperty();
        reklama();
    } else if (w.dane) {
        oknoKoperty();
    }
    if (w.ksztalty)
        linieCiecia();
    if (g.par.krotki)
        odcinek();
    tlo();
    for (int i = 0; i <= 8; ++i)
        wiersz(i);
    if (w.ksztalty)
        ramka();
    dolnePola();
    if (w.obrocone)
        obroconeTeksty();
    if (w.dane && !w.pdf)
        reklama();
}

void Rysunek::oknoKoperty()
{
    if (!g.par.krotki || g.trzyKrotkie || !d.PokazAdresWysylki || d.adresat.isEmpty())
        return;
    Prostokat okno = g.OknoKoperty();
    Czcionka(c, 8, KolorTekstu());
    BezTla(c);
    c.font().underline = true;
    c.drawText(okno.left, okno.top, okno.right, okno.bottom, QStringLiteral("Adresat:"), platform::DtWordBreak);
    c.font().underline = false;
    okno.top += int(1.5 * c.textHeight(QStringLiteral("pH")));
    c.drawText(okno.left, okno.top, okno.right, okno.bottom, d.adresat, platform::DtWordBreak);
}

void Rysunek::reklama()
{
    // An advert of width or height 0 is one the user does not print.
    if (!g.par.krotki || gWPSkrocony3Potwierdzenia || gReklamaW <= 0 || gReklamaH <= 0 || gReklamaFile.isEmpty()
        || !QFileInfo::exists(gReklamaFile))
        return;
    const Prostokat b = g.Reklama();
    double skala = 0;
    int przesuniecie = 0;
    RysujObrazWProstokacie(c, b, 0, gReklamaFile, skala, przesuniecie);
}

void Rysunek::linieCiecia()
{
    const LinieCiecia ciecie(c);
    const bool podglad = w.paski;
    if (g.par.krotki) {
        Linia(c, g.X, g.Y, g.X, g.Podstawa);
        if (podglad) {
            if (g.Y > 100)
                Linia(c, 0, g.Y, g.A4w, g.Y);
        } else if (g.trzyKrotkie) {
            Linia(c, 0, g.Y + g.H, g.A4w, g.Y + g.H);
        }
        return;
    }
    const bool uklad = UkladCzteryLubPolA4();
    const int kopia = g.par.kopia;
    if (!uklad)
        Linia(c, g.X, 0, g.X, g.A4h);
    if (kopia == 1 || kopia == 2) {
        if (uklad && !podglad)
            Linia(c, g.X + g.W, g.Y, g.X + g.W, g.Y + g.H);
        else
            Linia(c, g.X + g.W, 0, g.X + g.W, g.A4h);
    }
    if (!uklad)
        Linia(c, 0, g.Y, g.A4w, g.Y);
    else if (kopia == 2 || kopia == 4)
        Linia(c, g.X, g.Y, g.X + g.W, g.Y);
    if (!uklad)
        Linia(c, 0, g.Y + g.H, g.A4w, g.Y + g.H);
}

void Rysunek::odcinek()
{
    const Prostokat s = g.Odcinek();
    const Prostokat a = g.OdcinekKonto();
    const Prostokat k = g.OdcinekKwota();

    if (w.ksztalty) {
        Pioro(c, f.KolorLinii, 1);
        BezTla(c);
        prostokat(s);
        prostokat(a);
        prostokat(k);
    }

    Czcionka(c, 6, f.KolorLinii);
    const int kw = c.textWidth(QStringLiteral("k"));
    const QString nrRachunku = QStringLiteral("nr rachunku odbiorcy");
    const int szerNr = c.textWidth(w.podpisy ? QStringLiteral(" nr rachunku odbiorcy ")
                                             : QStringLiteral("  nr rachunku odbiorcy  "));
    podpis(s.left + (s.width() - szerNr) / 2, s.top, nrRachunku, 26);
    podpis(k.left + kw, k.top, QStringLiteral(" kwota "), 9);
    podpis(k.left + kw, k.bottom - m(1) / 2, QStringLiteral(" zleceniodawca "), 19);
    podpis(a.left + kw, a.top + m(8) - m(1) / 2, QStringLiteral(" odbiorca "), 12);

    const Prostokat kolko = g.OdcinekKolko();
    if (w.ksztalty) {
        Pioro(c, f.KolorLinii, 1, PenStyle::Dot);
        Pedzel(c, kBialy);
        c.ellipse(kolko.left, kolko.top, kolko.right, kolko.bottom);
    }
    if (w.dane && d.PokazDateW) {
        Czcionka(c, 6, KolorTekstu());
        BezTla(c);
        Dopasuj(c, tekstDaty(d), kolko.width(), 6, 4);
        tekstWSrodku(kolko, tekstDaty(d));
    }

    const int oc = g.OdcinekOplataC(), oe = g.OdcinekOplataE(), of = g.OdcinekOplataF();
    Czcionka(c, 6, f.KolorLinii);
    const QString oplataPodpis = QStringLiteral("opłata");
    const int szerOplaty = c.textWidth(oplataPodpis);
    podpis(oc + (oe - oc - szerOplaty) / 2, of, oplataPodpis, 8);
    if (w.dane) {
        Czcionka(c, 6, KolorTekstu());
        BezTla(c);
        const int wys = c.textHeight(QStringLiteral("hP"));
        const QString oplata = JednaLiniaDruku(d.oplata);
        c.textOut(oc + (oe - oc - c.textWidth(oplata)) / 2, of - wys, oplata);
    }
    if (w.ksztalty) {
        Pioro(c, f.KolorLinii, 1);
        Linia(c, oc, of, oe, of);
    }

    if (!w.dane)
        return;
    Czcionka(c, 7, KolorTekstu());
    BezTla(c);
    const int m8 = m(8);
    const QString nrb = d.KontoOdbiorcyNRB();
    c.textOut(s.left + m8 / 4, int(s.top + (m8 - c.textHeight(nrb)) * 0.7), nrb);

    const int wierszHp = c.textHeight(QStringLiteral("Hp"));
    // The recipient's block ends above the amount band and shows whole lines
    // only: a long recipient is set smaller, down to 5 points, and lines that
    // still do not fit are left out rather than cut through (a cut line would
    // show only the tops of its letters, and its text would still be in the
    // PDF's text layer).
    blokOdcinka(BlokOdcinka::Odbiorca);

    c.font().bold = true;
    c.textOut(k.left + m8 / 4, k.top + wierszHp, TekstKwoty(d.kwota) + QLatin1Char(' ') + JednaLiniaDruku(d.waluta));
    c.font().bold = false;
    // Always whole: a long amount in words is set smaller until it fits the box.
    const QString slowa = QLatin1Char('(') + slownie(d) + QLatin1Char(')');
    const int lewaK = k.left + m8 / 4, prawaK = k.right - m8 / 4, goraK = k.top + 2 * wierszHp;
    for (int punkty = 7; punkty > 4 && c.measureText(prawaK - lewaK, slowa, platform::DtWordBreak).height() > k.bottom - goraK;)
        c.setFontSize(--punkty);
    c.drawText(lewaK, goraK, prawaK, k.bottom, slowa, platform::DtWordBreak);
    c.setFontSize(7);

    // The payer's block with the title keeps to the same rule, inside the
    // stub: nothing of it reaches the fee line or the next copy below.
    blokOdcinka(BlokOdcinka::Zleceniodawca);
}

void Rysunek::blokOdcinka(BlokOdcinka blok)
{
    const UlozenieOdcinka u = UlozNaOdcinku(c, g, d, blok);
    const QString kroj = c.font().name;
    const int rozmiar = c.font().height;
    c.font().name = u.krojPisma;
    c.font().height = u.wysokosc;
    c.drawText(u.pole.left, u.pole.top, u.pole.right, u.pole.bottom, u.linie.join(QLatin1Char('\n')), platform::DtLeft);
    c.font().name = kroj;
    c.font().height = rozmiar;
}

void Rysunek::tlo()
{
    const Prostokat t = g.Tlo();
    if (w.ksztalty) {
        Pioro(c, f.KolorLinii, 1);
        Pedzel(c, f.KolorTla);
        prostokat(t);
    }
    Czcionka(c, 14, KolorTekstu());
    const QString cyfry[2] = {QStringLiteral("0"), QStringLiteral("6")};
    for (int k = 0; k < 2; ++k) {
        const Prostokat b = g.PoleKodu(k);
        if (w.ksztalty) {
            Pioro(c, f.KolorLinii, 1);
            Pedzel(c, kBialy);
            prostokat(b);
        }
        if (w.podpisy) {
            BezTla(c);
            const int y = b.top + (b.height() - c.textHeight(cyfry[k])) / 2;
            TekstWKratkach(c, b.left, y, g.p, 1, 1, cyfry[k], false);
        }
    }
    if (w.ksztalty && !w.paski) {
        Pioro(c, f.KolorLinii, 1);
        BezTla(c);
        prostokat(g.PoleKodu(0));
    }
}

void Rysunek::wiersz(int i)
{
    static const char *const podpisy[9] = {
        " nazwa odbiorcy ", " nazwa odbiorcy cd. ", " nr rachunku odbiorcy ", nullptr, nullptr,
        " nazwa zleceniodawcy ", " nazwa zleceniodawcy cd. ", " tytułem ", " tytułem cd. "};
    static const int paski[9] = {21, 25, 27, 0, 0, 27, 31, 11, 16};

    const Prostokat r = g.Wiersz(i);
    const bool przelew = g.przelew;
    const Prostokat kwota = g.PoleKwoty();
    const Prostokat wp = g.PoleWP();
    const Prostokat waluta = g.PoleWaluty();

    if (w.ksztalty) {
        // White bands.
        if (i == 3) {
            wypelnij(kwota, kBialy);
            Pioro(c, f.KolorLinii, s1);
            Pedzel(c, kBialy);
            prostokat(wp);
            prostokat(waluta);
        } else {
            wypelnij(r, kBialy);
        }
        // Box dividers in the ground colour split the band into boxes.
        if (!(i == 4 && !przelew)) {
            Pioro(c, f.KolorTla, s1);
            for (int j = 0; j <= 26; ++j) {
                if (i == 3 && (j == 8 || j == 11))
                    continue;
                const int x = g.Kratka(j);
                Linia(c, x, r.top, x, r.bottom);
            }
        }
        // Frames around the account rows and the amount.
        if (i == 2 || i == 3 || i == 4) {
            Pioro(c, f.KolorLinii, s2);
            BezTla(c);
            if (i == 2 || (i == 4 && przelew)) {
                c.rectangle(r.left, int(r.top - m(3)), r.right, r.bottom);
                for (int j : {2, 6, 10, 14, 18, 22}) {
                    const int x = g.Kratka(j);
                    Linia(c, x, int(r.top + g.r / 2), x, int(r.bottom - scale));
                }
            } else if (i == 3) {
                c.rectangle(kwota.left, int(kwota.top - m(3)), kwota.right, kwota.bottom);
            } else {
                c.rectangle(g.L, int(kwota.top - m(3)), g.R, r.bottom);
            }
            Pioro(c, f.KolorLinii, s1);
        }
    }

    // Captions.
    const int xPodpisu = int(g.L + g.p / 2);
    const int yPodpisu = int(r.top - m(3) / 2.0);
    if (i == 3) {
        podpis(int(kwota.left + g.p / 2), yPodpisu, QStringLiteral(" kwota "), 9);
        podpis(int(waluta.left + g.p / 2), yPodpisu, QStringLiteral(" waluta "), 12);
    } else if (i == 4) {
        podpis(xPodpisu, yPodpisu,
               przelew ? QStringLiteral(" numer rachunku zleceniodawcy ") : QStringLiteral(" kwota słownie "),
               przelew ? 40 : 20);
    } else {
        podpis(xPodpisu, i == 1 ? int(r.top - 3 * m(3) / 4.0) : yPodpisu, QString::fromUtf8(podpisy[i]), paski[i]);
    }

    if (i == 3) {
        if (w.podpisy) {
            Czcionka(c, 11, f.KolorLinii);
            BezTla(c);
            c.textOut(int(wp.left + g.p / 4), r.top, QStringLiteral("W"));
            c.textOut(int(wp.left + wp.width() / 2.0 + g.p / 4), r.top, QStringLiteral("P"));
            c.textOut(int(wp.right + g.p / 4), yPodpisu, QStringLiteral("*"));
        }
        if (w.dane)
            krzyzykWP(wp);
    }

    if (!w.dane)
        return;
    Czcionka(c, 11, KolorTekstu());
    BezTla(c);
    const int xTekstu = int(g.L + g.p / 2);
    switch (i) {
    case 0: tekstWWierszu(0, d.odbiorca); break;
    case 1: tekstWWierszu(1, d.odbiorca_cd); break;
    case 2: TekstWKratkach(c, r.left, r.top, g.p, 1, 26, d.KontoOdbiorcy(true), false); break;
    case 3: {
        TekstWKratkach(c, waluta.left, r.top, g.p, 1, d.waluta.size(), d.waluta, false);
        const QString kw = TekstKwoty(d.kwota);
        TekstWKratkach(c, kwota.left, r.top, g.p, 1, kw.size(), kw, false);
        break;
    }
    case 4:
        if (przelew) {
            TekstWKratkach(c, r.left, r.top, g.p, 1, 26, d.KontoZleceniodawcy(true), false);
        } else if (d.kwota > 0) {
            // Long amounts in words would run past the form (and off the sheet
            // for the right-hand copies); they step down in size to fit the row.
            const QString slowa = slownie(d);
            Czcionka(c, 8, KolorTekstu());
            Dopasuj(c, slowa, int(g.R - g.p / 2) - xTekstu, 8, 5);
            c.textOut(xTekstu, r.top + m(1), slowa);
            Czcionka(c, 11, KolorTekstu());
        }
        break;
    case 5:
    case 6: {
        // What the editor shows as "Nazwa i adres": an older order's address
        // may still stand in its own column.
        const QStringList linie = d.LiniePlatnika().split(QLatin1Char('\n'));
        if (i == 5) {
            tekstWWierszu(5, linie.value(0));
        } else {
            QString dalej;
            for (int k = 1; k < linie.size(); ++k) {
                if (!dalej.isEmpty())
                    dalej += QStringLiteral(", ");
                dalej += linie[k];
            }
            tekstWWierszu(6, dalej);
        }
        break;
    }
    case 7: tytul(7, d.bnk_tytulem); break;
    case 8: tytul(8, d.bnk_tytulem_cd); break;
    }
}

void Rysunek::krzyzykWP(const Prostokat &wp)
{
    const bool gotowka = d.wplata == 1;
    const int k = gZaznaczWlasciwe ? (gotowka ? 0 : 1) : (gotowka ? 1 : 0);
    const int x1 = int(wp.left + k * g.p), x2 = int(wp.left + (k + 1) * g.p);
    Pioro(c, KolorTekstu(), s2);
    Linia(c, x1, wp.top, x2, wp.bottom);
    Linia(c, x2, wp.top, x1, wp.bottom);
    Pioro(c, f.KolorLinii, s1);
}

// A row's text stays inside its row: a long one is set smaller, down to 6
// points, and what still does not fit is left off at a whole character.
// Its line breaks become ", ".
void Rysunek::tekstWWierszu(int i, const QString &tekst)
{
    const QString t = JednaLiniaDruku(tekst);
    if (t.isEmpty())
        return;
    const Prostokat r = g.Wiersz(i);
    const int rozmiar = c.fontSize();
    const int wysokoscNadLinia = c.textMetrics().ascent;
    const MiejsceWWierszu m = ZmiescWWierszu(c, g, i, t);
    // Smaller letters stand on the row's usual baseline.
    const int y = r.top + wysokoscNadLinia - c.textMetrics().ascent;
    c.textOut(m.x, y, t.left(m.znakow));
    c.setFontSize(rozmiar);
}

void Rysunek::tytul(int i, const QString &tytul)
{
    if (tytul.isEmpty())
        return;
    const bool kod = i == 7 ? gTytul1JakoBarCode : gTytul2JakoBarCode;
    const int gora = g.GoraWiersza(i);
    if (!kod) {
        tekstWWierszu(i, tytul);
        return;
    }
    const QString znaki = BezPolskichZnakow(tytul);
    const int x = int(g.L + 3 * g.p);
    // The bars end above the next row's caption (title line 1) or at the frame (line 2).
    const int dolny = i == 7 ? int(g.GoraWiersza(8) - m(3) / 2.0) : g.Ramka().bottom;
    // A title whose bars do not fit the row at a readable module is written.
    if (!w.pdf) {
        const int modul = ModulKoduTytulu(g, i, znaki);
        if (modul == 0) {
            tekstWWierszu(i, tytul);
            return;
        }
        c.setFontSize(5);
        const int y = i == 7 ? int(gora - g.p / 2) : int(gora - g.p / 4);
        const int wysokosc = std::min(m(8), dolny - y);
        H_DrawBar(c, bcCode128B, znaki, modul, 2.0, csNone, x, y, wysokosc, c.font(), tsNone, tpBottomCenter, 0,
                  0xFFFFFF, 0xFFFFFF, 0);
        // The readable line on a white band under the bars, centred on them as
        // the barcode routine would set it; a line wider than the bars (a title
        // of wide letters) is kept within the form instead of starting left of
        // it, off the sheet.
        const int szerokoscKodu = H_GetBarWidth(bcCode128B, znaki, modul, 2.0, csNone);
        const platform::Brush pedzel = c.brush();
        Pedzel(c, kBialy);
        c.textOut(WGranicachFormularza(x + (szerokoscKodu - c.textWidth(znaki)) / 2, c.textWidth(znaki)),
                  y + wysokosc - c.textMetrics().height + 1, znaki);
        c.brush() = pedzel;
        return;
    }
    // PDF page: the bars go in as a picture, the readable line as text with
    // its Polish letters, on a white band over the lower ends of the bars.
    const int y = int(gora - g.p / 4);
    const double skala = SkalaKoduTytulu(g, i, znaki);
    if (skala == 0) {
        tekstWWierszu(i, tytul);
        return;
    }
    Prostokat pokryty{x, y, x, y};
    const QString plik = KodKreskowyDoJPG(znaki, g.par.dpi);
    if (!plik.isEmpty())
        RysujObraz(c, x, y, skala, plik, pokryty, dolny - y);
    c.setFontSize(5);
    Pedzel(c, kBialy);
    c.fillRect(pokryty.left, pokryty.bottom - m(2), pokryty.right, pokryty.bottom);
    c.textOut(WGranicachFormularza(int(pokryty.left + (pokryty.width() - c.textWidth(tytul)) / 2.0), c.textWidth(tytul)),
              int(pokryty.bottom - m(2) + (m(2) - c.textHeight(QStringLiteral("pH"))) / 2.0), tytul);
    BezTla(c);
}

void Rysunek::ramka()
{
    c.setFontSize(11);
    const Prostokat ramka = g.Ramka();
    Pioro(c, f.KolorLinii, s1);
    BezTla(c);
    prostokat(ramka);
    const ColorRef czarny = (w.paski || KolorTekstu() == 0) ? 0 : 0x292929;
    Pioro(c, czarny, s1);
    const int dol = ramka.bottom;
    ZnakiNarozne(c, g.L, g.T, g.R, dol, m(6) / 4, m(6), int(dol - g.r), m(1), int(g.T + g.r + m(3)));
}

void Rysunek::dolnePola()
{
    const Prostokat podp = g.PolePodpisu();
    const Prostokat piecz = g.PolePieczeci();
    if (w.ksztalty) {
        Pioro(c, f.KolorLinii, s1);
        Pedzel(c, kBialy);
        prostokat(podp);
        prostokat(piecz);
        const Prostokat kolko = g.KolkoPieczeci();
        Pioro(c, f.KolorLinii, 1, PenStyle::Dot);
        c.ellipse(kolko.left, kolko.top, kolko.right, kolko.bottom);
    }
    if (w.dane && d.PokazDateW) {
        Czcionka(c, 11, KolorTekstu());
        BezTla(c);
        // The small stamp box of three short forms a sheet takes the date smaller.
        Dopasuj(c, tekstDaty(d), piecz.width() - m(1), 11, 5);
        tekstWSrodku(piecz, tekstDaty(d));
    }

    if (w.ksztalty) {
        Pioro(c, f.KolorLinii, 1);
        if (w.paski)
            Pedzel(c, kBialy);
        else
            BezTla(c);
        for (int k = 0; k < 4; ++k)
            prostokat(g.PoleOplaty(k));
    }
    if (w.dane) {
        Czcionka(c, 11, KolorTekstu());
        BezTla(c);
        // The fee stands right-aligned in its four boxes, one character a box,
        // and never leaves them: left of them is the signature box.
        const QString oplata = JednaLiniaDruku(OplataNaDruku(d.oplata));
        if (oplata.size() <= 4) {
            const QString wKratkach = oplata.rightJustified(4, QLatin1Char(' '));
            for (int k = 0; k < 4; ++k)
                c.textOut(int(g.PoleOplaty(k).left + g.p / 4), g.OplataY(), wKratkach.mid(k, 1));
        } else {
            // A fee stored earlier that no four boxes hold (the editors take
            // none) is written whole across them, set smaller as far as it must
            // be, on the line of the boxes' characters: a part of it would read
            // as another amount.
            const int lewa = g.PoleOplaty(0).left + 1, prawa = g.PoleOplaty(3).right - 1;
            const int linia = g.OplataY() + c.textMetrics().ascent;
            Dopasuj(c, oplata, prawa - lewa, 11, 1);
            c.textOut(lewa + (prawa - lewa - c.textWidth(oplata)) / 2, linia - c.textMetrics().ascent, oplata);
        }
    }
    const int x0o = g.L + m(68) + g.OplataOffset();
    if (w.podpisy && !w.pdf) {
        Czcionka(c, 6, f.KolorLinii);
        BezTla(c);
        c.textOut(x0o, int(g.OplataY() - 1.2 * c.textHeight(QStringLiteral("pH"))), QStringLiteral("Opłata"));
    } else {
        podpis(x0o, int(g.OplataY() - g.r), QStringLiteral("Opłata"), 9);
    }
}

void Rysunek::obroconeTeksty()
{
    c.font().color = kSzary;
    BezTla(c);
    const double skala = SkalaObrotu(scale, g.par.dpi);
    TekstObrocony(c, QStringLiteral("*W - wpłata gotówkowa   *P - polecenie przelewu"), g.LegendaX(), g.LegendaY(),
                  90, skala);
    if (g.par.krotki) {
        c.font().color = kSzary;
        TekstObrocony(c, QStringLiteral("odcinek dla instytucji przyjmującej zlecenie"), g.PodpisKopiiX(),
                      g.PodpisKopiiY(), 90, skala);
        c.font().color = kSzary;
        TekstObrocony(c, QStringLiteral("Dowód / Pokwitowanie dla zleceniodawcy"), g.PodpisOdcinkaX(),
                      g.PodpisOdcinkaY(), 90, skala);
    } else {
        c.font().color = kSzary;
        TekstObrocony(c, PodpisKopiiPrzelewu(g.par.kopia), g.PodpisKopiiX(), g.PodpisKopiiY(), 90, skala);
    }
}

// One copy drawn in the given layers; the three entry points differ only in
// the variant of the form and the layers they ask for.
void rysujKopie(_Blankiet &form, Canvas &canvas, UkladPrzelewu::Parametry par, double scale, Warstwy w)
{
    const UkladPrzelewu g(form.Przelew, par);
    Rysunek(form, canvas, g, scale, w).rysuj();
}

UkladPrzelewu::Parametry parametry(WariantPrzelewu wariant, int kopia, bool krotki, int dpi, int height)
{
    UkladPrzelewu::Parametry par;
    par.wariant = wariant;
    par.kopia = kopia;
    par.krotki = krotki;
    par.dpi = dpi;
    par.wysokosc = height;
    return par;
}

} // namespace

bool RysujPrzelew(_Blankiet &form, Canvas &canvas, int kopia, bool krotki, int dpi, int /*pageWidth*/, int height,
                  double scale, double third, double top, double /*bottom*/)
{
    UkladPrzelewu::Parametry par = parametry(WariantPrzelewu::Drukarka, kopia, krotki, dpi, height);
    par.trzecia = third;
    par.odstep = top;
    Warstwy w;
    w.ksztalty = w.podpisy = w.dane = w.obrocone = true;
    rysujKopie(form, canvas, par, scale, w);
    return true;
}

bool RysujPrzelewPodglad(_Blankiet &form, Canvas &canvas, int kopia, bool krotki, int dpi, double scale, int height)
{
    Warstwy w;
    w.ksztalty = w.paski = w.obrocone = true;
    rysujKopie(form, canvas, parametry(WariantPrzelewu::Pdf, kopia, krotki, dpi, height), scale, w);
    return true;
}

bool RysujPrzelewPDF(_Blankiet &form, int tryb, Canvas &canvas, int kopia, bool krotki, int dpi, double scale,
                     int height)
{
    Warstwy w;
    w.pdf = true;
    w.podpisy = tryb == 0 || tryb == 1;
    w.dane = tryb == 0 || tryb == 2;
    rysujKopie(form, canvas, parametry(WariantPrzelewu::Pdf, kopia, krotki, dpi, height), scale, w);
    return true;
}
