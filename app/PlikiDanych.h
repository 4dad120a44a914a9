#pragma once
// The data file: making a new one from the template, choosing another, a
// backup copy and a restore from it, and a change of its password. Files are
// tested before they are taken and replaced only by a rename, so a failed or
// interrupted step leaves the data file in use whole.
#include "platform/Database.h"

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

// How a candidate file fared when opened read-only with a key.
enum class StanPlikuDanych { Dobry, Brak, NieJestPlikiemDanych, ZleHaslo, Uszkodzony };

// Opens `plik` read-only with `klucz` and looks for the program's tables,
// changing nothing. A file that is not ours and a wrong key look alike to the
// cipher; both give ZleHaslo when the file could be an encrypted one. With
// `calyPlik` the engine's integrity check then reads every page in use, each
// decrypted and its check sum verified (a page changed anywhere gives
// Uszkodzony); only the free pages, which hold no data, are not read.
StanPlikuDanych SprawdzPlikDanych(const QString &plik, const QString &klucz, bool calyPlik = false);

// Copies `zrodlo` to `cel` through a temporary file in `cel`'s folder that is
// flushed to disk and then renamed into place; `sprawdz` (when given) must
// accept the temporary copy first. Without `nadpisz` an existing `cel` is never
// replaced. On failure `cel` is as it was, and `blad` says why in Polish.
bool KopiujPlikBezpiecznie(const QString &zrodlo, const QString &cel, bool nadpisz, QString *blad,
                           const std::function<bool(const QString &kopia)> &sprawdz = {});

// Connects `baza` to `plik` with the key in use (gHasloBazy). When that key
// does not fit, the login dialog asks for the file's password, again after
// each password that does not fit either, until the user closes it; the key
// made from the password that opens the file is kept in gHasloBazy. Throws
// DatabaseError as Connection::open does (WrongKey, naming the password,
// when the user gave up).
void PolaczZBaza(platform::Connection &baza, const QString &plik);

// The key that opens `plik` read-only: the key in use, else the one made from
// the password the login dialog gets. nullopt when neither fits.
std::optional<QString> KluczPliku(const QString &plik);

// What a file dialog of these commands is asked to show.
struct TWyborPliku {
    enum Tryb { Otworz, OtworzIstniejacy, Zapisz };
    Tryb tryb = Otworz;
    QString tytul;
    QString katalog;
    QString nazwa;        // proposed file name
    QString rozszerzenie; // default extension, without the dot
    QString filtr;        // e.g. "Baza danych Kestrino (*.kes)"
};

// The data-file commands of the main window. Each ends, when it acts, in the
// window's reopening of the data file.
class TPoleceniaPlikow : public QObject {
    Q_OBJECT
public:
    TPoleceniaPlikow(std::function<void()> otworzBazeDanych, QWidget *okno);

    // The password-change dialog: previous and new password, or nullopt when closed.
    std::function<std::optional<std::pair<QString, QString>>()> PodajHasla;

public slots:
    // "  Nowy plik  " and "  Otwórz  "; `zeStartu` when the start-up found no data file.
    void NowyPlik(bool zeStartu = false);
    void KopiaDanych();
    void OdtworzDane();
    void ZmienHaslo();

private:
    void Rozlacz();
    std::function<void()> FOtworzBazeDanych;
    QWidget *FOkno;
};

// The file dialog of these commands: the chosen path, or "" when cancelled.
// Tests install their own chooser; an empty one restores the dialog.
using WyborPliku = std::function<QString(const TWyborPliku &)>;
WyborPliku UstawWyborPliku(WyborPliku wybor);
QString WybierzPlik(QWidget *rodzic, const TWyborPliku &wybor);
