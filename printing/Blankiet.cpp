#include "printing/Blankiet.h"

#include "platform/BusyCursor.h"
#include "platform/Canvas.h"
#include "platform/Messages.h"
#include "platform/Printer.h"
#include "printing/MiejsceNaTekst.h"
#include "printing/Olowek.h"
#include "printing/PreviewFrm.h"
#include "printing/RysujPodatkowy.h"
#include "printing/RysujPrzelew.h"
#include "printing/RysujRecepte.h"
#include "printing/RysujZUS.h"
#include "printing/UkladPrzelewu.h"
#include "printing/pdfhdr.h"
#include "store/Faktura.h"

#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

using platform::Canvas;

namespace {
constexpr int KolorPierwszejKopii = 0xB7C8FC;
constexpr int KolorDalszychKopii = 0xC1DCF7;
constexpr int KolorPodatkowego = 0xB1B5F5;
constexpr int KolorDolnejKopiiZUS = 0xE1E2E3;
constexpr int KolorLiniiFormularza = 0x0000FF;

// Text styles of the receipt page: "Normal text" and "Subheading" (bold navy), 10 points.
void StylTekstu(Canvas &c, bool podtytul)
{
    platform::Font f;
    f.name = QStringLiteral("Tahoma");
    f.color = podtytul ? 0x800000 : 0;
    f.bold = podtytul;
    c.setFont(f);
    c.setFontSize(10);
    c.brush().style = platform::BrushStyle::Clear;
}

// How far a drawing that spans [a, b) moves to stand in the printable span
// [p, q): one that fits is moved in whole; a larger one towards its side that
// sticks out, as far as its other side still stands inside.
int PrzesuniecieOsi(int a, int b, int p, int q)
{
    if (a < p && b < q)
        return std::min(p - a, q - b);
    if (b > q && a > p)
        return -std::min(b - q, a - p);
    return 0;
}

// Whether a copy of three short forms a sheet, `trzecia` high, keeps within
// its third: the stub's stamp circle and its fee line with the caption below
// it reach furthest down.
bool TrzeciaMiesciKopie(const _PrzelewDane &dane, int dpi, int wysokosc, int trzecia)
{
    UkladPrzelewu::Parametry par;
    par.wariant = WariantPrzelewu::Drukarka;
    par.kopia = 1;
    par.krotki = true;
    par.dpi = dpi;
    par.wysokosc = wysokosc;
    par.trzecia = trzecia;
    const UkladPrzelewu g(dane, par);
    const int dol = std::max(g.OdcinekKolko().bottom, g.OdcinekOplataF() + platform::mmToPixels(3, dpi));
    return dol - g.Y <= trzecia;
}

} // namespace

QPoint PrzesuniecieWObszar(const QRect &zasieg, const QVector<QRect> &slowa, const QRect &obszar)
{
    if (zasieg.isEmpty() || obszar.isEmpty())
        return {};
    const QPoint dzis(PrzesuniecieOsi(zasieg.left(), zasieg.right() + 1, obszar.left(), obszar.right() + 1),
                      PrzesuniecieOsi(zasieg.top(), zasieg.bottom() + 1, obszar.top(), obszar.bottom() + 1));
    if (zasieg.width() <= obszar.width() && zasieg.height() <= obszar.height())
        return dzis;
    // The drawing is larger than the area: its words decide. A word stands
    // inside for the shifts between the one that brings its left (top) side
    // to the area's and the one that brings its right (bottom) side to the
    // area's; a word larger than the area never does.
    struct Przedzial {
        int od, doo;
    };
    auto zakres = [](int a, int b, int p, int q) { return Przedzial{p - a, q - b}; };
    QVector<Przedzial> xs, ys;
    xs.reserve(slowa.size());
    ys.reserve(slowa.size());
    for (const QRect &s : slowa) {
        if (s.isEmpty())
            continue;
        xs.append(zakres(s.left(), s.right() + 1, obszar.left(), obszar.right() + 1));
        ys.append(zakres(s.top(), s.bottom() + 1, obszar.top(), obszar.bottom() + 1));
    }
    if (xs.isEmpty())
        return dzis;
    // Of shifts that keep equally many words, the one nearest where the
    // drawing would stand by its whole extent: frames and boxes stay in as far
    // as the words let them.
    Przedzial wx{INT_MIN, INT_MAX}, wy{INT_MIN, INT_MAX};
    for (qsizetype i = 0; i < xs.size(); ++i) {
        wx = {std::max(wx.od, xs[i].od), std::min(wx.doo, xs[i].doo)};
        wy = {std::max(wy.od, ys[i].od), std::min(wy.doo, ys[i].doo)};
    }
    if (wx.od <= wx.doo && wy.od <= wy.doo)
        return QPoint(std::clamp(dzis.x(), wx.od, wx.doo), std::clamp(dzis.y(), wy.od, wy.doo));

    // No shift keeps every word: the one that keeps most. For a set of words
    // kept, the shifts keeping them form a rectangle, whose point nearest the
    // preferred shift has its x at that shift or at an end of one word's
    // range: those are tried, each with the best y for the words it keeps
    // across (a sweep over their y ranges, sorted once).
    std::vector<int> kandydaci{dzis.x()};
    std::vector<int> od, doo;   // the x ranges of the words that can stand inside, by start and by end
    for (qsizetype i = 0; i < xs.size(); ++i)
        if (xs[i].od <= xs[i].doo && ys[i].od <= ys[i].doo) {
            kandydaci.push_back(xs[i].od);
            kandydaci.push_back(xs[i].doo);
            od.push_back(xs[i].od);
            doo.push_back(xs[i].doo);
        }
    std::sort(od.begin(), od.end());
    std::sort(doo.begin(), doo.end());
    auto odX = [&](int dx) { return std::llabs(static_cast<long long>(dx) - dzis.x()); };
    // The words an x keeps across bound what it can keep: the x's are tried
    // from the highest bound down, the nearest first among equal ones, until
    // none left can keep more than the best so far, nor as many nearer.
    std::sort(kandydaci.begin(), kandydaci.end());
    kandydaci.erase(std::unique(kandydaci.begin(), kandydaci.end()), kandydaci.end());
    std::vector<std::pair<int, int>> kolejnosc;   // (bound, x)
    kolejnosc.reserve(kandydaci.size());
    for (const int dx : kandydaci)
        kolejnosc.emplace_back(int(std::upper_bound(od.begin(), od.end(), dx) - od.begin())
                                   - int(std::lower_bound(doo.begin(), doo.end(), dx) - doo.begin()),
                               dx);
    std::sort(kolejnosc.begin(), kolejnosc.end(), [&](const auto &a, const auto &b) {
        return a.first != b.first ? a.first > b.first : std::pair(odX(a.second), a.second) < std::pair(odX(b.second), b.second);
    });
    // The words' y ranges in order of their starts and of their ends (an end
    // counts from the shift after it).
    std::vector<std::pair<int, int>> poczatki, konce;
    for (int i = 0; i < int(ys.size()); ++i)
        if (ys[i].od <= ys[i].doo) {
            poczatki.emplace_back(ys[i].od, i);
            konce.emplace_back(ys[i].doo + 1, i);
        }
    std::sort(poczatki.begin(), poczatki.end());
    std::sort(konce.begin(), konce.end());
    std::vector<char> wPoziomie(size_t(xs.size()));
    int najwiecej = -1;
    long long najblizej = 0;
    QPoint wynik = dzis;
    for (const auto &[mozliwe, dx] : kolejnosc) {
        if (mozliwe < najwiecej || (mozliwe == najwiecej && odX(dx) >= najblizej))
            break;
        for (qsizetype i = 0; i < xs.size(); ++i)
            wPoziomie[size_t(i)] = xs[i].od <= dx && dx <= xs[i].doo;
        auto rozwaz = [&](int ile, int dy) {
            const long long odleglosc = odX(dx) + std::llabs(static_cast<long long>(dy) - dzis.y());
            if (ile > najwiecej || (ile == najwiecej && odleglosc < najblizej)) {
                najwiecej = ile;
                najblizej = odleglosc;
                wynik = QPoint(dx, dy);
            }
        };
        int ile = 0;
        size_t p = 0, k = 0;
        auto nastepny = [&] {
            while (p < poczatki.size() && !wPoziomie[size_t(poczatki[p].second)])
                ++p;
            while (k < konce.size() && !wPoziomie[size_t(konce[k].second)])
                ++k;
        };
        nastepny();
        // Before the first range no word of these is kept.
        rozwaz(0, p < poczatki.size() ? std::min(dzis.y(), poczatki[p].first - 1) : dzis.y());
        while (p < poczatki.size() || k < konce.size()) {
            const int od = p < poczatki.size() ? std::min(poczatki[p].first, konce[k].first) : konce[k].first;
            while (p < poczatki.size() && poczatki[p].first == od) {
                ++ile;
                ++p;
                nastepny();
            }
            while (k < konce.size() && konce[k].first == od) {
                --ile;
                ++k;
                nastepny();
            }
            // The count holds from `od` up to the next change.
            const int doo = p < poczatki.size() ? std::min(poczatki[p].first, konce[k].first) - 1
                            : k < konce.size()  ? konce[k].first - 1
                                                : INT_MAX;
            rozwaz(ile, std::clamp(dzis.y(), od, doo));
        }
    }
    return wynik;
}

TFormPrzelew::TFormPrzelew(QObject *parent) : QObject(parent) {}

void TFormPrzelew::DodajPrzelew(_PrzelewDane dane, bool wyczysc)
{
    if (wyczysc)
        ListaPrzelewow.clear();
    ListaPrzelewow.push_back(std::move(dane));
}

QPageLayout::Orientation TFormPrzelew::OrientacjaDla(const _PrzelewDane &dane)
{
    // The social-insurance form lays its two copies out one above the other on
    // a standing sheet; turned, the lower copy would run off the page.
    if (dane.typ_dok == 2)
        return QPageLayout::Portrait;
    // Only a transfer has a short form. The tax-office form is laid out by the
    // layout setting alone, whatever the short-form flag of an order from
    // elsewhere says.
    const bool krotki = dane.typ_dok != 3 && dane.skrocony != 0;
    return UkladCzteryLubPolA4() && !krotki ? QPageLayout::Landscape : QPageLayout::Portrait;
}

std::optional<QPageLayout::Orientation> TFormPrzelew::OrientacjaStrony(int numer) const
{
    if (ReceptNaStronie > 0 || numer < 1 || numer > int(ListaPrzelewow.size()))
        return std::nullopt;
    return OrientacjaDla(ListaPrzelewow[size_t(numer - 1)]);
}

_DaneRecepty TFormPrzelew::PobierzRecepte(int indeks) const
{
    if (indeks < 0 || indeks >= int(ListaRecept.size()))
        return {};
    return ListaRecept[size_t(indeks)];
}

namespace {
// How far the ink of a receipt line reaches above its text cell, in pixels at
// the resolution. Tahoma's accents over capitals stand above the ascent the
// face declares, and bold text, emboldened as it is drawn, higher still: both
// styles are drawn here, with every accented capital of the alphabet.
int InkNadKomorka(int dpi)
{
    const QString litery = QStringLiteral("ĄĆĘŁŃÓŚŹŻÁÄÉÍÔÚÜÝŮŠČŘŽĎŤŇĹĽŔ");
    int szerokosc = 1, komorka = 1;
    {
        QImage miarka(1, 1, QImage::Format_RGB32);
        Canvas c(&miarka, dpi, dpi);
        for (const bool podtytul : {false, true}) {
            StylTekstu(c, podtytul);
            szerokosc = std::max(szerokosc, c.textWidth(litery));
            komorka = std::max(komorka, c.textMetrics().height);
        }
    }
    // The cells' top a whole cell down: room above for any ink.
    const int y = komorka;
    QImage obraz(szerokosc + komorka, 3 * komorka, QImage::Format_RGB32);
    obraz.fill(Qt::white);
    {
        Canvas c(&obraz, dpi, dpi);
        for (const bool podtytul : {false, true}) {
            StylTekstu(c, podtytul);
            c.textOut(0, y, litery);
        }
    }
    for (int r = 0; r < y; ++r) {
        const QRgb *wiersz = reinterpret_cast<const QRgb *>(obraz.constScanLine(r));
        for (int x = 0; x < obraz.width(); ++x)
            if ((wiersz[x] & 0xFFFFFF) != 0xFFFFFF)
                return y - r;
    }
    return 0;
}

// The top of the receipt's text on the sheet: its margin from the sheet's top
// edge, and low enough in the printable area that the whole ink of its first
// line, accents included, stands inside. The ink is measured once for each
// resolution: the receipt's layout and every painting of its pages ask again.
int GoraPokwitowania(int arkusz, int obszar, int marginesMm, int dpi)
{
    static QHash<int, int> inkNadKomorka;
    auto ink = inkNadKomorka.constFind(dpi);
    if (ink == inkNadKomorka.constEnd())
        ink = inkNadKomorka.insert(dpi, InkNadKomorka(dpi));
    return std::max(arkusz + platform::mmToPixels(marginesMm, dpi), obszar + *ink);
}
} // namespace

int TFormPrzelew::FormatujStrony(const QPrinter &drukarka)
{
    // A form job has one page per order; a prescription job one per group of
    // prescriptions and the receipt, which runs on to further pages when long.
    if (ReceptNaStronie > 0) {
        const platform::PageGeometry g = platform::pageGeometry(drukarka);
        const int margines = platform::mmToPixels(FMarginesRecept, g.dpi);
        // The receipt's text keeps its margins from the sheet's edges, inside what the printer reaches.
        const int gora = GoraPokwitowania(g.paper.top(), g.printable.top(), FMarginesRecept, g.dpi);
        const int dol = qMin(g.paper.bottom() + 1 - margines, g.printable.bottom() + 1);
        UlozPokwitowanie(g.dpi, dol - gora);
        FLiczbaStron = LiczbaStronRecept + int(FPokwitowanie.size());
    } else {
        FLiczbaStron = int(ListaPrzelewow.size());
    }
    return FLiczbaStron;
}

void TFormPrzelew::UlozPokwitowanie(int dpi, int wysokosc)
{
    QImage miarka(1, 1, QImage::Format_RGB32);
    Canvas c(&miarka, dpi, dpi);
    const int odstep = platform::mulDiv(4, dpi, platform::kScreenPpi);
    StylTekstu(c, false);
    const int zwykly = c.textMetrics().height;
    StylTekstu(c, true);
    const int podtytul = c.textMetrics().height;
    const int wierszy = (int(ListaRecept.size()) + 4) / 5;

    QVector<LiniaPokwitowania> linie;
    linie.append({LiniaPokwitowania::Tytul, 0, 0, qMax(zwykly, podtytul) + odstep});
    linie.append({LiniaPokwitowania::Pusta, 0, 0, podtytul});
    for (int r = 0; r < wierszy; ++r)
        linie.append({LiniaPokwitowania::Wiersz, r, 0, zwykly + odstep});
    linie.append({LiniaPokwitowania::Zamkniecie, 0, 0, odstep + zwykly});

    FDpiPokwitowania = dpi;
    FPokwitowanie = {QVector<LiniaPokwitowania>()};
    int y = 0;
    for (LiniaPokwitowania l : linie) {
        // A printer that reaches no part of the sheet gets the receipt on one
        // page, not a page of nothing for each of its lines.
        if (y > 0 && wysokosc > 0 && y + l.h > wysokosc) {
            FPokwitowanie.append(QVector<LiniaPokwitowania>());
            y = 0;
        }
        l.y = y;
        FPokwitowanie.last().append(l);
        y += l.h;
    }
}

void TFormPrzelew::Pokaz(bool drukujOdRazu)
{
    ReceptNaStronie = 0;
    LiczbaStronRecept = 0;
    if (FormatujStrony(platform::SharedPrinter()) < 1)
        return;
    if (drukujOdRazu)
        OknoPodgladu().DrukujDokument(*this);
    else
        OknoPodgladu().PokazDokument(*this);
}

void TFormPrzelew::PrzygotujRecepty(int receptNaStronie)
{
    FMarginesRecept = 10;
    ReceptNaStronie = receptNaStronie == 3 ? 3 : 1;
    platform::SharedPrinter().setPageOrientation(QPageLayout::Landscape);
    const int n = int(ListaRecept.size());
    LiczbaStronRecept = (n + ReceptNaStronie - 1) / ReceptNaStronie;
    if (FormatujStrony(platform::SharedPrinter()) < 1)
        return;
    TfrmPreview &podglad = OknoPodgladu();
    podglad.FStrony->UstawSkale(100);
    podglad.PokazDokument(*this);
}

void TFormPrzelew::RysujStrone(const TStronaDruku &strona)
{
    if (ReceptNaStronie > 0 && strona.numer > LiczbaStronRecept)
        RysujPokwitowanie(strona, strona.numer);
    RysujFormularzeStrony(strona);
}

void TFormPrzelew::RysujFormularzeStrony(const TStronaDruku &s)
{
    // The forms are laid out on the sheet, as on the PDF page; the printable
    // area is the part of the sheet the printer reaches.
    const QRect arkusz(QPoint(0, 0), s.strona.size());
    const QRect obszar = s.obszarDruku.translated(-s.strona.topLeft());
    // A drawing that fits the printable area but is not laid inside it is
    // moved in whole; a larger one as far as keeps the most of its words
    // inside (PrzesuniecieWObszar). The preview draws through here too, so
    // it shows the page where the printer puts it.
    QPoint przesuniecie;
    if (obszar != arkusz) {
        QVector<QRect> slowa;
        const QRect zasieg = ZasiegFormularzy(s.numer, s.dpi, arkusz, obszar, &slowa);
        przesuniecie = PrzesuniecieWObszar(zasieg, slowa, obszar);
    }
    s.painter->save();
    s.painter->translate(s.strona.topLeft() + przesuniecie);
    RysujFormularze(s.painter, s.numer, s.dpi, arkusz, obszar);
    s.painter->restore();
}

QRect TFormPrzelew::ZasiegFormularzy(int numer, int dpi, const QRect &arkusz, const QRect &obszar,
                                     QVector<QRect> *slowa)
{
    // The page is drawn with a canvas that only measures: the painter on a
    // picture of one pixel holds nothing but the drawing's moves.
    QImage kropka(1, 1, QImage::Format_RGB32);
    QPainter painter(&kropka);
    QRect zasieg;
    // The social-insurance form changes the text colour as it draws.
    const int kolorTekstu = KolorTekstu();
    RysujFormularze(&painter, numer, dpi, arkusz, obszar, &zasieg, slowa);
    UstawKolorTekstu(kolorTekstu);
    return zasieg;
}

void TFormPrzelew::RysujFormularze(QPainter *painter, int numer, int dpi, const QRect &arkusz, const QRect &obszar,
                                   QRect *zasieg, QVector<QRect> *slowa)
{
    const int gora = obszar.top();
    const int wysokoscDruku = obszar.height();
    const int skala = dpi / platform::kScreenPpi;
    const int jedenMm = platform::mulDiv(1, skala * 5, 127);
    const int szerokoscStrony = A4Szerokosc(dpi);
    // A short form stands on the printable area's lower edge, and three short
    // forms share the printable height, each in a third of it.
    const int podstawa = gora + wysokoscDruku;
    const int trzecia = (wysokoscDruku - jedenMm) / 3;
    const int dol = 0;
    Canvas canvas(painter, dpi, dpi);
    canvas.measureInto(zasieg);
    canvas.measureWordsInto(zasieg ? slowa : nullptr);
    const int P = numer;

    if (ReceptNaStronie > 0) {
        _Blankiet form;
        form.RamkaRecepty = RamkaRecepty;
        form.DrukujDaneSwiadczeniodawcy = DrukujDaneSwiadczeniodawcy;
        form.DrukujDaneLekarza = DrukujDaneLekarza;
        if (P > LiczbaStronRecept)
            return;
        if (ReceptNaStronie == 1) {
            form.Recepta = PobierzRecepte(P - 1);
            RysujRecepte(form, canvas, 0.0, 1.0, 0, dpi, skala);
        } else {
            for (int j = 0; j < 3; ++j) {
                form.Recepta = PobierzRecepte(3 * (P - 1) + j);
                RysujRecepte(form, canvas, 0.0, 1.0, j, dpi, skala);
            }
        }
        return;
    }

    if (P < 1 || P > int(ListaPrzelewow.size()))
        return;
    Dane = ListaPrzelewow[size_t(P - 1)];
    _Blankiet form;
    form.UstawKolorTla(KolorPierwszejKopii);
    form.UstawKolorLinii(KolorLiniiFormularza);
    form.UstawDane(Dane);
    const bool krotki = Dane.skrocony == 1;
    switch (Dane.typ_dok) {
    case 1:
        if (krotki && gWPSkrocony3Potwierdzenia) {
            // The three copies share the printable height, laid from its top,
            // when a third of it holds a whole copy down to its stub's stamp
            // circle and fee line. Where it does not, the copies would run
            // into each other: they stand in thirds of the sheet, as on the
            // PDF page, and the printer prints what of them it reaches.
            int od = gora, wysokosc = wysokoscDruku, slot = trzecia;
            if (!TrzeciaMiesciKopie(Dane, dpi, wysokosc, slot)) {
                od = arkusz.top();
                wysokosc = arkusz.height();
                slot = (wysokosc - jedenMm) / 3;
            }
            painter->save();
            painter->translate(0, od);
            RysujPrzelew(form, canvas, 1, krotki, dpi, szerokoscStrony, wysokosc, skala, slot, 0, dol);
            RysujPrzelew(form, canvas, 2, krotki, dpi, szerokoscStrony, (wysokosc / 3) * 2, skala, slot, 0, dol);
            RysujPrzelew(form, canvas, 3, krotki, dpi, szerokoscStrony, wysokosc / 3, skala, slot, 0, dol);
            painter->restore();
            break;
        }
        RysujPrzelew(form, canvas, 1, krotki, dpi, szerokoscStrony, podstawa, skala, trzecia, 0, dol);
        if (Dane.skrocony == 0) {
            form.UstawKolorTla(KolorDalszychKopii);
            RysujPrzelew(form, canvas, 2, false, dpi, szerokoscStrony, podstawa, skala, trzecia, 0, dol);
            if (gWP4Potwierdzenia) {
                RysujPrzelew(form, canvas, 3, false, dpi, szerokoscStrony, podstawa, skala, trzecia, 0, dol);
                RysujPrzelew(form, canvas, 4, false, dpi, szerokoscStrony, podstawa, skala, trzecia, 0, dol);
            }
        }
        break;
    case 3:
        form.UstawKolorTla(KolorPodatkowego);
        for (int kopia = 1; kopia <= (gWP4Potwierdzenia ? 4 : 2); ++kopia) {
            RysujPodatkowy(form, false, true, false, false, canvas, kopia, 0, dpi, skala, 0);
            RysujPodatkowy(form, false, false, true, false, canvas, kopia, 0, dpi, skala, 0);
            RysujPodatkowy(form, false, false, false, true, canvas, kopia, 0, dpi, skala, 0);
        }
        break;
    case 2:
        RysujZUS(form, canvas, true, 0, dpi, skala);
        form.UstawKolorTla(KolorDolnejKopiiZUS);
        UstawKolorTekstu(0);
        form.UstawKolorLinii(0);
        RysujZUS(form, canvas, false, 0, dpi, skala);
        break;
    default:
        break;
    }
}

void TFormPrzelew::RysujPokwitowanie(const TStronaDruku &s, int numer)
{
    const int strona = numer - LiczbaStronRecept - 1;
    if (strona < 0 || strona >= FPokwitowanie.size())
        return;
    // The text stands in the printable area, below the top margin; positions
    // laid out at another resolution are carried over in proportion.
    const int dpi = s.dpi;
    auto px = [&](int v) { return platform::mulDiv(v, dpi, FDpiPokwitowania); };
    const int lewa = s.obszarDruku.left();
    const int gora = GoraPokwitowania(s.strona.top(), s.obszarDruku.top(), FMarginesRecept, dpi);
    Canvas c(s.painter, dpi, dpi);
    const int lp = platform::mulDiv(35, dpi, platform::kScreenPpi);
    const int nr = platform::mulDiv(150, dpi, platform::kScreenPpi);
    const int margines = platform::mulDiv(2, dpi, platform::kScreenPpi);
    const int odstep = platform::mulDiv(4, dpi, platform::kScreenPpi);

    for (const LiniaPokwitowania &l : FPokwitowanie[strona]) {
        const int y = gora + px(l.y);
        switch (l.rodzaj) {
        case LiniaPokwitowania::Tytul: {
            StylTekstu(c, false);
            const QString tytul = QStringLiteral("Pokwitowanie odbioru recept            ");
            c.textOut(lewa, y, tytul);
            const int xLekarza = lewa + c.textWidth(tytul);
            const _DaneRecepty pierwsza = PobierzRecepte(0);
            StylTekstu(c, true);
            const int linia = y + c.textMetrics().ascent;
            // A long doctor's line is set smaller, down to 6 points, and what
            // still does not fit ends at a whole character inside the page.
            const QString lekarz = pierwsza.NazwiskoLekarza + QLatin1Char(' ') + pierwsza.ImionaLekarza
                                   + QStringLiteral(" [ PESEL: ") + pierwsza.PeselLekarza + QLatin1Char(']');
            const int miejsce = s.obszarDruku.right() + 1 - xLekarza;
            olowek::Dopasuj(c, lekarz, miejsce, 10, 6);
            // Smaller letters stand on the title's baseline.
            c.textOut(xLekarza, linia - c.textMetrics().ascent, lekarz.left(CalychZnakow(c, lekarz, miejsce)));
            break;
        }
        case LiniaPokwitowania::Pusta:
            break;
        case LiniaPokwitowania::Wiersz: {
            // Five pairs a row: the position "7)" and the prescription's number.
            StylTekstu(c, false);
            const int wysokosc = c.textMetrics().height;
            const int linia = y + c.textMetrics().ascent;
            for (int j = 0; j < 5; ++j) {
                const int i = 5 * l.wiersz + j;
                const _DaneRecepty recepta = PobierzRecepte(i);
                if (recepta.NumerRecepty.isEmpty())
                    continue;
                const int x = lewa + j * (lp + nr);
                StylTekstu(c, false);
                c.drawText(x, y, x + lp - margines, y + wysokosc, QStringLiteral("%1)").arg(i + 1), platform::DtRight);
                // A number wider than its column (21 digits at 10 points
                // are, at any resolution) is set smaller, on the row's
                // baseline, and ends at a whole digit rather than a cut one.
                const int miejsce = nr - margines;
                olowek::Dopasuj(c, recepta.NumerRecepty, miejsce, 10, 6);
                c.textOut(x + lp + margines, linia - c.textMetrics().ascent,
                          recepta.NumerRecepty.left(CalychZnakow(c, recepta.NumerRecepty, miejsce)));
            }
            break;
        }
        case LiniaPokwitowania::Zamkniecie:
            StylTekstu(c, false);
            c.textOut(lewa, y + odstep,
                      QStringLiteral("Recepty od pozycji nr 1 do %1 otrzymał(e/a)m w dniu: . . . . . . . . . . . . . . . . . . . . .")
                          .arg(ListaRecept.size()));
            break;
        }
    }
}

bool TFormPrzelew::EksportPDF(const QString &plik, bool warstwaRastrowa, bool warstwaWektorowa)
{
    const platform::BusyCursor zajety;
    const int ppi = platform::kScreenPpi;
    const double skala = ppi / platform::kScreenPpi;
    TRolePDF pdf(this);
    pdf.FileName = plik;
    pdf.AutoLaunch = true;
    pdf.SetPageSize(psA4);
    // Each page is turned for its own order, so a job may mix short and standard forms.
    auto poziomo = [this](size_t i) {
        return i < ListaPrzelewow.size() && OrientacjaDla(ListaPrzelewow[i]) == QPageLayout::Landscape;
    };
    pdf.SetOrientation(poziomo(0) ? poLandscape : poPortrait);

    const int szerokoscA4 = int(std::lround(ppi * 8.2677));
    const int wysokoscA4 = int(std::lround(ppi * 11.6929));
    int W = szerokoscA4, H = wysokoscA4;
    QImage bitmapa;
    QHash<size_t, QImage> wzory;
    ZbiorBledowKodu bledyKodow;

    auto blad = [&pdf] {
        platform::showMessage(QStringLiteral("Wystąpił błąd z tworzeniem pliku PDF\n") + pdf.Blad(),
                              platform::Icon::Error);
        return false;
    };
    if (!pdf.BeginDoc())
        return blad();

    for (size_t i = 0; i < ListaPrzelewow.size(); ++i) {
        const _PrzelewDane &zlecenie = ListaPrzelewow[i];
        _Blankiet form;
        form.UstawDane(zlecenie);
        if (i > 0) {
            pdf.SetOrientation(poziomo(i) ? poLandscape : poPortrait);
            if (!pdf.NewPage()) {
                pdf.AbortDoc();
                return blad();
            }
        }
        W = poziomo(i) ? wysokoscA4 : szerokoscA4;
        H = poziomo(i) ? szerokoscA4 : wysokoscA4;
        if (bitmapa.size() != QSize(W, H))
            bitmapa = QImage(W, H, QImage::Format_RGB32);
        Canvas &strona = *pdf.GetCanvas();
        const bool krotki = zlecenie.skrocony == 1;
        const bool standard = zlecenie.skrocony == 0;
        // Copies of a transfer form: copy number and the height the short form stands on.
        struct Kopia {
            int numer;
            int wysokosc;
            int kolor; // set before the copy on the picture layer; 0 none
        };
        std::vector<Kopia> kopie{{1, 0, 0}};
        if (standard) {
            kopie.push_back({2, 0, KolorDalszychKopii});
            if (gWP4Potwierdzenia) {
                kopie.push_back({3, 0, 0});
                kopie.push_back({4, 0, 0});
            }
        } else if (gWPSkrocony3Potwierdzenia) {
            kopie.push_back({2, H / 3, 0});
            kopie.push_back({3, H * 2 / 3, 0});
        }
        const int kopiePodatkowego = gWP4Potwierdzenia ? 4 : 2;

        if (zlecenie.typ_dok != 1 && zlecenie.typ_dok != 3)
            continue; // no form: a blank page

        // Picture layer: drawn on a clean bitmap, copied onto the page in one piece.
        if (warstwaRastrowa) {
            bitmapa.fill(Qt::white);
            {
                Canvas obraz(&bitmapa, ppi, ppi);
                if (zlecenie.typ_dok == 1) {
                    for (const Kopia &k : kopie) {
                        if (k.kolor)
                            form.UstawKolorTla(k.kolor);
                        RysujPrzelewPodglad(form, obraz, k.numer, krotki, ppi, skala, k.wysokosc);
                    }
                } else {
                    form.UstawKolorTla(KolorPodatkowego);
                    for (int kopia = 1; kopia <= kopiePodatkowego; ++kopia)
                        RysujPodatkowy(form, true, true, false, false, obraz, kopia, 0, ppi, skala, 0);
                }
            }
            // The picture layer holds no data of the order, so a series repeats
            // the same few pictures: one already in the file is drawn again from
            // the same image, which the PDF writer then refers to instead of
            // storing it once more.
            // Every eighth line is enough for the key: equal keys are compared whole.
            size_t klucz = 0;
            for (int y = 0; y < bitmapa.height(); y += 8)
                klucz = qHashBits(bitmapa.constScanLine(y), size_t(bitmapa.bytesPerLine()), klucz);
            auto wzor = wzory.find(klucz);
            // Both are RGB32 pictures filled alike: of one size (a page may be
            // turned), equal bytes are equal pictures.
            if (wzor == wzory.end() || wzor->size() != bitmapa.size()
                || std::memcmp(wzor->constBits(), bitmapa.constBits(), size_t(bitmapa.sizeInBytes())) != 0) {
                if (wzory.size() >= 16)
                    wzory.clear();
                wzor = wzory.insert(klucz, bitmapa.copy());
            }
            // Lossless, so that the form's colours reach the page unchanged.
            strona.painter().setRenderHint(QPainter::LosslessImageRendering, true);
            strona.drawImage(0, 0, W, H, *wzor, false);
            strona.painter().setRenderHint(QPainter::LosslessImageRendering, false);
        }

        // Vector layer, on the page itself.
        if (zlecenie.typ_dok == 1) {
            const int tryb = warstwaRastrowa && !warstwaWektorowa ? 1 : !warstwaRastrowa && warstwaWektorowa ? 2 : 0;
            for (const Kopia &k : kopie)
                RysujPrzelewPDF(form, tryb, strona, k.numer, krotki, ppi, skala, k.wysokosc);
        } else {
            form.UstawKolorTla(KolorPodatkowego);
            for (int kopia = 1; kopia <= kopiePodatkowego; ++kopia) {
                if (warstwaRastrowa)
                    RysujPodatkowy(form, true, false, true, false, strona, kopia, 0, ppi, skala, 0);
                if (warstwaWektorowa)
                    RysujPodatkowy(form, true, false, false, true, strona, kopia, 0, ppi, skala, 0);
            }
        }
    }
    if (!pdf.EndDoc())
        return blad();
    return true;
}

TFormPrzelew &FormPrzelew()
{
    static TFormPrzelew *zadanie = new TFormPrzelew;
    return *zadanie;
}
