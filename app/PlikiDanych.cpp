#include "app/PlikiDanych.h"

#include "app/Konfiguracja.h"
#include "dialogs/Logowanie.h"
#include "dialogs/TMD5.h"
#include "dialogs/ZmianaHasla.h"
#include "platform/Widgets.h"
#include "platform/BusyCursor.h"
#include "platform/Clock.h"
#include "platform/Messages.h"
#include "platform/SafeFile.h"
#include "platform/Text.h"
#include "store/BazaDanych.h"
#include "store/Faktura.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

QString Nazwa(const QString &plik) { return QStringLiteral("[") + QDir::toNativeSeparators(plik) + QStringLiteral("]"); }

QString BladSystemu() { return QString::fromLocal8Bit(std::strerror(errno)); }

// An empty password stands for the program's own database password.
QString KluczZHasla(const QString &haslo) { return haslo.isEmpty() ? DomyslneHasloBazy() : HasloZTekstu(haslo); }

// A rename is only durable once the folder that holds the name is on disk.
void ZapiszKatalog(const QString &katalog)
{
    const int fd = ::open(QFile::encodeName(katalog).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

QString FolderZUkosnikiem(const QString &plik) { return QFileInfo(plik).absolutePath() + QLatin1Char('/'); }

// One file under two names: a link, another spelling of the path, or a hard link.
bool TenSamPlik(const QString &a, const QString &b)
{
    struct stat sa, sb;
    return !a.isEmpty() && !b.isEmpty() && ::stat(QFile::encodeName(a).constData(), &sa) == 0
           && ::stat(QFile::encodeName(b).constData(), &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

} // namespace

StanPlikuDanych SprawdzPlikDanych(const QString &plik, const QString &klucz, bool calyPlik)
{
    const QFileInfo fi(plik);
    if (!fi.exists() || !fi.isFile())
        return StanPlikuDanych::Brak;
    QFile f(plik);
    if (!f.open(QIODevice::ReadOnly))
        return StanPlikuDanych::NieJestPlikiemDanych;
    const QByteArray poczatek = f.read(16);
    f.close();
    // Plain SQLite, or not made of whole encrypted pages: not ours.
    if (poczatek.startsWith(QByteArrayLiteral("SQLite format 3")) || fi.size() == 0 || fi.size() % 1024 != 0)
        return StanPlikuDanych::NieJestPlikiemDanych;

    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(plik).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(db);
        return StanPlikuDanych::NieJestPlikiemDanych;
    }
    auto jedenWynik = [db](const char *sql, int *rc) -> QByteArray {
        sqlite3_stmt *st = nullptr;
        QByteArray wynik;
        *rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
        if (*rc == SQLITE_OK) {
            *rc = sqlite3_step(st);
            if (*rc == SQLITE_ROW) {
                *rc = SQLITE_OK;
                wynik = QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
            } else if (*rc == SQLITE_DONE) {
                *rc = SQLITE_OK;
            }
        }
        sqlite3_finalize(st);
        return wynik;
    };
    int rc = SQLITE_OK;
    // Without the cipher the key would be ignored: never trust such a library.
    if (jedenWynik("PRAGMA cipher_version", &rc).isEmpty() || rc != SQLITE_OK) {
        sqlite3_close_v2(db);
        return StanPlikuDanych::NieJestPlikiemDanych;
    }
    const QByteArray k = klucz.toUtf8();
    sqlite3_key(db, k.constData(), int(k.size()));
    const QByteArray tabele =
        jedenWynik("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND lower(name) = 'ustawienia'", &rc);
    if (rc != SQLITE_OK || tabele.toInt() < 1) {
        sqlite3_close_v2(db);
        return rc == SQLITE_NOTADB ? StanPlikuDanych::ZleHaslo : StanPlikuDanych::NieJestPlikiemDanych;
    }
    if (calyPlik) {
        // The file's first pages open with the key: a failure from here on is
        // damage further in (a page whose check sum fails, a broken tree).
        sqlite3_stmt *st = nullptr;
        bool cale = sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK;
        int wierszy = 0;
        while (cale && (rc = sqlite3_step(st)) == SQLITE_ROW) {
            const auto *tekst = reinterpret_cast<const char *>(sqlite3_column_text(st, 0));
            cale = ++wierszy == 1 && tekst && std::strcmp(tekst, "ok") == 0;
        }
        cale = cale && rc == SQLITE_DONE && wierszy == 1;
        sqlite3_finalize(st);
        if (!cale) {
            sqlite3_close_v2(db);
            return StanPlikuDanych::Uszkodzony;
        }
    }
    sqlite3_close_v2(db);
    return StanPlikuDanych::Dobry;
}

bool KopiujPlikBezpiecznie(const QString &zrodlo, const QString &cel, bool nadpisz, QString *blad,
                           const std::function<bool(const QString &kopia)> &sprawdz)
{
    auto porazka = [blad](const QString &tekst) {
        if (blad)
            *blad = tekst;
        return false;
    };
    QFile wejscie(zrodlo);
    if (!wejscie.open(QIODevice::ReadOnly))
        return porazka(QStringLiteral("Nie można odczytać pliku ") + Nazwa(zrodlo) + QStringLiteral(": ")
                       + wejscie.errorString());
    const QFileInfo celInfo(cel);
    const QString katalog = celInfo.absolutePath();
    if (!nadpisz && celInfo.exists())
        return porazka(QStringLiteral("Plik ") + Nazwa(cel) + QStringLiteral(" już istnieje."));
    // The rename needs only the folder to be writable: a file the user made
    // read-only is refused here, not replaced.
    if (!platform::mayWriteOver(cel))
        return porazka(QStringLiteral("Nie można zapisać pliku ") + Nazwa(cel)
                       + QStringLiteral(": plik jest tylko do odczytu."));

    QTemporaryFile kopia(katalog + QStringLiteral("/.") + celInfo.fileName() + QStringLiteral(".XXXXXX"));
    kopia.setAutoRemove(true);
    if (!kopia.open())
        return porazka(QStringLiteral("Nie można zapisać pliku w folderze ") + Nazwa(katalog) + QStringLiteral(": ")
                       + kopia.errorString());
    // A file replaced keeps its mode; a new one stays the owner's alone.
    struct stat dotychczasowy;
    if (::stat(QFile::encodeName(cel).constData(), &dotychczasowy) == 0
        && ::fchmod(kopia.handle(), dotychczasowy.st_mode & 07777) != 0)
        return porazka(QStringLiteral("Nie można zapisać pliku w folderze ") + Nazwa(katalog) + QStringLiteral(": ")
                       + BladSystemu());
    QByteArray bufor;
    for (;;) {
        bufor = wejscie.read(1 << 20);
        if (bufor.isEmpty())
            break;
        if (kopia.write(bufor) != bufor.size())
            return porazka(QStringLiteral("Nie można zapisać kopii w folderze ") + Nazwa(katalog) + QStringLiteral(": ")
                           + kopia.errorString());
    }
    if (wejscie.error() != QFileDevice::NoError)
        return porazka(QStringLiteral("Błąd odczytu pliku ") + Nazwa(zrodlo) + QStringLiteral(": ") + wejscie.errorString());
    // A full disk may report itself only here.
    if (!kopia.flush() || ::fsync(kopia.handle()) != 0)
        return porazka(QStringLiteral("Nie można zapisać kopii w folderze ") + Nazwa(katalog) + QStringLiteral(": ")
                       + BladSystemu());
    kopia.close();
    if (kopia.error() != QFileDevice::NoError)
        return porazka(QStringLiteral("Nie można zapisać kopii w folderze ") + Nazwa(katalog) + QStringLiteral(": ")
                       + kopia.errorString());
    if (sprawdz && !sprawdz(kopia.fileName()))
        return porazka(QStringLiteral("Kopia w folderze ") + Nazwa(katalog)
                       + QStringLiteral(" nie otwiera się jako plik z danymi programu."));

    const QByteArray tymczasowy = QFile::encodeName(kopia.fileName());
    const QByteArray docelowy = QFile::encodeName(cel);
    // link() refuses a name that exists; rename() replaces it in one step.
    int wynik = nadpisz ? ::rename(tymczasowy.constData(), docelowy.constData())
                        : ::link(tymczasowy.constData(), docelowy.constData());
    if (wynik != 0 && !nadpisz && (errno == EPERM || errno == EOPNOTSUPP || errno == ENOSYS)) {
        // A file system without hard links (a FAT memory stick): a rename onto a name still free.
        if (QFileInfo::exists(cel))
            return porazka(QStringLiteral("Plik ") + Nazwa(cel) + QStringLiteral(" już istnieje."));
        wynik = ::rename(tymczasowy.constData(), docelowy.constData());
        if (wynik == 0)
            kopia.setAutoRemove(false);
    }
    if (wynik != 0)
        return porazka(QStringLiteral("Nie można zapisać pliku ") + Nazwa(cel) + QStringLiteral(": ") + BladSystemu());
    if (nadpisz)
        kopia.setAutoRemove(false); // its name is gone: it is the file now
    ZapiszKatalog(katalog);
    return true;
}

void PolaczZBaza(platform::Connection &baza, const QString &plik)
{
    try {
        baza.open(plik, gHasloBazy);
        return;
    } catch (const platform::DatabaseError &e) {
        if (e.kind() != platform::DatabaseError::Kind::WrongKey)
            throw;
    }
    // A mistyped password is asked for again, as often as the user tries.
    for (;;) {
        const std::optional<QString> haslo = ZapytajOHaslo();
        if (!haslo)
            throw platform::DatabaseError(platform::DatabaseError::Kind::WrongKey,
                                          QStringLiteral("Plik ") + Nazwa(plik)
                                              + QStringLiteral(" nie jest plikiem danych programu albo hasło do niego "
                                                               "nie pasuje."));
        const QString klucz = KluczZHasla(*haslo);
        try {
            baza.open(plik, klucz);
            gHasloBazy = klucz;
            return;
        } catch (const platform::DatabaseError &e) {
            if (e.kind() != platform::DatabaseError::Kind::WrongKey)
                throw;
        }
        platform::showMessage(QStringLiteral("Hasło nie pasuje do pliku ") + Nazwa(plik)
                                  + QStringLiteral(" (albo plik nie jest plikiem danych programu). Wpisz hasło "
                                                   "ponownie albo zamknij okno logowania."),
                              platform::Icon::Warning);
    }
}

std::optional<QString> KluczPliku(const QString &plik)
{
    const StanPlikuDanych stan = SprawdzPlikDanych(plik, gHasloBazy);
    if (stan == StanPlikuDanych::Dobry)
        return gHasloBazy;
    if (stan != StanPlikuDanych::ZleHaslo)
        return std::nullopt;
    const std::optional<QString> haslo = ZapytajOHaslo();
    if (!haslo)
        return std::nullopt;
    const QString klucz = KluczZHasla(*haslo);
    if (SprawdzPlikDanych(plik, klucz) != StanPlikuDanych::Dobry)
        return std::nullopt;
    return klucz;
}

// ---------------------------------------------------------------------------

namespace {
WyborPliku &zainstalowanyWybor()
{
    static WyborPliku w;
    return w;
}
} // namespace

WyborPliku UstawWyborPliku(WyborPliku wybor)
{
    return std::exchange(zainstalowanyWybor(), std::move(wybor));
}

QString WybierzPlik(QWidget *rodzic, const TWyborPliku &wybor)
{
    if (zainstalowanyWybor())
        return zainstalowanyWybor()(wybor);
    platform::FileChoice w;
    // A new name may be typed in "Otworz": the file is then made.
    w.mode = wybor.tryb == TWyborPliku::Otworz             ? platform::FileChoice::Open
             : wybor.tryb == TWyborPliku::OtworzIstniejacy ? platform::FileChoice::OpenExisting
                                                           : platform::FileChoice::Save;
    w.kind = wybor.rozszerzenie;   // data files and backups each keep their own folder
    w.title = wybor.tytul;
    w.folder = wybor.katalog;
    w.fileName = wybor.nazwa;
    w.filter = wybor.filtr;
    w.suffix = wybor.rozszerzenie;
    return platform::chooseFile(rodzic, w);
}

TPoleceniaPlikow::TPoleceniaPlikow(std::function<void()> otworzBazeDanych, QWidget *okno)
    : QObject(okno), FOtworzBazeDanych(std::move(otworzBazeDanych)), FOkno(okno)
{
    PodajHasla = []() -> std::optional<std::pair<QString, QString>> {
        TFormZmianaHasla &okno = FormZmianaHasla();
        if (okno.exec() != QDialog::Accepted)
            return std::nullopt;
        return std::make_pair(okno.StareHaslo, okno.NoweHaslo);
    };
}

void TPoleceniaPlikow::Rozlacz()
{
    if (!DataModuleFak || !DataModuleFak->Baza.isOpen())
        return;
    DataModuleFak->Przelewy.close();
    DataModuleFak->Nabywcy.close();
    DataModuleFak->Baza.close();
}

void TPoleceniaPlikow::NowyPlik(bool zeStartu)
{
    TWyborPliku w;
    w.tryb = TWyborPliku::Otworz;
    w.tytul = QStringLiteral("Wskaż plik z danymi");
    w.katalog = gPlikDanych.isEmpty() ? gKatalogDokumentow : FolderZUkosnikiem(gPlikDanych);
    w.rozszerzenie = QStringLiteral("kes");
    w.filtr = QStringLiteral("Baza danych Kestrino (*.kes)");
    const QString plik = WybierzPlik(FOkno, w);
    if (plik.isEmpty()) {
        if (zeStartu)
            FOtworzBazeDanych();
        return;
    }

    if (QFileInfo::exists(plik)) {
        // Tested before it is taken: a file that is not a data file (or whose
        // password the user does not know) leaves the open one in use.
        const std::optional<QString> klucz = KluczPliku(plik);
        if (!klucz) {
            // The file in use (if any) stays open and the window stays as it was.
            const bool otwarty = DataModuleFak && DataModuleFak->Baza.isOpen();
            platform::showMessage(QStringLiteral("Plik ") + Nazwa(plik)
                                      + QStringLiteral(" nie jest plikiem danych programu albo hasło do niego nie "
                                                       "pasuje.\n")
                                      + (otwarty ? QStringLiteral("Otwarty plik z danymi ") + Nazwa(gPlikDanych)
                                                       + QStringLiteral(" pozostaje otwarty.")
                                                 : QStringLiteral("Wybierz inny plik lub utwórz nowy.")),
                                  platform::Icon::Warning);
            if (zeStartu)
                FOtworzBazeDanych();
            return;
        }
        gHasloBazy = *klucz;
        gPlikDanych = plik;
        platform::rememberFolder(w.rozszerzenie, plik);
    } else {
        QString blad;
        if (KopiujPlikBezpiecznie(gKatalogProgramu + QStringLiteral("tempdb"), plik, false, &blad)) {
            gPlikDanych = plik;
            gHasloBazy = DomyslneHasloBazy(); // every file made from the template carries it
            platform::rememberFolder(w.rozszerzenie, plik);
            platform::showMessage(QStringLiteral("Utworzono nowy plik z danymi.\n\nNazwa pliku: [") + plik
                                  + QStringLiteral("]!"));
        } else {
            platform::showMessage(QStringLiteral("Nie można utworzyć nowego pliku z danymi.\n") + blad,
                                  platform::Icon::Error);
        }
    }
    ZapiszPlikDanychWUstawieniach(gPlikUstawien, gPlikDanych); // a failure to write is not reported
    FOtworzBazeDanych();
}

void TPoleceniaPlikow::KopiaDanych()
{
    TWyborPliku w;
    w.tryb = TWyborPliku::Zapisz;
    w.tytul = QStringLiteral("Zapisz archiwum jako");
    w.katalog = gKatalogKopii;
    w.nazwa = QStringLiteral("baza_kes_") + platform::today().toString(QStringLiteral("dd-MM-yyyy"))
              + QStringLiteral(".bkes");
    w.rozszerzenie = QStringLiteral("bkes");
    w.filtr = QStringLiteral("Archiwum danych Kestrino (*.bkes)");
    const QString plik = WybierzPlik(FOkno, w);
    if (plik.isEmpty())
        return;
    // Written over the data file itself, the "copy" would be no copy at all.
    if (TenSamPlik(plik, gPlikDanych)) {
        platform::showMessage(QStringLiteral("Plik ") + Nazwa(plik)
                                  + QStringLiteral(" to otwarty plik z danymi, a nie kopia. Kopia nie została "
                                                   "utworzona; wybierz na nią inny plik."),
                              platform::Icon::Warning);
        return;
    }

    Rozlacz();
    QString blad;
    const QString klucz = gHasloBazy;
    // Every page of the copy is read back: a damaged data file gives a copy
    // with the same damage, which must never replace an older backup.
    const bool nowyPlik = !QFileInfo::exists(plik);
    StanPlikuDanych stan = StanPlikuDanych::Brak;
    std::optional<platform::BusyCursor> praca(std::in_place); // a large file takes a while to read whole
    const bool ok = KopiujPlikBezpiecznie(gPlikDanych, plik, true, &blad, [&](const QString &kopia) {
        stan = SprawdzPlikDanych(kopia, klucz, true);
        return stan == StanPlikuDanych::Dobry || (stan == StanPlikuDanych::Uszkodzony && nowyPlik);
    });
    praca.reset();
    if (ok && stan == StanPlikuDanych::Dobry)
        platform::showMessage(QStringLiteral("Kopia została utworzona!"));
    else if (ok)
        platform::showMessage(QStringLiteral("Kopia ") + Nazwa(plik) + QStringLiteral(" została zapisana, ale plik z danymi ")
                                  + Nazwa(gPlikDanych)
                                  + QStringLiteral(" jest uszkodzony i kopia zawiera te same uszkodzenia: części danych "
                                                   "nie da się z niej odczytać ani odtworzyć."),
                              platform::Icon::Error);
    else if (stan == StanPlikuDanych::Uszkodzony)
        platform::showMessage(QStringLiteral("Nie utworzono kopii danych: plik z danymi ") + Nazwa(gPlikDanych)
                                  + QStringLiteral(" jest uszkodzony, a jego kopia zastąpiłaby dotychczasowy plik ")
                                  + Nazwa(plik) + QStringLiteral(". Dotychczasowy plik pozostał bez zmian."),
                              platform::Icon::Error);
    else
        platform::showMessage(QStringLiteral("Nie można utworzyć kopii danych.\n") + blad, platform::Icon::Error);
    // A folder where the copy was refused is not offered again.
    if (ok) {
        gKatalogKopii = FolderZUkosnikiem(plik);
        platform::rememberFolder(w.rozszerzenie, plik);
    }
    FOtworzBazeDanych();
}

void TPoleceniaPlikow::OdtworzDane()
{
    TWyborPliku w;
    w.tryb = TWyborPliku::OtworzIstniejacy;
    w.tytul = QStringLiteral("Odtwórz bazę z archiwum");
    w.katalog = gKatalogKopii;
    w.rozszerzenie = QStringLiteral("bkes");
    w.filtr = QStringLiteral("Archiwum danych Kestrino (*.bkes);;Wszystkie pliki (*)");
    const QString plik = WybierzPlik(FOkno, w);
    if (plik.isEmpty())
        return;

    // An archive that does not open would replace good data with nothing usable.
    const std::optional<QString> klucz = KluczPliku(plik);
    if (!klucz) {
        platform::showMessage(QStringLiteral("Plik ") + Nazwa(plik)
                                  + QStringLiteral(" nie jest kopią danych programu albo hasło do niego nie pasuje.\n"
                                                   "Dane nie zostały odtworzone."),
                              platform::Icon::Warning);
        return;
    }
    // Every page is read and its check sum verified before anything is
    // replaced: a backup damaged past its first pages would take the place
    // of good data.
    std::optional<platform::BusyCursor> praca(std::in_place); // a large file takes a while to read whole
    if (SprawdzPlikDanych(plik, *klucz, true) != StanPlikuDanych::Dobry) {
        praca.reset();
        platform::showMessage(QStringLiteral("Plik ") + Nazwa(plik)
                                  + QStringLiteral(" jest uszkodzony: części jego zawartości nie da się odczytać.\n"
                                                   "Dane nie zostały odtworzone; plik z danymi pozostał bez zmian."),
                              platform::Icon::Error);
        return;
    }
    gKatalogKopii = FolderZUkosnikiem(plik);
    platform::rememberFolder(w.rozszerzenie, plik);
    if (gPlikDanych.isEmpty()) {
        praca.reset();
        platform::showMessage(QStringLiteral("Brak pliku z danymi. Utwórz nowy plik!"), platform::Icon::Warning);
        return;
    }

    Rozlacz();
    QString blad;
    const QString kluczKopii = *klucz;
    // The copy that is to become the data file is read whole again: the
    // backup may have changed since it was checked.
    const bool ok = KopiujPlikBezpiecznie(plik, gPlikDanych, true, &blad, [&kluczKopii](const QString &kopia) {
        return SprawdzPlikDanych(kopia, kluczKopii, true) == StanPlikuDanych::Dobry;
    });
    praca.reset();
    if (ok) {
        gHasloBazy = *klucz;
        platform::showMessage(QStringLiteral("Dane zostały odtworzone z archiwum!"));
    } else {
        platform::showMessage(QStringLiteral("Nie można odtworzyć danych z archiwum; dotychczasowe dane "
                                             "pozostały bez zmian.\n")
                                  + blad,
                              platform::Icon::Error);
    }
    FOtworzBazeDanych();
}

void TPoleceniaPlikow::ZmienHaslo()
{
    const auto hasla = PodajHasla();
    if (!hasla)
        return;
    Rozlacz();
    const QString stary = KluczZHasla(hasla->first);
    platform::Connection &baza = DataModuleFak->Baza;
    try {
        baza.open(gPlikDanych, stary);
    } catch (const std::exception &) {
        platform::showMessage(QStringLiteral("Błędne hasło do bazy danych!"), platform::Icon::Warning);
        Rozlacz();
        FOtworzBazeDanych();
        return;
    }
    const QString nowy = HasloZTekstu(hasla->second);
    if (DataModuleFak->WykonajSQL(QStringLiteral("ALTER DATABASE PASSWORD ") + nowy + QLatin1Char(' ') + stary, false)) {
        // The reopening below and every later one in this run use the new key;
        // after a restart the login dialog asks for the password.
        gHasloBazy = nowy;
        gHasloDomyslne = false;
        platform::showMessage(QStringLiteral("Hasło zostało zmienione!"));
    } else {
        platform::showMessage(QStringLiteral("Nie można zmienić hasła!"), platform::Icon::Error);
    }
    Rozlacz();
    FOtworzBazeDanych();
}
