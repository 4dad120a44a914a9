#pragma once
// The rules of the transfer editor, free of any window: how the editor's
// values become one order, a series with monthly due dates or one series for
// every contractor of a group; the title placeholders; the group selection;
// the checks an order must pass before it is stored or printed; and storing
// a whole list of new orders at once.
#include "store/PrzelewDane.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

class TDataModuleFak;
namespace platform { class Dataset; }

// What the editor's controls hold when the orders are built.
struct _PolaEdytora {
    // Recipient.
    QString odbiorcaSkrot, odbiorca, odbiorcaCd, odbiorcaKonto;
    // Payer page ("Wybrany zleceniodawca").
    QString zlecKonto, zlecSkrot, zlec, adresat;
    // Payment.
    QString tytul1, tytul2;
    double kwota = 0;
    QString waluta, oplata;
    bool pokazDate = false;
    bool skrocony = false;
    bool gotowkowa = false;
    bool pokazAdres = true;
    // Series: orders per series, months between due dates, the first due date;
    // the due date of an edited order.
    int liczbaDrukow = 1;
    int coIleMiesiecy = 1;
    QDate pierwszyTermin;
    QDate terminEdycji;
    // Group page.
    QString grupa;
    bool pobierzZDanych = false;
    bool zamienStrony = false;
};

// The columns of one contractor that the group build reads.
struct _KontrahentGrupy {
    QString KONTRAHENTS, KONTRAHENT, ADRES1, ADRES2, RACHUNEK, ADRESAT, DOM_TYT1, DOM_TYT2;
    double DOM_KWOTA = 0;
};

// The dates the editor's calendars accept; a series must end inside them.
QDate PierwszyDzienKalendarza();
QDate OstatniDzienKalendarza();

// "{NR}", "{ILOSC}" and "{TERMIN}" (as dd-MM-yyyy) replaced at every occurrence, in that order.
QString ZamienZnaczniki(QString tekst, int nr, int ilosc, const QDate &termin);
// The whole number a text starts with (after blanks, with a sign); 0 when it starts with none.
int LiczbaNaPoczatku(const QString &tekst);
// Months between due dates as typed: the leading number, kept within 1..100.
int CzestotliwoscZTekstu(const QString &tekst);
// Orders per series as typed: below 1 counts as 1.
int LiczbaDrukowZTekstu(const QString &tekst, bool *poprawna = nullptr);

// The group names of the "Nazwa grupy" text: split at ';' (else at ',', else
// only at line breaks); blanks also separate, a quoted name runs to its closing quote.
QStringList NazwyGrup(const QString &tekst);
// The contractors of the named groups (every contractor for an empty text).
QString ZapytanieGrupy(const QString &tekst);
// Reads the contractors of an open selection, in its order.
std::vector<_KontrahentGrupy> KontrahenciZZapytania(platform::Dataset &zapytanie);

// CR LF between lines, as the stored texts keep them.
QString TekstZCrLf(const QString &tekst);

// A series of n orders from the editor's values; `dane` gives the fields the
// editor does not show. An edited order (nowy false) is one order due on its own date.
std::vector<_PrzelewDane> ZbudujSerie(_PrzelewDane dane, const _PolaEdytora &pola, bool nowy);
// One series for every contractor, the contractor paying (or receiving when the sides are swapped).
std::vector<_PrzelewDane> ZbudujDlaGrupy(_PrzelewDane dane, const _PolaEdytora &pola,
                                         const std::vector<_KontrahentGrupy> &kontrahenci);

// Checks made before anything is built: the series must end inside the calendar.
// "" when the values are fine, else the message for the user.
QString SprawdzSerie(const _PolaEdytora &pola, bool nowy);
// Checks of one built order: accounts of 26 digits, an amount the form can
// print, a fee that fits its boxes, texts that fit their columns. "" when it
// is fine. `wczytany`, the stored order an edit started from: its fee, left
// as it was, is taken as it stands.
QString SprawdzPrzelew(const _PrzelewDane &przelew, const _PrzelewDane *wczytany = nullptr);
// Whether an account as typed or stored is empty or 26 digits (platform::accountDigits:
// blanks and the "PL" prefix allowed).
bool KontoPoprawne(const QString &konto);

// Stores every order (new ones get their keys) in one transaction: all or
// none. On failure the keys are put back to -1, `blad` gets the reason and
// the result is false.
bool ZapiszPrzelewy(TDataModuleFak &dane, std::vector<_PrzelewDane> &przelewy, QString *blad);

// A text of an order that will not print whole on its form, for the notice
// the editors give before an order is stored or printed.
struct _TekstZaDlugi {
    int pole = 0;             // the editor's field (its own numbering)
    QString podpis;           // the caption the user sees beside it
    int miesci = 0;           // characters that print
    int dlugosc = 0;          // characters of the text
    bool kodKreskowy = false; // a title ticked "Barcode" whose bars do not fit: it prints as text
    bool naOdcinku = false;   // on the short format's receipt stub, which shows a block's first lines only
};

// The transfer editor's fields, in the order of the window.
enum PolePrzelewu { PoleNazwaOdbiorcy, PoleNazwaOdbiorcyCd, PoleZleceniodawca, PoleTytul, PoleTytulCd, PoleOpis };

// Every text of the order's form that will not print whole, and every title
// ticked as a barcode that will print as text instead.
std::vector<_TekstZaDlugi> TekstyZaDlugie(const _PrzelewDane &d);
// The notice naming them; `przed` goes before each line (whose order it is).
QString OpisTekstowZaDlugich(const std::vector<_TekstZaDlugi> &teksty, const QStringList &przed = {});
// Asks whether to go back and shorten them (the default) or go on; true to go on.
bool KontynuowacMimoZaDlugich(const std::vector<_TekstZaDlugi> &teksty, const QStringList &przed = {});
