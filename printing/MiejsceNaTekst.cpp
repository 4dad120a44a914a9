#include "printing/MiejsceNaTekst.h"

#include "platform/Canvas.h"
#include "printing/Hbarcode.h"
#include "printing/Olowek.h"
#include "printing/RysujPodatkowy.h"
#include "printing/UkladPrzelewu.h"
#include "store/PrzelewDane.h"

#include <QImage>
#include <QVector>
#include <algorithm>
#include <array>
#include <functional>
#include <limits>
#include <memory>

using platform::Canvas;

QString JednaLiniaDruku(const QString &tekst)
{
    QString t = tekst;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (!t.contains(QLatin1Char('\n')))
        return t;
    QString wynik;
    for (const QString &linia : t.split(QLatin1Char('\n'))) {
        const QString l = linia.trimmed();
        if (l.isEmpty())
            continue;
        if (!wynik.isEmpty())
            wynik += QStringLiteral(", ");
        wynik += l;
    }
    return wynik;
}

// The most first characters of the text that `miesci` lets stand on a line;
// a character made of two code units stays whole.
static int CalychZnakowGdy(const QString &tekst, const std::function<bool(const QString &)> &miesci)
{
    if (miesci(tekst))
        return int(tekst.size());
    int dobre = 0, zle = int(tekst.size());
    while (zle - dobre > 1) {
        const int n = (dobre + zle) / 2;
        if (miesci(tekst.left(n)))
            dobre = n;
        else
            zle = n;
    }
    if (dobre > 0 && tekst.at(dobre - 1).isHighSurrogate())
        --dobre;
    return dobre;
}

int CalychZnakow(Canvas &c, const QString &tekst, int szerokosc)
{
    return CalychZnakowGdy(tekst, [&](const QString &t) { return c.textWidth(t) <= szerokosc; });
}

namespace {

// The pages an order may go to: the printer's form at common printer
// resolutions and the PDF page's form.
struct Cel {
    WariantPrzelewu wariant;
    int dpi;
};
constexpr Cel kCele[] = {{WariantPrzelewu::Drukarka, 300}, {WariantPrzelewu::Drukarka, 600},
                         {WariantPrzelewu::Pdf, platform::kScreenPpi}};

UkladPrzelewu UkladDla(const _PrzelewDane &d, const Cel &cel)
{
    UkladPrzelewu::Parametry par;
    par.wariant = cel.wariant;
    par.krotki = d.skrocony == 1;
    par.dpi = cel.dpi;
    par.wysokosc = A4Wysokosc(cel.dpi);
    par.trzecia = A4Wysokosc(cel.dpi) / 3.0;
    return UkladPrzelewu(d, par);
}

} // namespace

MiejsceWWierszu ZmiescWWierszu(Canvas &c, const UkladPrzelewu &g, int wiersz, const QString &tekst)
{
    MiejsceWWierszu m;
    m.x = int(g.L + g.p / 2);
    m.prawa = int(g.Wiersz(wiersz).right - g.p / 4);
    const int szerokosc = m.prawa - m.x;
    m.punkty = olowek::Dopasuj(c, tekst, szerokosc, 11, 6);
    m.znakow = CalychZnakow(c, tekst, szerokosc);
    return m;
}

namespace {
int PoczatekKodu(const UkladPrzelewu &g) { return int(g.L + 3 * g.p); }
// The bars end inside the row's white band.
int MiejsceNaKod(const UkladPrzelewu &g, int wiersz) { return g.Wiersz(wiersz).right - PoczatekKodu(g); }
} // namespace

int ModulKoduTytulu(const UkladPrzelewu &g, int wiersz, const QString &znaki)
{
    const int dostepne = MiejsceNaKod(g, wiersz);
    // Ten modules of quiet zone after the bars, which a reader needs; no
    // module narrower than 1/300 inch, which a 300 dpi scan still reads.
    int modul = platform::screenScale(g.par.dpi);
    const int najwezszy = std::max(1, (g.par.dpi + 299) / 300);
    auto miesci = [&](int mod) { return H_GetBarWidth(bcCode128B, znaki, mod, 2.0, csNone) + 10 * mod <= dostepne; };
    while (modul > najwezszy && !miesci(modul))
        --modul;
    return miesci(modul) ? modul : 0;
}

double SkalaKoduTytulu(const UkladPrzelewu &g, int wiersz, const QString &znaki)
{
    // The picture has modules of 4 pixels and is drawn at a quarter (a module
    // of one page pixel), smaller when it must be, never below 1/300 inch.
    const int szerObrazu = H_GetBarWidth(bcCode128B, znaki, 4, 2.0, csNone) + 2 * MmNaPiksele(1, g.par.dpi);
    const double skala = std::min(0.25, double(MiejsceNaKod(g, wiersz)) / (szerObrazu + 40));
    return 4 * skala * 300 < g.par.dpi ? 0.0 : skala;
}

int ZnakowNaPrzelewie(const _PrzelewDane &d, int wiersz, const QString &tekst)
{
    int n = int(tekst.size());
    QImage miarka(8, 8, QImage::Format_RGB32);
    for (const Cel &cel : kCele) {
        Canvas c(&miarka, cel.dpi, cel.dpi);
        olowek::Czcionka(c, 11, 0);
        n = std::min(n, ZmiescWWierszu(c, UkladDla(d, cel), wiersz, tekst).znakow);
    }
    return n;
}

bool KodTytuluNaPrzelewie(const _PrzelewDane &d, int wiersz, const QString &tytul)
{
    const QString znaki = BezPolskichZnakow(tytul);
    for (const Cel &cel : kCele) {
        const UkladPrzelewu g = UkladDla(d, cel);
        if (cel.wariant == WariantPrzelewu::Drukarka ? ModulKoduTytulu(g, wiersz, znaki) == 0
                                                     : SkalaKoduTytulu(g, wiersz, znaki) == 0)
            return false;
    }
    return true;
}

// ---------------------------------------------------------------------------

namespace {

QString JedenZnakKoncaWiersza(QString t)
{
    return t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

// The text's lines where `miesci` says which fit the box, broken at blanks as
// drawText breaks them and, within a word wider than the box, at a whole
// character. `konce` receives where each line ends in the text.
QStringList LamWiersze(const std::function<bool(const QString &)> &miesci, const QString &tekst, QVector<int> &konce)
{
    QStringList linie;
    konce.clear();
    int akapit = 0;
    for (const QString &a : tekst.split(QLatin1Char('\n'))) {
        int poczatek = akapit; // where the line being built starts in the text
        QString linia;
        int slowo = akapit;
        bool pierwsze = true;
        for (const QString &s : a.split(QLatin1Char(' '))) {
            const QString kandydat = pierwsze ? s : linia + QLatin1Char(' ') + s;
            bool wchodzi = miesci(kandydat); // the line as it stands
            if (!pierwsze && !linia.isEmpty() && !wchodzi) {
                linie << linia;
                konce << poczatek + int(linia.size());
                linia = s;
                poczatek = slowo;
                wchodzi = miesci(linia);
            } else {
                linia = kandydat;
            }
            pierwsze = false;
            while (!wchodzi) {
                const int n = std::max(1, CalychZnakowGdy(linia, miesci));
                if (n >= linia.size())
                    break;
                linie << linia.left(n);
                konce << poczatek + n;
                linia = linia.mid(n);
                poczatek += n;
                wchodzi = miesci(linia);
            }
            slowo += int(s.size()) + 1;
        }
        linie << linia;
        konce << poczatek + int(linia.size());
        akapit += int(a.size()) + 1;
    }
    return linie;
}

// The block's box and face on the page `g` lays out; the canvas's font is
// left at that face, 7 points.
platform::Rect PoleBloku(Canvas &c, const UkladPrzelewu &g, BlokOdcinka blok, QString &krojPisma)
{
    const Prostokat s = g.Odcinek(), a = g.OdcinekKonto(), k = g.OdcinekKwota();
    const int m8 = g.m(8);
    olowek::Czcionka(c, 7, 0);
    const int wierszHp = c.textHeight(QStringLiteral("Hp"));
    platform::Rect pole;
    // The recipient's box ends above the amount band, the payer's inside the stub.
    if (blok == BlokOdcinka::Odbiorca) {
        const int gora = a.bottom + m8 / 3;
        pole = {a.left + m8 / 4, gora, a.right - m8 / 4, std::min(gora + 4 * wierszHp, k.top)};
        krojPisma = QStringLiteral("Tahoma");
    } else {
        const int gora = k.bottom + m8 / 3;
        pole = {k.left + m8 / 4, gora, k.right - m8 / 4, std::min(gora + 10 * wierszHp, s.bottom)};
        krojPisma = QStringLiteral("Courier New");
    }
    c.font().name = krojPisma;
    return pole;
}

struct BlokWspolny {
    int punkty = 7;
    QStringList linie;
    int znakow = 0;
};

// A block laid out once for every page the order may go to: its size and
// lines are those that fit its box on each of them, so that the PDF page,
// the preview and the printer show the same lines, broken at the same
// places, and the editors count what all of them show. Letters are not
// equally wide at every resolution (sizes are whole pixels), so a line is
// weighed at each.
BlokWspolny UlozBlokWspolny(const _PrzelewDane &d, BlokOdcinka blok)
{
    constexpr int n = int(std::size(kCele));
    std::array<QImage, n> miarki;
    std::array<std::unique_ptr<Canvas>, n> c;
    std::array<platform::Rect, n> pole;
    QString kroj;
    for (int i = 0; i < n; ++i) {
        miarki[size_t(i)] = QImage(8, 8, QImage::Format_RGB32);
        c[size_t(i)] = std::make_unique<Canvas>(&miarki[size_t(i)], kCele[i].dpi, kCele[i].dpi);
        pole[size_t(i)] = PoleBloku(*c[size_t(i)], UkladDla(d, kCele[i]), blok, kroj);
    }
    auto miesci = [&](const QString &linia) {
        for (int i = 0; i < n; ++i)
            if (c[size_t(i)]->textWidth(linia) > pole[size_t(i)].width())
                return false;
        return true;
    };
    // How many lines the box holds on every page.
    auto wierszy = [&] {
        int w = std::numeric_limits<int>::max();
        for (int i = 0; i < n; ++i)
            w = std::min(w, std::max(0, pole[size_t(i)].height()) / std::max(1, c[size_t(i)]->textMetrics().height));
        return w;
    };

    BlokWspolny b;
    const QString tekst = CzesciOdcinka(d, blok).join(QLatin1Char('\n'));
    QVector<int> konce;
    for (b.punkty = 7;; --b.punkty) {
        for (auto &k : c)
            k->setFontSize(b.punkty);
        b.linie = LamWiersze(miesci, tekst, konce);
        if (b.punkty == 5 || b.linie.size() <= wierszy())
            break;
    }
    const int mieszcza = wierszy();
    if (b.linie.size() > mieszcza) {
        b.linie = b.linie.mid(0, mieszcza);
        b.znakow = mieszcza > 0 ? konce[mieszcza - 1] : 0;
    } else {
        b.znakow = int(tekst.size());
    }
    return b;
}

} // namespace

QStringList CzesciOdcinka(const _PrzelewDane &d, BlokOdcinka blok)
{
    QStringList czesci;
    if (blok == BlokOdcinka::Odbiorca) {
        czesci << d.odbiorca;
        if (!d.odbiorca_cd.isEmpty())
            czesci << d.odbiorca_cd;
    } else {
        czesci << d.zlec << d.zlec_cd;
        if (d.bnk_tytulem_opis.isEmpty())
            czesci << d.bnk_tytulem << d.bnk_tytulem_cd;
        else
            czesci << d.bnk_tytulem_opis;
    }
    for (QString &t : czesci)
        t = JedenZnakKoncaWiersza(t);
    return czesci;
}

UlozenieOdcinka UlozNaOdcinku(Canvas &c, const UkladPrzelewu &g, const _PrzelewDane &d, BlokOdcinka blok)
{
    const Canvas::State stan = c.state();
    UlozenieOdcinka u;
    u.pole = PoleBloku(c, g, blok, u.krojPisma);
    const BlokWspolny b = UlozBlokWspolny(d, blok);
    u.punkty = b.punkty;
    u.linie = b.linie;
    u.znakow = b.znakow;
    // A page at a resolution of its own gets the same lines, a pixel smaller
    // where its letters come out wider than the box.
    c.setFontSize(u.punkty);
    auto wchodza = [&] {
        if (int(u.linie.size()) * c.textMetrics().height > u.pole.height())
            return false;
        for (const QString &l : u.linie)
            if (c.textWidth(l) > u.pole.width())
                return false;
        return true;
    };
    while (c.font().height < -1 && !wchodza())
        ++c.font().height;
    u.wysokosc = c.font().height;
    c.setState(stan);
    return u;
}

int ZnakowNaOdcinku(const _PrzelewDane &d, BlokOdcinka blok)
{
    return UlozBlokWspolny(d, blok).znakow;
}

// ---------------------------------------------------------------------------

namespace {

// Where a field of the tax-office form lies: its first row, how many rows it
// may fill, its cells from `od` to `doK`, and how it is written.
struct Obszar {
    int wiersz;
    int wierszy;
    double od, doK;
    bool kratki;    // one character per cell
    bool wCalosci;  // written in one piece (the letters not spaced apart)
};

Obszar ObszarPola(PolePodatkowego pole)
{
    switch (pole) {
    case PolePodatkowego::Urzad: return {0, 2, 0, 27, false, false};
    case PolePodatkowego::KontoUrzedu: return {2, 1, 0, 26, true, false};
    case PolePodatkowego::Kwota: return {3, 1, 15, 27, false, false};
    case PolePodatkowego::Waluta: return {3, 1, 11, 14, true, false};
    case PolePodatkowego::KontoPlatnika: return {4, 1, 0, 26, true, false};
    case PolePodatkowego::Slownie: return {4, 1, 0, 27, false, false};
    case PolePodatkowego::Platnik: return {5, 2, 0, 27, false, false};
    case PolePodatkowego::Identyfikator: return {7, 1, 0, 14, false, false};
    case PolePodatkowego::Okres: return {7, 1, 19, 26, true, false};
    case PolePodatkowego::Symbol: return {8, 1, 0, 7, false, false};
    case PolePodatkowego::Decyzja: return {8, 1, 7, 27, false, true};
    }
    return {0, 1, 0, 27, false, false};
}

} // namespace

int UlozWPoluPodatkowym(Canvas &c, const UkladPodatkowy &g, bool pdf, PolePodatkowego pole, const QString &tekst,
                        std::vector<QPoint> *miejsca)
{
    if (miejsca)
        miejsca->clear();
    const Obszar o = ObszarPola(pole);
    const double poczatek = g.Komorka(o.od + 0.2);
    const double koniec = g.Komorka(o.doK) - 0.2 * g.c;
    double y = g.GoraWiersza(o.wiersz);
    if (o.wCalosci) {
        const int n = CalychZnakow(c, tekst, int(koniec - poczatek));
        if (miejsca && n > 0)
            miejsca->push_back(QPoint(int(poczatek), int(y)));
        return n;
    }
    if (o.kratki) {
        const int n = std::min(int(tekst.size()), int(o.doK - o.od));
        if (miejsca)
            for (int k = 0; k < n; ++k)
                miejsca->push_back(QPoint(int(poczatek + k * g.c), int(y)));
        return n;
    }
    double x = poczatek;
    int wiersz = 1;
    int n = 0;
    for (const QChar ch : tekst) {
        const int szer = c.textWidth(QString(ch));
        if (x + szer > koniec) {
            if (wiersz == o.wierszy)
                break;
            ++wiersz;
            x = poczatek;
            y += g.s;
        }
        if (miejsca)
            miejsca->push_back(QPoint(int(x), int(y)));
        ++n;
        x += pdf ? 1.2 * szer : szer;
    }
    return n;
}

int ZnakowNaPodatkowym(PolePodatkowego pole, const QString &tekst)
{
    int n = int(tekst.size());
    QImage miarka(8, 8, QImage::Format_RGB32);
    for (const auto &[pdf, dpi] : {std::pair{false, 300}, std::pair{false, 600}, std::pair{true, platform::kScreenPpi}}) {
        const UkladPodatkowy g(1, dpi);
        Canvas c(&miarka, dpi, dpi);
        olowek::CzcionkaKomorki(c, pdf ? int(0.8 * g.h) : int(g.h), 0, pole == PolePodatkowego::Waluta);
        n = std::min(n, UlozWPoluPodatkowym(c, g, pdf, pole, tekst));
    }
    return n;
}
