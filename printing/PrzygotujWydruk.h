#pragma once
// The list report "ZESTAWIENIE PRZELEWÓW": the orders that the register's
// filter selects, as one table with totals, laid out in pages for the printer
// (with "-- Strona n z N --" above the text area) and for the list's PDF.
#include "printing/DokumentWydruku.h"

#include <QObject>
#include <QStringList>
#include <QVector>
#include <exception>

namespace platform {
class Canvas;
class Dataset;
}

// The report document: header lines, title and the table, and its pages.
class TRaportListy : public TDokumentWydruku, public TDokumentTekstowy {
public:
    static constexpr int LiczbaKolumn = 11;
    struct Komorka {
        QStringList akapity;   // each a paragraph
        unsigned wyrownanie = 0;   // platform::DrawTextFlag
        bool jednaLinia = false;   // each paragraph on one line, the font smaller if it must be
    };
    using Wiersz = QVector<Komorka>;

    void Wyczysc();

    QStringList Naglowek;          // lines of the report header
    Wiersz NaglowekTabeli;
    QVector<Wiersz> Wiersze;       // one per order
    Wiersz Sumy;                   // the totals row
    // Preferred widths in screen pixels; 0 takes what the others leave.
    QVector<int> Szerokosci;

    int FormatujStrony(const QPrinter &drukarka) override;
    int LiczbaStron() const override { return int(FDruk.strony.size()); }
    void RysujStrone(const TStronaDruku &strona) override;
    QMargins MarginesyMm() const override;

    int FormatujObszar(int szerokosc, int wysokosc, int dpi) override;
    void RysujObszar(int numer, QPainter &painter, int dpi) override;

    // Column edges of the last printer layout, in its pixels (for tests).
    QVector<int> KrawedzieKolumn() const { return FDruk.x; }

private:
    struct Element {
        enum Rodzaj { Akapit, Linia, Tabela } rodzaj = Akapit;
        int indeks = 0;   // paragraph, or row: -1 header row, Wiersze.size() the totals
        int y = 0;
        int h = 0;
    };
    struct Uklad {
        int dpi = 0, szer = 0, wys = 0;
        QVector<int> x;
        QVector<QVector<Element>> strony;
    };
    struct Akapit {
        QString tekst;
        int punkty = 9;
        bool pogrubiony = false;
        unsigned wyrownanie = 0;
    };

    QVector<Akapit> Akapity() const;
    Uklad Formatuj(int szer, int wys, int dpi) const;
    const Wiersz &WierszNr(int indeks) const;
    int WysokoscWiersza(platform::Canvas &c, const Uklad &u, const Wiersz &w, int punkty) const;
    void RysujWiersz(platform::Canvas &c, const Uklad &u, int indeks, int y, int h) const;
    void Rysuj(const Uklad &u, int numer, platform::Canvas &c) const;

    Uklad FDruk;    // for the printer and the preview
    Uklad FObszar;  // for the PDF's text area
};

// Builds the list report from a query and shows it in the preview. Hidden,
// made once; the report stays until the next one is built.
class TFormCreateWydruk : public QObject {
    Q_OBJECT
public:
    explicit TFormCreateWydruk(QObject *parent = nullptr);

    TRaportListy Raport;

    // The report of the rows of the SQL text, run on the data module's work
    // query; recipients' or payers' columns by poOdbiorcy. False when the query
    // fails or its rows cannot be read (a damaged page met while they are read):
    // then there is no report to show (it is emptied), and Blad says why.
    bool WydrukListyPrzelewow(const QString &sql, bool poOdbiorcy);
    // The same from a dataset that is already open, read from its first row to the end.
    bool WydrukListyPrzelewow(platform::Dataset &wiersze, bool poOdbiorcy);
    // Why the last report could not be built; empty after one that was.
    std::exception_ptr Blad;
    // Paginates for the shared printer and shows the preview, which may also
    // write the report as PDF while it is shown; nothing when there are no pages.
    void PodgladWydruku();
};

TFormCreateWydruk &FormCreateWydruk();

// Money rounded to grosze as the report adds it: halves away from zero.
double ZaokraglijDoGroszy(double kwota);
// A date as the report shows it: empty for day numbers up to 10.
QString DataNaTekst(double dzien);
