#pragma once
// What the form drawing routines share: the record that carries one form's
// data and colours, the drawing unit's text colour, the A4 and millimetre rules
// and the small drawing helpers (boxed and rotated text, rules, pictures and the
// barcode picture for PDF pages).
#include "platform/Canvas.h"
#include "store/PrzelewDane.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>

// One printed prescription.
struct _DaneRecepty {
    QString NumerRecepty;
    QString UmowaSwiadczeniodawcy;
    QString NazwaSwiadczeniodawcy1;
    QString NazwaSwiadczeniodawcy2;
    QString NazwaSwiadczeniodawcy3;
    QString NumerLekarza;
    QString NazwiskoLekarza;
    QString ImionaLekarza;
    QString PeselLekarza;
};

// Everything one drawing call needs: colours (0xBBGGRR), the order and the
// prescription with its three print flags.
struct _Blankiet {
    int KolorTla = 0xB7C8FC;
    int KolorLinii = 0x0000FF;
    _PrzelewDane Przelew;
    _DaneRecepty Recepta;
    bool RamkaRecepty = false;
    bool DrukujDaneSwiadczeniodawcy = false;
    bool DrukujDaneLekarza = false;

    void UstawDane(_PrzelewDane dane) { Przelew = std::move(dane); }
    void UstawKolorTla(int kolor) { KolorTla = kolor; }
    void UstawKolorLinii(int kolor) { KolorLinii = kolor; }
};

// The colour of the order's data on the payment forms (one value for the whole
// drawing unit, black at start).
void UstawKolorTekstu(int kolor);
int KolorTekstu();

// Millimetres to device pixels: MulDiv(mm, 5 * dpi, 127).
inline int MmNaPiksele(int mm, int dpi) { return platform::mmToPixels(mm, dpi); }
// A4 sheet in device pixels (8.2677 x 11.6929 inches), exchanged for landscape.
int A4Szerokosc(int dpi, bool poziomo = false);
int A4Wysokosc(int dpi, bool poziomo = false);
// "Scale": target pixels per screen pixel (96 ppi), a whole number, at least 1.
inline double Skala(int dpi) { return platform::screenScale(dpi); }

// Text one character per box of `podzialka` pixels from box 0 at x, starting
// with character `pierwszy` (1-based), at most `ileKratek` boxes; with `calyTekst`
// the whole text once, a quarter box in.
void TekstWKratkach(platform::Canvas &canvas, int x, int y, double podzialka, int pierwszy, int ileKratek,
                    const QString &tekst, bool calyTekst);
// Text turned by `kat` degrees counter-clockwise from (x, y), Tahoma 12 x scale
// pixels high. The canvas's font is put back afterwards.
bool TekstObrocony(platform::Canvas &canvas, const QString &tekst, int x, int y, double kat, double skala);
// Horizontal lines from x1 to x2 at y1 and at y2, with the current pen.
void DwieLinie(platform::Canvas &canvas, int x1, int y1, int x2, int y2);
// The text folded to printable ASCII for Code 128 B: Polish letters lose their
// marks, every other character outside 32-126 becomes a blank; same length.
QString BezPolskichZnakow(const QString &tekst);
// Writes the barcode of the text as "tempfile.jpg" (module 4 pixels, 1 mm white
// margin) in a private temporary folder of the running job and returns its
// path, or "" when it cannot be written. On failure the reason (in Polish)
// goes to `blad` when given, else to the job, else the user is told.
QString KodKreskowyDoJPG(const QString &tekst, int dpi, QString *blad = nullptr);

// A job's barcode pictures. While one lives, the pictures go to its private
// temporary folder, removed with it, and their failures are not shown one by
// one (a long job would ask the user once per copy): the first reason is kept
// and shown once when the scope ends.
class ZbiorBledowKodu {
public:
    ZbiorBledowKodu();
    ~ZbiorBledowKodu();
    ZbiorBledowKodu(const ZbiorBledowKodu &) = delete;
    ZbiorBledowKodu &operator=(const ZbiorBledowKodu &) = delete;
    void Zglos(const QString &powod);
    // The job's folder, made on first use; "" with the cause in `powod` when it cannot be.
    QString Folder(QString &powod);

private:
    ZbiorBledowKodu *FPoprzedni;
    QString FPierwszy;
    std::unique_ptr<QTemporaryDir> FFolder;
};
// The picture at (x, y) scaled; `wyjscie` receives the covered rectangle. A
// picture that cannot be read draws nothing (and leaves `wyjscie` at (x, y, x, y)).
// A height limit above 0 makes a taller picture shorter, not narrower.
void RysujObraz(platform::Canvas &canvas, int x, int y, double skala, const QString &plik,
                platform::Rect &wyjscie, int maksWysokosc = 0);
// The picture fitted into the box (at its top, or centred across when limited by
// height). False, with a grey placeholder drawn, when it cannot be read.
bool RysujObrazWProstokacie(platform::Canvas &canvas, const platform::Rect &pole, int margines,
                            const QString &plik, double &skala, int &przesuniecieX);
