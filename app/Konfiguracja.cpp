/*
 * Maps the keys of kestrino.ini's [Ustawienia], [Poczta], [BazaDanych], [Aktualizacja] and
 * [GRID_Przelewy] sections to the program-wide g-values through platform::IniFile, and checks what
 * it reads. WczytajKonfiguracje fills the globals and returns the grid layout text. On the way it
 * upgrades a 15- or 17-column layout through Konwertuj and tests the result with
 * CzytajUkladSiatki. Every value it cannot use is collected as a _ZastapioneUstawienie for
 * UwagaOZastapionychUstawieniach. ZapiszKonfiguracje writes the same globals back, while the data
 * file and the check day are written at once by their own small functions.
 */
#include "app/Konfiguracja.h"

#include "platform/IniFile.h"
#include "store/BazaDanych.h"
#include "store/Faktura.h"
#include "store/PolozenieNadruku.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include <unistd.h>

namespace {

// The section names are shared by the read and the exit write, so both address the same keys.
const QString kUstawienia = QStringLiteral("Ustawienia");
const QString kPoczta = QStringLiteral("Poczta");
const QString kGrid = QStringLiteral("GRID_Przelewy");
// The register grid's columns in the layouts of this version ("SETTINGS_18").
constexpr int kKolumnySiatki = 18;

// Wraps TDataModuleFak::PodzielTekst so that the list of fields can be returned by value.
QStringList Podziel(const QString &tekst, QChar separator)
{
    QStringList pola;
    TDataModuleFak::PodzielTekst(tekst, separator, pola);
    return pola;
}

// Upgrades a stored layout by inserting the widths of new columns. The text must have four '#'
// fields and exactly staraLiczba widths, else "" is returned. The insertions are made in list
// order. The order and visibility fields get their extra entries appended, and the count is
// rebuilt from the widths, so the old count field is never read. For example, 17 widths with {13,
// "80"} give 18 widths, ",17" added to the order, ",1" added to the visibility and a leading "18".
QString Konwertuj(const QString &tekst, int staraLiczba, const QList<QPair<int, QString>> &wstawienia,
                  const QString &dopiskiKolejnosci, const QString &dopiskiWidocznosci)
{
    if (tekst.isEmpty())
        return QString();
    const QStringList pola = Podziel(tekst, QLatin1Char('#'));
    if (pola.size() != 4)
        return QString();
    QStringList szerokosci = Podziel(pola.at(1), QLatin1Char(','));
    if (szerokosci.size() != staraLiczba)
        return QString();
    for (const auto &w : wstawienia)
        szerokosci.insert(w.first, w.second);
    return QString::number(szerokosci.size()) + QLatin1Char('#') + szerokosci.join(QLatin1Char(','))
           + QLatin1Char('#') + pola.at(2) + dopiskiKolejnosci + QLatin1Char('#') + pola.at(3)
           + dopiskiWidocznosci;
}

// Accepts only text whose first character is a digit. So "-3", "+3" and " 3" fail even where toInt
// parses them, which keeps widths and order indices non-negative.
bool CzytajLiczbe(const QString &t, int *v)
{
    bool ok = false;
    *v = t.toInt(&ok, 10);
    return ok && !t.isEmpty() && (t.at(0).isDigit());
}

} // namespace

// Every check runs in a single pass over the columns, and the first failure returns nullopt, so a
// layout that was only partly read is never returned.
std::optional<_UkladSiatki> CzytajUkladSiatki(const QString &tekst, int liczbaKolumn)
{
    if (!tekst.contains(QLatin1Char('#')))
        return std::nullopt;
    const QStringList pola = Podziel(tekst, QLatin1Char('#'));
    if (pola.size() != 4)
        return std::nullopt;
    _UkladSiatki u;
    if (!CzytajLiczbe(pola.at(0), &u.liczba) || u.liczba != liczbaKolumn)
        return std::nullopt;
    const QStringList sz = pola.at(1).split(QLatin1Char(','));
    const QStringList ko = pola.at(2).split(QLatin1Char(','));
    const QStringList wi = pola.at(3).split(QLatin1Char(','));
    if (sz.size() != u.liczba || ko.size() != u.liczba || wi.size() != u.liczba)
        return std::nullopt;
    // Marks the order indices already seen. With exactly liczba entries, each below liczba and
    // none repeated, the order field must be a permutation: 0,2,1 passes, while 0,1,1 fails on the
    // second 1.
    QList<bool> uzyte(u.liczba, false);
    for (int i = 0; i < u.liczba; ++i) {
        int w = 0, k = 0;
        // A width above 10000 pixels counts as damage, as does a width that is not a plain number.
        if (!CzytajLiczbe(sz.at(i), &w) || w > 10000)
            return std::nullopt;
        if (!CzytajLiczbe(ko.at(i), &k) || k >= u.liczba || uzyte[k])
            return std::nullopt;
        uzyte[k] = true;
        if (wi.at(i) != QLatin1String("0") && wi.at(i) != QLatin1String("1"))
            return std::nullopt;
        u.szerokosci.append(w);
        u.kolejnosc.append(k);
        u.widoczne.append(wi.at(i) == QLatin1String("1"));
    }
    // A layout that leaves no column to see (the fixed first one holds nothing)
    // would show a grid without a header, where the column chooser cannot be
    // reached: it is damaged. So is one whose columns are all a few pixels
    // wide: the cell's margins leave no room for a character, and the header
    // is a sliver the user cannot find.
    bool jestKolumna = false;
    // Starts at 1 because column 0 is the fixed marker column. A layout with every other column
    // hidden, or shown but only 5 pixels wide, is refused.
    for (int i = 1; i < u.liczba; ++i)
        jestKolumna = jestKolumna || (u.widoczne.at(i) && u.szerokosci.at(i) >= kNajwezszaWidocznaKolumna);
    if (!jestKolumna)
        return std::nullopt;
    return u;
}

// The inverse of CzytajUkladSiatki: it writes the count, widths, order and flags in the same
// four-field form, without checking that the list lengths match liczba.
QString TekstUkladuSiatki(const _UkladSiatki &u)
{
    QStringList sz, ko, wi;
    for (int w : u.szerokosci)
        sz << QString::number(w);
    for (int k : u.kolejnosc)
        ko << QString::number(k);
    for (bool b : u.widoczne)
        wi << (b ? QStringLiteral("1") : QStringLiteral("0"));
    return QString::number(u.liczba) + QLatin1Char('#') + sz.join(QLatin1Char(',')) + QLatin1Char('#')
           + ko.join(QLatin1Char(',')) + QLatin1Char('#') + wi.join(QLatin1Char(','));
}

QString KonwertujUstawieniaSiatki15na17(const QString &tekst)
{
    // Index 9 first, then 6, so the second insertion does not shift the first.
    return Konwertuj(tekst, 15, {{9, QStringLiteral("100")}, {6, QStringLiteral("100")}},
                     QStringLiteral(",15,16"), QStringLiteral(",1,1"));
}

// The 17-column layout gains one column of width 80 at index 13, placed last in the order and
// shown.
QString KonwertujUstawieniaSiatki17na18(const QString &tekst)
{
    return Konwertuj(tekst, 17, {{13, QStringLiteral("80")}}, QStringLiteral(",17"), QStringLiteral(",1"));
}

// Turns each stored "#$#" back into CR LF, so "Firma#$#Adres" becomes two lines.
QString NaglowekZPliku(const QString &tekst)
{
    QString t = tekst;
    return t.replace(QLatin1String("#$#"), QLatin1String("\r\n"));
}

QString NaglowekDoPliku(const QString &tekst)
{
    // A lone CR or LF (text edits give LF) is a line break too: written raw it
    // would split the key's line in two.
    QString t = tekst;
    // CR LF is replaced first so that a Windows line break becomes a single marker. Replacing LF
    // and CR first would turn it into "#$##$#".
    t.replace(QLatin1String("\r\n"), QLatin1String("#$#"));
    t.replace(QLatin1Char('\n'), QLatin1String("#$#"));
    t.replace(QLatin1Char('\r'), QLatin1String("#$#"));
    return t;
}

// Builds one line per replaced value in the form "[section] key: was → now", framed by the file
// name and a note that the corrected values are saved at exit.
QString UwagaOZastapionychUstawieniach(const QString &plik, const QList<_ZastapioneUstawienie> &zastapione)
{
    QStringList linie;
    for (const _ZastapioneUstawienie &z : zastapione)
        linie << QStringLiteral("[%1] %2: %3 → %4").arg(z.sekcja, z.klucz, z.bylo, z.jest);
    return QStringLiteral("Plik ustawień [") + plik
           + QStringLiteral("] zawiera wartości, których program nie może użyć, i w ich miejsce przyjął domyślne:\n")
           + linie.join(QLatin1Char('\n'))
           + QStringLiteral("\nPoprawione wartości zostaną zapisane przy zamykaniu programu.");
}

QString WczytajKonfiguracje(const QString &plik, QList<_ZastapioneUstawienie> *zastapione)
{
    QList<_ZastapioneUstawienie> lista;
    const platform::IniFile ini(plik);

    gPlikDanych = ini.readStringAsWritten(QStringLiteral("BazaDanych"), QStringLiteral("DataFile"), QString());

    // The newest layout stored is the one in use; an older one is upgraded.
    QString kluczSiatki = QStringLiteral("SETTINGS_18");
    // Tries SETTINGS_18, then SETTINGS_17, then the 15-column SETTINGS. kluczSiatki ends as the
    // last key tried, which is the key named if the layout is refused.
    QString zapisany = ini.readString(kGrid, kluczSiatki, QString());
    QString s18 = zapisany;
    if (s18.isEmpty()) {
        kluczSiatki = QStringLiteral("SETTINGS_17");
        zapisany = ini.readString(kGrid, kluczSiatki, QString());
        if (zapisany.isEmpty()) {
            kluczSiatki = QStringLiteral("SETTINGS");
            zapisany = ini.readString(kGrid, kluczSiatki, QString());
            // The oldest layout is upgraded in two steps. A failure in the first step gives "",
            // and the second step passes that on as "".
            s18 = KonwertujUstawieniaSiatki17na18(KonwertujUstawieniaSiatki15na17(zapisany));
        } else {
            s18 = KonwertujUstawieniaSiatki17na18(zapisany);
        }
    }
    // Only stored text is judged, so a file with no layout reports nothing and returns "". Text
    // that fails to upgrade or to read is reported under its key with its raw value, and s18 is
    // emptied so the grid keeps its own layout.
    if (!zapisany.isEmpty() && !CzytajUkladSiatki(s18, kKolumnySiatki)) {
        lista.append({kGrid, kluczSiatki, zapisany, QStringLiteral("układ domyślny kolumn listy")});
        s18.clear();
    }

    // An unusable layout does not end the reading here: every other value still
    // gets its stored value or its default, so the exit write cannot replace
    // the user's settings with empty ones.
    gNowaWersjaCheck = ini.readBool(kUstawienia, QStringLiteral("NowaWersjaCheck"), true);
    gZaznaczWlasciwe = ini.readBool(kUstawienia, QStringLiteral("ZaznaczWlasciwe"), false);
    gKwotaOplaty = ini.readString(kUstawienia, QStringLiteral("gKwotaOplaty"), QString());
    gRaportNaglowek = NaglowekZPliku(ini.readString(kUstawienia, QStringLiteral("RaportNaglowek"), QString()));
    gTytulWplatyDomyslny = ini.readString(kUstawienia, QStringLiteral("gTytulWplatyDomyslny"),
                                          QStringLiteral("Płatność nr {NR} z {ILOSC}. Termin: {TERMIN}"));
    gTytul1JakoBarCode = ini.readBool(kUstawienia, QStringLiteral("Tytul1JakoBarCode"), true);
    gTytul2JakoBarCode = ini.readBool(kUstawienia, QStringLiteral("Tytul2JakoBarCode"), false);
    gWPSkrocony3Potwierdzenia = ini.readBool(kUstawienia, QStringLiteral("gWPSkrocony3Potwierdzenia"), false);
    gWP4Potwierdzenia = ini.readBool(kUstawienia, QStringLiteral("gWP4Potwierdzenia"), false);
    gWP4PolA4 = ini.readBool(kUstawienia, QStringLiteral("gWP4PolA4"), true);

    gSMTPSerwer = ini.readString(kPoczta, QStringLiteral("SMTPSerwer"), QString());
    gSMTPUser = ini.readStringAsWritten(kPoczta, QStringLiteral("SMTPUser"), QString());
    gSMTPPass = ini.readStringAsWritten(kPoczta, QStringLiteral("SMTPPass"), QString());
    gSMTPPort = ini.readInteger(kPoczta, QStringLiteral("SMTPPort"), 25);
    gSMTPOd = ini.readString(kPoczta, QStringLiteral("SMTPOd"), QStringLiteral("nazwa wysyłającego e-mail"));
    gSMTPEmail = ini.readString(kPoczta, QStringLiteral("SMTPEmail"), QStringLiteral("zwrotny adres e-mail"));

    // A value that is no whole number takes its default, and is named with
    // the values replaced below.
    auto milimetry = [&ini, &lista](const char *nazwa, int domyslna) {
        const QString klucz = QString::fromLatin1(nazwa);
        const int wartosc = ini.readInteger(kUstawienia, klucz, domyslna);
        if (ini.valueExists(kUstawienia, klucz) && wartosc != ini.readInteger(kUstawienia, klucz, domyslna + 1))
            lista.append({kUstawienia, klucz,
                          QStringLiteral("„") + ini.readString(kUstawienia, klucz, QString()) + QStringLiteral("”"),
                          QString::number(domyslna) + QStringLiteral(" mm")});
        return wartosc;
    };
    // All seven values are read before the placement check below, which takes them together.
    gRamkaAX = milimetry("gRamkaAX", kDomyslnaRamkaAX);
    gRamkaAY = milimetry("gRamkaAY", kDomyslnaRamkaAY);
    gRamkaAW = milimetry("gRamkaAW", kDomyslnaRamkaAW);
    gReklamaX = milimetry("gReklamaX", kDomyslnaReklamaX);
    gReklamaY = milimetry("gReklamaY", kDomyslnaReklamaY);
    gReklamaW = milimetry("gReklamaW", kDomyslnaReklamaW);
    gReklamaH = milimetry("gReklamaH", kDomyslnaReklamaH);
    // A hand-edited file may hold boxes off the sheet, a label of no size or
    // sizes below 0: they would print nowhere, or over the form. (An advert of
    // width or height 0 stays: it is one the user does not print.)
    for (const _ZastapionePolozenie &z :
         PolozNadrukNaArkuszu(gRamkaAX, gRamkaAY, gRamkaAW, gReklamaX, gReklamaY, gReklamaW, gReklamaH))
        lista.append({kUstawienia, z.klucz, QString::number(z.bylo) + QStringLiteral(" mm"),
                      QString::number(z.jest) + QStringLiteral(" mm")});
    gReklamaFile = ini.readStringAsWritten(kUstawienia, QStringLiteral("gReklamaFile"), QString());
    // The list is handed over only when a pointer is given; the globals are filled either way.
    if (zastapione)
        *zastapione = lista;
    // Empty when no layout was stored or when the stored one was refused.
    return s18;
}

bool ZapiszKonfiguracje(const QString &plik, const QString &ukladSiatki, QString *powod)
{
    // Every key is set first, and only the result of updateFile at the end decides success, with
    // lastError as the reason.
    platform::IniFile ini(plik);
    ini.writeBool(kUstawienia, QStringLiteral("NowaWersjaCheck"), gNowaWersjaCheck);
    ini.writeBool(kUstawienia, QStringLiteral("ZaznaczWlasciwe"), gZaznaczWlasciwe);
    ini.writeString(kUstawienia, QStringLiteral("gKwotaOplaty"), gKwotaOplaty);
    ini.writeString(kUstawienia, QStringLiteral("gTytulWplatyDomyslny"), gTytulWplatyDomyslny);
    // Written with its line breaks as "#$#" so the multi-line header stays on one key line;
    // NaglowekZPliku undoes this on the next read.
    ini.writeString(kUstawienia, QStringLiteral("RaportNaglowek"), NaglowekDoPliku(gRaportNaglowek));
    ini.writeBool(kUstawienia, QStringLiteral("Tytul1JakoBarCode"), gTytul1JakoBarCode);
    ini.writeBool(kUstawienia, QStringLiteral("Tytul2JakoBarCode"), gTytul2JakoBarCode);
    ini.writeBool(kUstawienia, QStringLiteral("gWPSkrocony3Potwierdzenia"), gWPSkrocony3Potwierdzenia);
    ini.writeBool(kUstawienia, QStringLiteral("gWP4Potwierdzenia"), gWP4Potwierdzenia);
    ini.writeBool(kUstawienia, QStringLiteral("gWP4PolA4"), gWP4PolA4);

    // Always stored under SETTINGS_18, so the next read finds this key first and no older layout
    // is upgraded again.
    ini.writeString(kGrid, QStringLiteral("SETTINGS_18"), ukladSiatki);

    ini.writeInteger(kUstawienia, QStringLiteral("gRamkaAX"), gRamkaAX);
    ini.writeInteger(kUstawienia, QStringLiteral("gRamkaAY"), gRamkaAY);
    ini.writeInteger(kUstawienia, QStringLiteral("gRamkaAW"), gRamkaAW);
    ini.writeInteger(kUstawienia, QStringLiteral("gReklamaX"), gReklamaX);
    ini.writeInteger(kUstawienia, QStringLiteral("gReklamaY"), gReklamaY);
    ini.writeInteger(kUstawienia, QStringLiteral("gReklamaW"), gReklamaW);
    ini.writeInteger(kUstawienia, QStringLiteral("gReklamaH"), gReklamaH);
    ini.writeString(kUstawienia, QStringLiteral("gReklamaFile"), gReklamaFile);

    ini.writeString(kPoczta, QStringLiteral("SMTPSerwer"), gSMTPSerwer);
    ini.writeString(kPoczta, QStringLiteral("SMTPUser"), gSMTPUser);
    ini.writeString(kPoczta, QStringLiteral("SMTPPass"), gSMTPPass);
    ini.writeInteger(kPoczta, QStringLiteral("SMTPPort"), gSMTPPort);
    ini.writeString(kPoczta, QStringLiteral("SMTPOd"), gSMTPOd);
    ini.writeString(kPoczta, QStringLiteral("SMTPEmail"), gSMTPEmail);
    const bool zapisano = ini.updateFile();
    if (!zapisano && powod)
        *powod = ini.lastError();
    return zapisano;
}

// Writes only DataFile in [BazaDanych], so the choice of data file is saved without waiting for
// the exit write, which never sets this key.
bool ZapiszPlikDanychWUstawieniach(const QString &plik, const QString &plikDanych)
{
    platform::IniFile ini(plik);
    ini.writeString(QStringLiteral("BazaDanych"), QStringLiteral("DataFile"), plikDanych);
    return ini.updateFile();
}

// Returns the day number stored in [Aktualizacja] Sprawdz, or 0 when the key is missing.
int CzytajSprawdz(const QString &plik)
{
    return platform::IniFile(plik).readInteger(QStringLiteral("Aktualizacja"), QStringLiteral("Sprawdz"), 0);
}

// Stores the day number that PrzyjmijOdpowiedzOWersji computes as today plus 7.
bool ZapiszSprawdz(const QString &plik, int dzien)
{
    platform::IniFile ini(plik);
    ini.writeInteger(QStringLiteral("Aktualizacja"), QStringLiteral("Sprawdz"), dzien);
    return ini.updateFile();
}

QString WybierzPlikUstawien(const QString &katalogProgramu, const QString &katalogUstawien, bool *lokalne)
{
    // Plain concatenation, so katalogProgramu, like katalogUstawien, must already end with a path
    // separator.
    const QString lokalny = katalogProgramu + QStringLiteral("kestrino.ini");
    *lokalne = QFile::exists(lokalny);
    return *lokalne ? lokalny : katalogUstawien + QStringLiteral("kestrino.ini");
}

QString PierwszyPlikDanych(const QString &katalogProgramu, const QString &katalogDokumentow)
{
    // Plain concatenation again: katalogDokumentow and katalogProgramu must end with a separator.
    const QString cel = katalogDokumentow + QStringLiteral("druki_dane.kes");
    if (QFile::exists(cel))
        return cel;
    const QString szablon = katalogProgramu + QStringLiteral("tempdb");
    if (!QFile::exists(szablon))
        return QString();
    // Copied under a temporary name and linked into place: a half-written copy
    // never carries the data file's name, and the link fails if the name exists.
    const QString tymczasowy =
        cel + QStringLiteral(".kopia-") + QString::number(QCoreApplication::applicationPid());
    // A temporary left by an earlier run with the same process id would make QFile::copy fail,
    // because it does not overwrite an existing file.
    QFile::remove(tymczasowy);
    if (!QFile::copy(szablon, tymczasowy))
        return QString();
    // Owner read and write only.
    QFile::setPermissions(tymczasowy, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // link gives the finished copy the data file's name as a second name. It fails when cel
    // already exists, for instance one created since the check above, and then "" is returned.
    const bool ok = ::link(QFile::encodeName(tymczasowy).constData(), QFile::encodeName(cel).constData()) == 0;
    // The temporary name is removed either way; after a successful link the data stays reachable
    // under cel.
    QFile::remove(tymczasowy);
    return ok ? cel : QString();
}
