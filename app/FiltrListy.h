#pragma once
// The register list's filter bar as data, and the WHERE condition made from
// it. Kept apart from the window so the condition can be checked against a
// real data file without widgets.
#include <QDate>
#include <QString>

struct _FiltrListy {
    int rodzaj = 0;          // "wszystkie", "Przelew", "ZUS", "Podatkowy"
    int zaplacone = 0;       // "Wszystkie", "Zapłacone", "Niezapłacone", "Przekroczony termin"
    QString kwota;           // amount filter, free text
    QString wplacono;        // paid-amount filter, free text
    bool terminPlatnosci = false; // dates filter the due date instead of the issue date
    int typDaty = 0;         // 0 quick period, 1 exact range
    int okres = 0;           // "wszystkie", "dzisiaj", "ten miesiąc", "poprzedni miesiąc", "ten rok"
    QDate od, do_;           // the exact range's pickers
    QString odbiorca, zleceniodawca, rachunek, tytulem, waluta;
};

// One amount filter as an SQL fragment (" and kwota >= 1 and kwota <= 2",
// " and kwota>100", " and kwota = 100.50"), or "" for no condition. The text
// reaches the SQL, so it is read strictly: a number, a range "a-b" or one of
// the operators > < >= <= <> glued to a number; the numbers are written back
// normalised. Anything else sets `blad` to a Polish message naming the field
// and gives "".
QString WarunekKwoty(const QString &tekst, const QString &kolumna, QString *blad);

struct _Warunek {
    QString warunek;   // the WHERE condition, without the word where
    QDate od, do_;     // the range the pickers get in the quick mode
    QString blad;      // non-empty: a filter could not be read (the message for the user)
    QString bladKolumna; // with `blad`: the amount column whose filter it is
};

// Builds the condition from the filter bar; `dzis` is today. When an amount
// filter cannot be read the condition selects nothing (so a command that uses
// it can never act on more rows than the user asked for) and `blad` says why.
_Warunek ZbudujWarunek(const _FiltrListy &filtr, const QDate &dzis);

// The list's select text for a condition and a sort clause.
QString ZapytanieListy(const QString &warunek, const QString &sortowanie);
// The summary line's query and its markup.
QString ZapytaniePodsumowania(const QString &warunek);
QString TekstPodsumowania(int liczba, double s1, double s2, double op);
