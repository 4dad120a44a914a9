#include "printing/PrzygotujWydruk.h"

#include "platform/BusyCursor.h"
#include "platform/Canvas.h"
#include "platform/Dataset.h"
#include "platform/Printer.h"
#include "platform/Text.h"
#include "printing/PreviewFrm.h"
#include "store/PrzelewDane.h"
#include "store/BazaDanych.h"
#include "store/Faktura.h"

#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <cmath>

using platform::Canvas;

namespace {
// Margins of the printed report, in millimetres.
constexpr int MarginesLewy = 20, MarginesGorny = 10, MarginesPrawy = 5, MarginesDolny = 10;
// Fonts of the report, in points: header text, title, table header, table data.
constexpr int PunktyTekstu = 9, PunktyTytulu = 10, PunktyNaglowkaTabeli = 7, PunktyDanych = 8;
constexpr int WierszNaglowka = -1;

int Skaluj(int pikseleEkranu, int dpi)
{
    return platform::mulDiv(pikseleEkranu, dpi, platform::kScreenPpi);
}

void UstawCzcionke(Canvas &c, int punkty, bool pogrubiona)
{
    platform::Font f;
    f.name = QStringLiteral("Tahoma");
    f.color = 0;
    f.bold = pogrubiona;
    c.setFont(f);
    c.setFontSize(punkty);
}

// A canvas for measuring text at a resolution, without drawing anything.
struct Miarka {
    explicit Miarka(int dpi) : obraz(1, 1, QImage::Format_RGB32), canvas(&obraz, dpi, dpi) {}
    QImage obraz;
    Canvas canvas;
};

// The text area of a page: the report's margins from the sheet's edges, but
// inside what the printer reaches, the page label above the text included.
// The sheet and the printable area in one frame (the sheet's or the painter's).
QRect ObszarTekstu(const QRect &arkusz, const QRect &druk, int dpi)
{
    auto mm = [dpi](int v) { return platform::mmToPixels(v, dpi); };
    Miarka m(dpi);
    UstawCzcionke(m.canvas, PunktyTekstu, false);
    const int etykieta = m.canvas.textExtent(QStringLiteral("-- Strona 1 z 1 --")).height() + 10;
    // The table's frame reaches a pen's width past the text area's right and
    // bottom edges, and its line is as wide again.
    const int pioro = 2 * qMax(1, Skaluj(1, dpi));
    return QRect(QPoint(qMax(arkusz.left() + mm(MarginesLewy), druk.left()),
                        qMax(arkusz.top() + mm(MarginesGorny), druk.top() + etykieta)),
                 QPoint(qMin(arkusz.right() - mm(MarginesPrawy), druk.right() - pioro),
                        qMin(arkusz.bottom() - mm(MarginesDolny), druk.bottom() - pioro)));
}

// A text that must stay on one line: the font made smaller until it fits the width.
void ZmiescWJednejLinii(Canvas &c, int szerokosc, const QString &tekst)
{
    const int w = c.textWidth(tekst);
    if (w <= szerokosc || szerokosc <= 0)
        return;
    int em = std::abs(c.font().height);
    em = qMax(1, int(std::floor(double(em) * szerokosc / w)));
    c.font().height = -em;
    while (em > 1 && c.textWidth(tekst) > szerokosc)
        c.font().height = -(--em);
}

int WysokoscTekstu(Canvas &c, int szerokosc, const QString &tekst)
{
    if (tekst.isEmpty())
        return c.textMetrics().height;
    return qMax(c.textMetrics().height, c.measureText(szerokosc, tekst, platform::DtWordBreak).height());
}

// A cell's text from two columns joined by a line break and trimmed: each line a paragraph.
QStringList Akapity(const QString &a, const QString &b)
{
    const QString tekst = platform::trimControl(a + QStringLiteral("\r\n") + b);
    return tekst.split(QStringLiteral("\r\n"));
}
} // namespace

double ZaokraglijDoGroszy(double kwota)
{
    // Half a grosz away from zero: -150,00 stays -150,00 and -0,005 becomes -0,01.
    return std::copysign(std::trunc(std::fabs(kwota) / 0.01 + 0.5), kwota) * 0.01;
}

QString DataNaTekst(double dzien)
{
    if (std::trunc(dzien) <= 10)
        return {};
    return platform::formatDate(dzien);
}

// ---------------------------------------------------------------- TRaportListy

void TRaportListy::Wyczysc()
{
    Naglowek.clear();
    NaglowekTabeli.clear();
    Wiersze.clear();
    Sumy.clear();
    Szerokosci.clear();
    FDruk = {};
    FObszar = {};
}

const TRaportListy::Wiersz &TRaportListy::WierszNr(int indeks) const
{
    if (indeks == WierszNaglowka)
        return NaglowekTabeli;
    if (indeks >= Wiersze.size())
        return Sumy;
    return Wiersze[indeks];
}

QVector<TRaportListy::Akapit> TRaportListy::Akapity() const
{
    QVector<Akapit> a;
    const QStringList linie = Naglowek.isEmpty() ? QStringList{QString()} : Naglowek;
    for (const QString &l : linie)
        a.append({l, PunktyTekstu, false, platform::DtLeft});
    for (const QString &t : {QString(), QStringLiteral("ZESTAWIENIE PRZELEWÓW"), QString()})
        a.append({t, PunktyTytulu, true, platform::DtCenter});
    return a;
}

int TRaportListy::WysokoscWiersza(Canvas &c, const Uklad &u, const Wiersz &w, int punkty) const
{
    const int margines = Skaluj(2, u.dpi);
    UstawCzcionke(c, punkty, false);
    int najwyzsza = c.textMetrics().height;
    for (int k = 0; k < w.size() && k < LiczbaKolumn; ++k) {
        const int szer = u.x[k + 1] - u.x[k] - 2 * margines;
        int h = 0;
        for (const QString &akapit : w[k].akapity)
            h += w[k].jednaLinia ? c.textMetrics().height : WysokoscTekstu(c, szer, akapit);
        najwyzsza = qMax(najwyzsza, h);
    }
    return najwyzsza + 2 * Skaluj(1, u.dpi) + qMax(1, Skaluj(1, u.dpi));
}

TRaportListy::Uklad TRaportListy::Formatuj(int szer, int wys, int dpi) const
{
    Uklad u;
    u.dpi = dpi;
    u.szer = szer;
    u.wys = wys;
    // Column edges: the fixed columns at their preferred widths, the free one takes
    // the rest; on a narrow page the fixed ones give way so the free one keeps a minimum.
    QVector<int> w(LiczbaKolumn, 0);
    int stale = 0;
    for (int k = 0; k < LiczbaKolumn; ++k) {
        w[k] = Skaluj(k < Szerokosci.size() ? Szerokosci[k] : 0, dpi);
        stale += w[k];
    }
    const int minimum = Skaluj(60, dpi);
    if (szer - stale < minimum && stale > 0) {
        const double czynnik = double(qMax(0, szer - minimum)) / stale;
        stale = 0;
        for (int &s : w) {
            s = int(s * czynnik);
            stale += s;
        }
    }
    for (int k = 0; k < LiczbaKolumn; ++k)
        if (k >= Szerokosci.size() || Szerokosci[k] == 0) {
            w[k] = qMax(0, szer - stale);
            break;
        }
    u.x.resize(LiczbaKolumn + 1);
    u.x[0] = 0;
    for (int k = 0; k < LiczbaKolumn; ++k)
        u.x[k + 1] = u.x[k] + w[k];

    Miarka m(dpi);
    Canvas &c = m.canvas;
    QVector<Element> elementy;
    const QVector<Akapit> akapity = Akapity();
    const int naglowek = Naglowek.isEmpty() ? 1 : int(Naglowek.size());
    for (int i = 0; i < akapity.size(); ++i) {
        if (i == naglowek)
            elementy.append(Element{Element::Linia, 0, 0, Skaluj(7, dpi)});
        UstawCzcionke(c, akapity[i].punkty, akapity[i].pogrubiony);
        elementy.append(Element{Element::Akapit, i, 0, WysokoscTekstu(c, szer, akapity[i].tekst)});
    }
    elementy.append(Element{Element::Tabela, WierszNaglowka, 0, WysokoscWiersza(c, u, NaglowekTabeli, PunktyNaglowkaTabeli)});
    for (int r = 0; r <= Wiersze.size(); ++r)
        elementy.append(Element{Element::Tabela, r, 0, WysokoscWiersza(c, u, WierszNr(r), PunktyDanych)});

    // Pages: an element that does not fit below the last one starts a new page.
    // An empty text area (a printer that reaches no part of the sheet) holds
    // the report on one page rather than a page of nothing for each element.
    const bool pusty = szer <= 0 || wys <= 0;
    u.strony.append(QVector<Element>());
    int y = 0;
    for (Element e : elementy) {
        if (!pusty && y > 0 && y + e.h > wys) {
            u.strony.append(QVector<Element>());
            y = 0;
        }
        e.y = y;
        u.strony.last().append(e);
        y += e.h;
    }
    return u;
}

void TRaportListy::RysujWiersz(Canvas &c, const Uklad &u, int indeks, int y, int h) const
{
    const Wiersz &w = WierszNr(indeks);
    const int margines = Skaluj(2, u.dpi);
    const int gorny = Skaluj(1, u.dpi);
    const int pioro = qMax(1, Skaluj(1, u.dpi));
    const bool sumy = indeks >= Wiersze.size() && indeks != WierszNaglowka;
    UstawCzcionke(c, indeks == WierszNaglowka ? PunktyNaglowkaTabeli : PunktyDanych, false);
    c.brush().style = platform::BrushStyle::Clear;
    c.pen() = platform::Pen{0, pioro, platform::PenStyle::Solid};
    for (int k = 0; k < LiczbaKolumn; ++k) {
        const int x0 = u.x[k], x1 = u.x[k + 1];
        // Neighbouring cells share one line; in the totals row only the sums are framed.
        if (!sumy || k == 5 || k == 7 || k == 8)
            c.rectangle(x0, y, x1 + pioro, y + h + pioro);
        if (k >= w.size())
            continue;
        int yt = y + gorny + pioro;
        for (const QString &akapit : w[k].akapity) {
            if (w[k].jednaLinia) {
                // Kept whole on its line, smaller if it must be, centred in the line's height.
                const int ht = c.textMetrics().height;
                const platform::Font czcionka = c.font();
                ZmiescWJednejLinii(c, x1 - x0 - 2 * margines, akapit.trimmed());
                const int przesuniecie = (ht - c.textMetrics().height) / 2;
                c.drawText(x0 + margines, yt + przesuniecie, x1 - margines, yt + ht, akapit, w[k].wyrownanie);
                c.setFont(czcionka);
                yt += ht;
                continue;
            }
            const int ht = WysokoscTekstu(c, x1 - x0 - 2 * margines, akapit);
            c.drawText(x0 + margines, yt, x1 - margines, yt + ht, akapit,
                       w[k].wyrownanie | platform::DtWordBreak);
            yt += ht;
        }
    }
}

void TRaportListy::Rysuj(const Uklad &u, int numer, Canvas &c) const
{
    if (numer < 1 || numer > u.strony.size())
        return;
    const QVector<Akapit> akapity = Akapity();
    for (const Element &e : u.strony[numer - 1]) {
        switch (e.rodzaj) {
        case Element::Akapit: {
            const Akapit &a = akapity[e.indeks];
            UstawCzcionke(c, a.punkty, a.pogrubiony);
            c.brush().style = platform::BrushStyle::Clear;
            c.drawText(0, e.y, u.szer, e.y + e.h, a.tekst, a.wyrownanie | platform::DtWordBreak);
            break;
        }
        case Element::Linia: {
            c.pen() = platform::Pen{0, qMax(1, Skaluj(1, u.dpi)), platform::PenStyle::Solid};
            const int y = e.y + e.h / 2;
            c.moveTo(0, y);
            c.lineTo(u.szer, y);
            break;
        }
        case Element::Tabela:
            RysujWiersz(c, u, e.indeks, e.y, e.h);
            break;
        }
    }
}

int TRaportListy::FormatujStrony(const QPrinter &drukarka)
{
    const platform::PageGeometry g = platform::pageGeometry(drukarka);
    const QRect obszar = ObszarTekstu(g.paper, g.printable, g.dpi);
    FDruk = Formatuj(obszar.width(), obszar.height(), g.dpi);
    return LiczbaStron();
}

void TRaportListy::RysujStrone(const TStronaDruku &s)
{
    // The text area in the painter's coordinates (the origin is the printable area's corner).
    const QRect obszar(ObszarTekstu(s.strona, s.obszarDruku, s.dpi).topLeft(), QSize(FDruk.szer, FDruk.wys));
    Canvas c(s.painter, s.dpi, s.dpi);
    s.painter->save();
    s.painter->translate(obszar.topLeft());
    Rysuj(FDruk, s.numer, c);
    s.painter->restore();

    // The page label, centred in the top margin just above the text area.
    const int stron = LiczbaStron();
    if (stron > 1) {
        c.brush().style = platform::BrushStyle::Clear;
        UstawCzcionke(c, PunktyTekstu, false);
        const QString tekst = QStringLiteral("-- Strona %1 z %2 --").arg(s.numer).arg(stron);
        const QSize rozmiar = c.textExtent(tekst);
        c.textOut((obszar.left() + obszar.left() + obszar.width() - rozmiar.width()) / 2,
                  obszar.top() - rozmiar.height() - 10, tekst);
    }
}

QMargins TRaportListy::MarginesyMm() const
{
    return {MarginesLewy, MarginesGorny, MarginesPrawy, MarginesDolny};
}

int TRaportListy::FormatujObszar(int szerokosc, int wysokosc, int dpi)
{
    FObszar = Formatuj(szerokosc, wysokosc, dpi);
    return int(FObszar.strony.size());
}

void TRaportListy::RysujObszar(int numer, QPainter &painter, int dpi)
{
    Canvas c(&painter, dpi, dpi);
    Rysuj(FObszar, numer, c);
}

// ---------------------------------------------------------------- TFormCreateWydruk

TFormCreateWydruk::TFormCreateWydruk(QObject *parent) : QObject(parent) {}

bool TFormCreateWydruk::WydrukListyPrzelewow(const QString &sql, bool poOdbiorcy)
{
    const platform::BusyCursor zajety;
    if (!DataModuleFak->WykonajSQL(sql, true)) {
        // A statement with no rows would read as a register with no orders.
        Raport.Wyczysc();
        Blad = DataModuleFak->BladSQL;
        return false;
    }
    return WydrukListyPrzelewow(DataModuleFak->Zapytanie, poOdbiorcy);
}

bool TFormCreateWydruk::WydrukListyPrzelewow(platform::Dataset &dane, bool poOdbiorcy)
{
    const platform::BusyCursor zajety;
    Blad = nullptr;
    TRaportListy &r = Raport;
    r.Wyczysc();
    r.Naglowek = gRaportNaglowek.isEmpty() ? QStringList{}
                                           : gRaportNaglowek.split(QRegularExpression(QStringLiteral("\r\n|\n")));
    const QStringList naglowki{QStringLiteral("LP"),
                               poOdbiorcy ? QStringLiteral("ODBIORCA") : QStringLiteral("ZLECENIODAWCA"),
                               QStringLiteral("RACHUNEK BANKOWY"),
                               QStringLiteral("TYTUŁEM"),
                               QStringLiteral("DATA WYSTAWIENIA"),
                               QStringLiteral("KWOTA"),
                               QStringLiteral("WALUTA"),
                               QStringLiteral("ZAPŁACONO"),
                               QStringLiteral("DO ZAPŁATY"),
                               QStringLiteral("TERMIN PŁATNOŚCI"),
                               QStringLiteral("UWAGI")};
    for (const QString &n : naglowki)
        r.NaglowekTabeli.append({{n}, platform::DtCenter});

    using platform::DtCenter;
    using platform::DtLeft;
    using platform::DtRight;
    // The totals are added in whole grosze, so that many rows add up exactly.
    qint64 suma = 0, sumaZaplacono = 0;
    // The rows are fetched page by page as they are read: a damaged page of the
    // file may be met only here, long after the query ran.
    try {
        if (dane.isActive()) {
            const QString kto = poOdbiorcy ? QStringLiteral("odbiorca") : QStringLiteral("zlec");
            const QString konto = poOdbiorcy ? QStringLiteral("odbiorca_konto") : QStringLiteral("zlec_konto");
            int lp = 0;
            for (dane.first(); !dane.eof(); dane.next()) {
                const double kwota = ZaokraglijDoGroszy(dane[QStringLiteral("kwota")].asFloat());
                const double zaplacono = ZaokraglijDoGroszy(dane[QStringLiteral("wplata_kwota")].asFloat());
                TRaportListy::Wiersz w;
                w.append({{QString::number(++lp)}, DtRight});
                w.append({Akapity(dane[kto].asString(), dane[kto + QStringLiteral("_cd")].asString()), DtLeft});
                // An account number is read in its groups on one line, never broken.
                w.append({{FormatujNRB(dane[konto].asString())}, DtCenter, true});
                w.append({Akapity(dane[QStringLiteral("bnk_tytulem")].asString(),
                                  dane[QStringLiteral("bnk_tytulem_cd")].asString()),
                          DtLeft});
                w.append({{DataNaTekst(dane[QStringLiteral("data_wystawienia")].asDateTime())}, DtRight});
                w.append({{platform::formatMoney(kwota)}, DtRight});
                w.append({{dane[QStringLiteral("waluta")].asString()}, DtCenter});
                w.append({{platform::formatMoney(zaplacono)}, DtRight});
                w.append({{platform::formatMoney(kwota - zaplacono)}, DtRight});
                w.append({{DataNaTekst(dane[QStringLiteral("termin_platnosci_data")].asDateTime())}, DtRight});
                w.append({{QString()}, DtLeft});
                r.Wiersze.append(w);
                suma += std::llround(kwota * 100);
                sumaZaplacono += std::llround(zaplacono * 100);
            }
        }
    } catch (const std::exception &) {
        // The rows read so far would pass for the whole register: no report at all.
        r.Wyczysc();
        Blad = std::current_exception();
        return false;
    }
    r.Sumy = TRaportListy::Wiersz(TRaportListy::LiczbaKolumn, {{QString()}, DtLeft});
    r.Sumy[1].wyrownanie = DtRight;
    r.Sumy[5] = {{platform::formatMoney(suma / 100.0)}, DtRight};
    r.Sumy[7] = {{platform::formatMoney(sumaZaplacono / 100.0)}, DtRight};
    r.Sumy[8] = {{platform::formatMoney((suma - sumaZaplacono) / 100.0)}, DtRight};

    const int kwoty = suma > 999999900 ? 80 : suma < 100000000 ? 65 : 72;
    r.Szerokosci = {28, 0, 180, 110, 65, kwoty, 40, kwoty, kwoty, 60, 40};
    return true;
}

void TFormCreateWydruk::PodgladWydruku()
{
    platform::BusyCursor zajety;   // laying out thousands of rows; the preview itself is shown without it
    if (Raport.FormatujStrony(platform::SharedPrinter()) < 1)
        return;
    zajety.release();
    // The report hands itself to the preview for its PDF too, for as long as it is shown.
    OknoPodgladu().PokazDokument(Raport, &Raport);
}

TFormCreateWydruk &FormCreateWydruk()
{
    static TFormCreateWydruk *okno = new TFormCreateWydruk;
    return *okno;
}
