#pragma once
// The settings file "kestrino.ini": which key fills which program-wide value,
// the defaults of missing keys, and the stored column layout of the register
// grid with the upgrades of layouts written by earlier versions.
#include <QList>
#include <QString>
#include <optional>

// Column states of the register grid as the settings file stores them:
// "count#widths#order#visibility".
struct _UkladSiatki {
    int liczba = 0;
    QList<int> szerokosci;  // per column, in column order
    QList<int> kolejnosc;   // column index standing at each position
    QList<bool> widoczne;   // per column
};

// Reads a layout text strictly: four fields, the count equal to `liczbaKolumn`,
// that many non-negative widths, a permutation of 0..count-1 and "0"/"1" flags,
// and at least one column besides the fixed first one shown wide enough to
// read (kNajwezszaWidocznaKolumna pixels).
// Anything else gives nullopt and the grid keeps its own layout.
constexpr int kNajwezszaWidocznaKolumna = 8;
std::optional<_UkladSiatki> CzytajUkladSiatki(const QString &tekst, int liczbaKolumn);
QString TekstUkladuSiatki(const _UkladSiatki &uklad);

// Layouts of earlier versions: 15 -> 17 and 17 -> 18 columns; "" when the
// input cannot be upgraded.
QString KonwertujUstawieniaSiatki15na17(const QString &tekst);
QString KonwertujUstawieniaSiatki17na18(const QString &tekst);

// A value the settings file held that could not be used, and the one the
// program took instead.
struct _ZastapioneUstawienie {
    QString sekcja, klucz;
    QString bylo, jest;
};

// The one word to the user at start-up on the values replaced.
QString UwagaOZastapionychUstawieniach(const QString &plik, const QList<_ZastapioneUstawienie> &zastapione);

// Reads the settings file into the program-wide values (missing or unreadable
// keys take their defaults) and returns the grid layout text to apply, already
// upgraded from an older layout when needed ("" when there is none, or when
// the stored one cannot be used). Label and advert values that cannot stand
// (no whole number, off the sheet, no size) and an unusable grid layout take
// their defaults and are listed in `zastapione`.
QString WczytajKonfiguracje(const QString &plik, QList<_ZastapioneUstawienie> *zastapione = nullptr);

// The exit write: [Ustawienia], [Poczta] and the grid layout. Keys written at
// once elsewhere (DataFile, Sprawdz) and unknown lines stay as they are. False
// when the file could not be written, with the reason in `powod`; a file that
// exists but could not be read is left alone.
bool ZapiszKonfiguracje(const QString &plik, const QString &ukladSiatki, QString *powod = nullptr);

// Immediate writes of one key.
bool ZapiszPlikDanychWUstawieniach(const QString &plik, const QString &plikDanych);
int CzytajSprawdz(const QString &plik);
bool ZapiszSprawdz(const QString &plik, int dzien);

// The report header keeps its line breaks as "#$#" in the file.
QString NaglowekZPliku(const QString &tekst);
QString NaglowekDoPliku(const QString &tekst);

// The settings file in use: "kestrino.ini" in the program folder when it is
// there (local settings), else the one in the per-user settings folder.
QString WybierzPlikUstawien(const QString &katalogProgramu, const QString &katalogUstawien, bool *lokalne);

// First run: the default data file in the documents folder, copied from the
// template "tempdb" in the program folder unless it is already there (an
// existing file is never overwritten). "" when there is none and the copy failed.
QString PierwszyPlikDanych(const QString &katalogProgramu, const QString &katalogDokumentow);
