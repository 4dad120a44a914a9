#pragma once
// One payment order in memory: the columns of a przelewy row that describe
// the order plus two print flags that are never stored. A plain value record.
#include <QString>

struct _PrzelewDane {
    _PrzelewDane();

    QString odbiorca_konto;
    int idp = -1;
    int id_dotyczy = -1;
    double data_wystawienia = 0;
    double termin_platnosci_data = 0;
    int typ_dok = 1;
    int zus_typ_rachunku = 1;
    QString zus_nip;
    QString identyfikator_typ;
    QString identyfikator_numer;
    QString zus_typ_wplaty;
    QString zus_numer;
    QString zus_deklaracja;
    QString decyzja;
    QString us_okres;
    QString us_formularz;
    QString obiorca_skrot;
    QString odbiorca;
    QString odbiorca_cd;
    QString zlec_konto;
    QString zleceniodawca_skrot;
    QString zlec;
    QString zlec_cd;
    QString bnk_tytulem;
    QString bnk_tytulem_cd;
    QString bnk_tytulem_opis;
    double kwota = 0;
    QString oplata;
    bool PokazDateW = false;
    QString waluta;
    int skrocony = 0;
    QString uwagi;
    int zaplacono = 0;
    double data_wplaty = 0;
    QString adresat;
    bool PokazAdresWysylki = false;
    int wplata = 1;

    QString SymbolWaluty(const QString &kod) const;
    // Throws std::out_of_range when the whole part does not fit 32 bits.
    QString KwotaSlownie() const;
    // With `cyfry` the account's digits (platform::accountDigits: no blanks, no
    // "PL"), as the boxes of a form take them; without it the text as stored.
    QString KontoOdbiorcy(bool cyfry) const;
    QString KontoZleceniodawcy(bool cyfry) const;
    void UstawKontoOdbiorcy(const QString &konto) { odbiorca_konto = konto; }
    void UstawKontoZleceniodawcy(const QString &konto) { zlec_konto = konto; }
    QString KontoOdbiorcyNRB() const;
    QString NipBezKresek() const;
    // The payer's name and address as lines (LF): `zlec`, then `zlec_cd` as one
    // more line when it is set (older orders keep the address there).
    QString LiniePlatnika() const;
};

// An account grouped for reading (2 + 6x4 digits) when the text has exactly 26
// characters; anything else comes back unchanged.
QString FormatujNRB(const QString &konto);

// A fee amount as the order holds it once read back from the store: its
// shortest text that keeps the amount to the grosz and fits the form's four
// fee boxes where one does (12, 12,5, 2,50, 0). Beyond a million it keeps 8
// significant digits, as the column's readers always did.
QString TekstOplaty(double kwota);
// The fee as the four fee boxes print it: an amount in the form of
// TekstOplaty ("10,00" prints as 10), any other text as it stands; blanks
// around it left out.
QString OplataNaDruku(const QString &oplata);

// The fee as typed in an editor or in the program settings; both check it the same way.
// Whether a fee as typed is empty or an amount of 0 or more (it is stored as a number).
bool OplataPoprawna(const QString &oplata);
// Whether a fee as typed fits the form's four fee boxes as it will be stored
// and printed: an amount to the grosz whose OplataNaDruku has at most four
// characters ("12,00" fits: it is 12).
bool OplataMiesciSieNaDruku(const QString &oplata);
// "" when the fee is fine, else the message for the user, beginning with the
// field's name and the fee: no amount, or too long for the four boxes.
QString OstrzezenieOplaty(const QString &nazwaPola, const QString &oplata);
