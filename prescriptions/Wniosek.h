#pragma once
// The prescription-pad file and the numbers printed on the prescriptions: the
// file's content (`_Wniosek` with its pads), reading it, the check digit, the
// number of every prescription of a pad and the doctor's practice-right
// number as printed. Plain functions, so that they work without a window.
#include "printing/PrzelewBlankiet.h"

#include <QByteArray>
#include <QString>
#include <vector>

// One prescription pad; the field names are the file's attribute names.
struct _Bloczek {
    int lp_bloczka = 0;          // pad number from the file (carried only)
    QString nr_recepty_od;       // number of the pad's first prescription
    QString nr_recepty_do;       // number of its last one (carried only)
    int liczba_recept = 0;       // prescriptions in the pad
};

// The content of one pad file.
struct _Wniosek {
    int id = 0;
    QString nr_umowy;
    QString kod;
    QString pesel;
    QString nazwisko;
    QString imiona;
    std::vector<_Bloczek> bloczki;   // in file order

    int LiczbaRecept() const;
    int LiczbaBloczkow() const { return int(bloczki.size()); }
    // A copy of pad i (0 <= i < LiczbaBloczkow()); an empty pad outside.
    _Bloczek PobierzBloczek(int i) const;
};

// More prescriptions than this in one pad, or in one file, is not a pad file
// but a mistake: such a file is refused before anything is printed.
constexpr int MaksReceptWBloczku = 10000;
constexpr int MaksReceptWPliku = 100000;

// Reads a pad file. On failure returns false, leaves `wniosek` as it was and
// puts the reason, in Polish, into `blad`. A file read successfully replaces
// the whole of `wniosek`: a value the file does not give is empty.
bool WczytajWniosek(const QString &plik, _Wniosek &wniosek, QString *blad = nullptr);
// The same on the file's bytes.
bool CzytajWniosek(const QByteArray &zawartosc, _Wniosek &wniosek, QString *blad = nullptr);

// Check digit of a number: the digits weighted 1, 3, 7, 9, 1, 3, ... (any other
// character counts 0), the sum modulo 10. "301234567" gives "9".
QString CyfraKontrolna(const QString &tekst);

// The shortest first number a prescription number can be built from:
// 12 characters of prefix, 6 of sequence, 1 suffix.
constexpr int MinDlugoscNumeru = 19;

// Number of prescription k (from 0) of a pad whose first number is `od`:
// prefix (characters 1-12), the sequence (13-18) plus k padded to six digits,
// the suffix (19), and the check digit of those.
QString NumerRecepty(const QString &od, int k);

// The doctor's practice-right number as printed: a 7-character number gets
// "30" in front and the check digit behind; any other is used as it is.
QString NumerPrawaWykonywaniaZawodu(const QString &numer);

// What every prescription of a job carries besides its number.
struct _DaneWspolneRecept {
    QString umowa;                  // provider's contract number
    QString nazwa1, nazwa2, nazwa3; // provider's name lines
    QString numerLekarza;           // as printed; empty when the doctor's data is not printed
};

// One prescription per number of every ticked pad (`zaznaczone[i]` for pad i),
// pads in file order, numbers in order within a pad.
std::vector<_DaneRecepty> ZbudujRecepty(const _Wniosek &wniosek, const std::vector<bool> &zaznaczone,
                                        const _DaneWspolneRecept &wspolne);
