#include "printing/RysujPodatkowy.h"

#include "platform/Canvas.h"
#include "platform/Text.h"
#include "printing/MiejsceNaTekst.h"
#include "printing/Olowek.h"
#include "printing/UkladPrzelewu.h"
#include "store/Faktura.h"

#include <QStringList>
#include <stdexcept>
#include <vector>

using platform::Canvas;
using platform::ColorRef;
using namespace olowek;

UkladPodatkowy::UkladPodatkowy(int kopia, int dpi)
    : UkladPasa(dpi, 148, 105, 23, UkladCzteryLubPolA4())
{
    if (UkladCzteryLubPolA4()) {
        x0 = (kopia == 3 || kopia == 4) ? W : 0;
        y0 = (kopia == 2 || kopia == 4) ? H : 0;
    } else if (kopia % 2 == 0) {
        y0 += H + gap;
    }
}

namespace {

constexpr ColorRef kPodatki = 0xDDDFFB;

// White boxes of each row, in cells.
std::vector<std::pair<double, double>> polaWiersza(int i, bool przelew)
{
    switch (i) {
    case 2: return {{0, 26}};
    case 3: return {{8, 10}, {11, 14}, {15, 27}};
    case 4: return {{0, przelew ? 26.0 : 27.0}};
    case 7: return {{0, 14}, {15, 16}, {19, 26}};
    default: return {{0, 27}};
    }
}

struct Podpis {
    int wiersz;
    const char *tekst;
    double komorka;   // x in cells; < 0: special placement
};

const Podpis kPodpisy[] = {
    {0, "01 nazwa organu podatkowego", 0.2},
    {1, "02 nazwa organu podatkowego cd", 0.2},
    {2, "03 nr rachunku bankowego organu bankowego", 0.2},
    {3, "04", -1},
    {3, "05 kwota", 15.2},
    {4, "06 nr rachunku bankowego zobowiązanego (przelew) / kwota słownie (wpłata)", 0.2},
    {5, "07 nazwa i adres zobowiązanego", 0.2},
    {6, "08 nazwa i adres zobowiązanego cd", 0.2},
    {7, "09 NIP lub identyfikator zobowiązanego", 0.2},
    {7, "10 typ identyfikatora", 14.1},
    {7, "11 okres (rok, typ okresu, nr okresu)", 18.2},
    {8, "12 symbol formularza lub płatności", 0.2},
    {8, "13 identyfikacja zobowiązania (rodzaj dokumentu, np. decyzja, tytuł wykonawczy, postanowienie)", 7.2},
};

const char *const kLegendaIdentyfikatora[] = {
    "typ identyfikatora: N - Nip,", "R - Regon, P - Pesel,", "1 - dowód osobisty, 2 - paszport,",
    "3 - inny dokument potwierdzający", "     tożsamość"};
const char *const kLegendaOkresu[] = {"typ okresu: np. R - rok,", "P - półrocze, K - kwartał,",
                                      "M - miesiąc, D - dekada,", "J - dzień"};

class Podatkowy {
public:
    Podatkowy(_Blankiet &f, Canvas &c, const UkladPodatkowy &g, double scale, bool pdf)
        : f(f), c(c), g(g), d(f.Przelew), pdf(pdf), s1(int(scale)), s2(int(2 * scale)),
          przelew(f.Przelew.wplata == 2)
    {
    }
    void Przebieg1(int kopia, double scale);
    void Przebieg2();
    void Przebieg3();

private:
    _Blankiet &f;
    Canvas &c;
    const UkladPodatkowy &g;
    const _PrzelewDane &d;
    bool pdf;
    int s1, s2;
    bool przelew;

    int K(double k) const { return int(g.Komorka(k)); }
    int Gora(int i) const { return int(g.GoraWiersza(i)); }
    int Dol(int i) const { return int(g.DolWiersza(i)); }
    // Where a caption stands (pass 2) and so where its white cut-out goes.
    QPoint miejscePodpisu(const Podpis &p);
    // A field's text as far as it prints whole in the field; `dy` moves it down.
    void piszPole(PolePodatkowego pole, const QString &tekst, double dy = 0);
};

QPoint Podatkowy::miejscePodpisu(const Podpis &p)
{
    const double gora = g.GoraWiersza(p.wiersz);
    if (p.komorka < 0) { // "04" centred over the two W/P cells
        const int szer = c.textWidth(QStringLiteral("04")) + c.textWidth(QStringLiteral("a")) / 2;
        return {int(g.Komorka(8) + (2 * g.c - szer) / 2), int(gora - 5.0 / 6.0 * g.b)};
    }
    return {int(g.Komorka(p.komorka)), int(gora - g.b / 2.0)};
}

void Podatkowy::Przebieg1(int kopia, double scale)
{
    const int left = g.x0 + g.L, top = g.y0 + g.T, right = g.x0 + g.L + g.IW;

    // Cut lines.
    {
        const LinieCiecia ciecie(c);
        if (!UkladCzteryLubPolA4()) {
            Linia(c, g.x0, 0, g.x0, g.A4h);
            Linia(c, g.x0 + g.W, 0, g.x0 + g.W, g.A4h);
            Linia(c, 0, g.y0, g.A4w, g.y0);
            Linia(c, 0, g.y0 + g.H, g.A4w, g.y0 + g.H);
        } else {
            if (kopia == 1 || kopia == 2)
                Linia(c, g.x0 + g.W, 0, g.x0 + g.W, g.A4h);
            if (kopia == 2 || kopia == 4)
                Linia(c, g.x0, g.y0, g.x0 + g.W, g.y0);
        }
    }

    // The band.
    Pioro(c, f.KolorLinii, 1);
    Pedzel(c, f.KolorTla);
    c.rectangle(left, top, right, top + g.m(82));

    // The two digit cells at its lower right end.
    Pedzel(c, kBialy);
    c.rectangle(K(25), top + g.m(76), right, top + g.m(82));
    c.rectangle(K(26), top + g.m(76), right, top + g.m(82));

    Czcionka(c, 6, f.KolorLinii);
    for (int i = 0; i <= 8; ++i) {
        const int gora = Gora(i), dol = Dol(i);
        // White boxes.
        Pioro(c, kBialy, 1);
        Pedzel(c, kBialy);
        for (const auto &[od, doK] : polaWiersza(i, przelew)) {
            if (i == 3 && od < 15) {
                Pioro(c, f.KolorLinii, s1);
                c.rectangle(K(od), gora, K(doK), dol);
                Pioro(c, kBialy, 1);
            } else {
                c.rectangle(K(od), gora, K(doK), dol);
            }
        }
        // Cell dividers in the band colour split the white boxes.
        Pioro(c, f.KolorTla, s1);
        for (int j = 0; j <= 26; ++j) {
            if (i == 3 && (j == 8 || j == 11))
                continue;
            if (i == 7 && (j == 14 || j == 16 || j == 17 || j == 18 || j == 26))
                continue;
            Linia(c, K(j), gora, K(j), dol);
        }
        // Frames and group ticks.
        Pioro(c, f.KolorLinii, s2);
        BezTla(c);
        const int nadPodpisem = int(g.GoraWiersza(i) - g.b);
        if (i == 2)
            c.rectangle(K(0), nadPodpisem, K(26), dol);
        if (i == 2 || i == 4) {
            for (int j : {2, 6, 10, 14, 18, 22})
                Linia(c, K(j), int(g.GoraWiersza(i) + g.h / 2), K(j), int(g.DolWiersza(i) - scale));
        }
        if (i == 3)
            c.rectangle(K(15), nadPodpisem, K(27), dol);
        if (i == 7) {
            for (int j : {14, 18})
                Linia(c, K(j), nadPodpisem, K(j), dol);
            for (int j : {21, 22, 24})
                Linia(c, K(j), gora, K(j), dol);
        }
        if (i == 8)
            Linia(c, K(7), nadPodpisem, K(7), dol);
        Pioro(c, f.KolorLinii, s1);
        if (i == 6)
            Linia(c, K(0), dol, K(27), dol);
        if (i == 7) {
            Linia(c, K(15), gora, K(15), dol);
            Linia(c, K(16), gora, K(16), dol);
        }
        // White cut-outs behind the captions.
        Pioro(c, kBialy, 1);
        Pedzel(c, kBialy);
        const int pol = c.textWidth(QStringLiteral("a")) / 2;
        const int wys = c.textHeight(QStringLiteral("tp"));
        for (const Podpis &p : kPodpisy) {
            if (p.wiersz != i)
                continue;
            const QPoint pt = miejscePodpisu(p);
            const QString t = QString::fromUtf8(p.tekst);
            if (p.komorka == 14.1)
                c.rectangle(K(14.1), pt.y(), K(17.9), pt.y() + wys);
            else
                c.rectangle(pt.x(), pt.y(), pt.x() + c.textWidth(t) + pol, pt.y() + wys);
        }
    }

    // Frame of the field area and the corner marks.
    const int dolRamki = top + g.m(76);
    Pioro(c, f.KolorLinii, s1);
    BezTla(c);
    c.rectangle(left, top, right, dolRamki);
    Pioro(c, 0, s1);
    ZnakiNarozne(c, left, top, right, dolRamki, g.L / 4, g.L, int(dolRamki - g.h), g.T, int(top + g.s));

    // Signature box, stamp box with its dotted circle, fee boxes.
    g.RysujPolaPodPasem(c, f.KolorLinii, s1);

    // Rotated captions and the large "PODATKI".
    const double skala = SkalaObrotu(scale, g.dpi);
    const int yObr = int(g.y0 + g.IH - 1.6 * g.T);
    c.font().color = f.KolorLinii;
    BezTla(c);
    TekstObrocony(c, QStringLiteral("Polecenie przelewu / wpłata gotówkowa"), g.x0 + g.L / 4, yObr, 90, skala);
    c.font().color = f.KolorLinii;
    // Started at the bottom like the other caption, it would run through the
    // type legends right of the stamp box; it starts above them instead.
    TekstObrocony(c, QStringLiteral("odcinek dla banku zobowiązanego"), g.x0 + g.L + g.IW,
                  std::min(yObr, g.PolePieczeci().top), 90, skala);

    CzcionkaKomorki(c, int(4 * g.s), kPodatki);
    BezTla(c);
    const QString podatki = QStringLiteral("PODATKI");
    c.textOut(int(g.x0 + g.L + (g.IW - c.textWidth(podatki)) / 2.0), int(g.y0 + 4 * g.s - 0.65 * g.h), podatki);
    // The group ticks of the account rows stay on top of the large letters.
    Pioro(c, f.KolorLinii, s2);
    for (int i : {2, 4})
        for (int j : {2, 6, 10, 14, 18, 22})
            Linia(c, K(j), int(g.GoraWiersza(i) + g.h / 2), K(j), int(g.DolWiersza(i) - scale));
    Pioro(c, f.KolorLinii, s1);
}

void Podatkowy::Przebieg2()
{
    Czcionka(c, 6, f.KolorLinii);
    BezTla(c);
    for (const Podpis &p : kPodpisy) {
        const QPoint pt = miejscePodpisu(p);
        c.textOut(pt.x(), pt.y(), QString::fromUtf8(p.tekst));
    }
    c.textOut(K(13.6), int(g.DolWiersza(8) + g.s), QStringLiteral("15 opłata"));
    const Prostokat podp = g.PolePodpisu();
    const QString podpis = QStringLiteral("14 pieczęć, data i podpis zobowiązanego");
    c.textOut(podp.left + (podp.width() - c.textWidth(podpis)) / 2, podp.bottom - g.b, podpis);

    // W and P, each centred in its cell of the W/P box.
    CzcionkaKomorki(c, int(g.h), f.KolorLinii);
    for (int k = 0; k < 2; ++k) {
        const QString litera = k == 0 ? QStringLiteral("W") : QStringLiteral("P");
        c.textOut(int(g.Komorka(8 + k) + (g.c - c.textWidth(litera)) / 2), Gora(3), litera);
    }

    // Legends of the identifier and period types.
    Czcionka(c, 5, f.KolorLinii);
    const int xLeg = int(g.PolePieczeci().right + 0.2 * g.c);
    const int linia = c.textHeight(QStringLiteral("ph"));
    double y = g.PolePieczeci().top + 1.4 * g.b;
    for (const char *t : kLegendaIdentyfikatora) {
        c.textOut(xLeg, int(y), QString::fromUtf8(t));
        y += linia;
    }
    y += linia / 2.0;
    for (const char *t : kLegendaOkresu) {
        c.textOut(xLeg, int(y), QString::fromUtf8(t));
        y += linia;
    }

    // The fixed digits of the two digit cells.
    CzcionkaKomorki(c, int(g.h), KolorTekstu());
    const int yCyfr = int(g.DolWiersza(8) + 0.2 * g.c);
    c.textOut(K(25.2), yCyfr, QStringLiteral("0"));
    c.textOut(K(26.2), yCyfr, QStringLiteral("7"));
}

void Podatkowy::piszPole(PolePodatkowego pole, const QString &tekst, double dy)
{
    std::vector<QPoint> miejsca;
    const int n = UlozWPoluPodatkowym(c, g, pdf, pole, tekst, &miejsca);
    if (n == 0)
        return;
    if (pole == PolePodatkowego::Decyzja) {
        c.textOut(miejsca[0].x(), int(miejsca[0].y() + dy), tekst.left(n));
        return;
    }
    for (int k = 0; k < n; ++k)
        c.textOut(miejsca[size_t(k)].x(), int(miejsca[size_t(k)].y() + dy), tekst.mid(k, 1));
}

void Podatkowy::Przebieg3()
{
    const int wysokosc = pdf ? int(0.8 * g.h) : int(g.h);
    CzcionkaKomorki(c, wysokosc, KolorTekstu());
    BezTla(c);

    // Every text stays in the boxes the form gives it: the names go on into
    // their second row and no further, so the account, amount and
    // identifier rows below them stay readable.
    piszPole(PolePodatkowego::Urzad,
             platform::trimControl(JednaLiniaDruku(d.odbiorca) + QLatin1Char(' ') + JednaLiniaDruku(d.odbiorca_cd)));
    piszPole(PolePodatkowego::KontoUrzedu, d.KontoOdbiorcy(true));
    if (d.kwota != 0)
        piszPole(PolePodatkowego::Kwota, QStringLiteral("**") + TekstKwoty(d.kwota));
    if (przelew) {
        piszPole(PolePodatkowego::KontoPlatnika, d.KontoZleceniodawcy(true));
    } else {
        QString slowa;
        try {
            slowa = d.KwotaSlownie();
        } catch (const std::out_of_range &) {
            // Too large for words: the row stays empty rather than the page failing.
        }
        // The amount in words shrinks in steps until it fits the row (the
        // largest amounts down to three tenths of the box height). It is
        // measured as it is written, letter by letter (on the PDF page spaced
        // wider), so that no letter is left off.
        auto szerokosc = [&] {
            double w = 0;
            for (const QChar ch : slowa)
                w += (pdf ? 1.2 : 1.0) * c.textWidth(QString(ch));
            return w;
        };
        double f = 0.9;
        double dy = 0;
        while (szerokosc() >= (g.Komorka(27) - g.Komorka(0)) - 0.4 * g.c && f >= 0.25) {
            c.font().height = int(g.h * f);
            f -= 0.1;
            dy = (g.h - g.h * f) / 2;
        }
        piszPole(PolePodatkowego::Slownie, slowa, dy);
        // Rows below keep the data height even when the words were shrunk.
        c.font().height = wysokosc;
    }
    // The currency keeps the data height, in bold.
    c.font().bold = true;
    piszPole(PolePodatkowego::Waluta, d.waluta);
    c.font().bold = false;

    piszPole(PolePodatkowego::Platnik,
             platform::trimControl(JednaLiniaDruku(d.zlec) + QLatin1Char(' ') + JednaLiniaDruku(d.zlec_cd)));
    piszPole(PolePodatkowego::Identyfikator, JednaLiniaDruku(d.zus_nip));
    c.textOut(K(15.2), Gora(7), d.identyfikator_typ.left(1));
    piszPole(PolePodatkowego::Okres, d.zus_deklaracja);
    piszPole(PolePodatkowego::Symbol, JednaLiniaDruku(d.us_formularz));
    piszPole(PolePodatkowego::Decyzja, JednaLiniaDruku(d.decyzja));
}

} // namespace

bool RysujPodatkowy(_Blankiet &form, bool trybPDF, bool przebieg1, bool przebieg2, bool przebieg3, Canvas &canvas,
                    int kopia, int, int dpi, double scale, int)
{
    const UkladPodatkowy g(kopia, dpi);
    Podatkowy p(form, canvas, g, scale, trybPDF);
    Kroj(canvas, QStringLiteral("Tahoma"), canvas.font().color);
    if (przebieg1)
        p.Przebieg1(kopia, scale);
    if (przebieg2)
        p.Przebieg2();
    if (przebieg3)
        p.Przebieg3();
    return true;
}
