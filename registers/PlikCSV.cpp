/*
 * Reads and writes the contractor register's CSV files with plain functions and no widgets.
 * WczytajPlikCSV reads the bytes and decodes them through the platform helpers, refuses empty or
 * binary-looking text, then hands the whole text to RozbierzCSV. RozbierzCSV walks the text once
 * with one index and a line counter, and returns records tagged with the line each starts on.
 * Writing goes the other way: PoleCSV and LiniaCSV quote values into lines, and ZapiszPlikCSV ends
 * each line with CR LF and stores them in Windows-1250 through a file that replaces the old one
 * only on commit. Odmiana, LiczbaZTekstu and TekstLiczby format counts and numbers for messages
 * and values.
 */
#include "registers/PlikCSV.h"

#include "platform/Codepage.h"
#include "platform/SafeFile.h"

#include <QFile>
#include <QLocale>
#include <QRegularExpression>

namespace {

const QChar kCudzyslow = QLatin1Char('"');

// A tab is a blank but where it separates the values.
bool JestOdstepem(QChar c, QChar separator)
{
    // A space is always a blank. A tab is a blank only when something else separates, so in
    // tab-separated text an empty first value ("\tb") is not swallowed as leading blanks.
    return c == QLatin1Char(' ') || (c == QLatin1Char('\t') && separator != QLatin1Char('\t'));
}

bool JestKoncemLinii(QChar c)
{
    return c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

// Used for the refusals that keep no record, so the message says that the import read nothing.
QString Odrzucony(const QString &powod)
{
    return powod + QStringLiteral(" Nie wczytano żadnych danych.");
}

} // namespace

QString KomunikatOtwartegoCudzyslowu(int linia)
{
    return QStringLiteral("Cudzysłów otwarty w linii %1 nie został zamknięty.").arg(linia);
}

// Every value is quoted, an empty one too: a"b becomes "a""b" and the empty value becomes "".
QString PoleCSV(const QString &wartosc)
{
    QString v = wartosc;
    v.replace(kCudzyslow, QStringLiteral("\"\""));
    return kCudzyslow + v + kCudzyslow;
}

// Because every value is quoted, a separator inside a value never splits it: ["x", ""] with ';'
// gives "x";"".
QString LiniaCSV(const QStringList &wartosci, QChar separator)
{
    QStringList pola;
    pola.reserve(wartosci.size());
    for (const QString &w : wartosci)
        pola << PoleCSV(w);
    return pola.join(separator);
}

_PlikCSV RozbierzCSV(const QString &tekst, QChar separator)
{
    _PlikCSV wynik;
    const int n = tekst.size();
    int i = 0;
    // Counts lines of the text, not records, so a record's linia stays right even after quoted
    // values ran over line breaks.
    int linia = 1;
    // Moves over one line end at i (CR LF counts once).
    auto przejdzKoniecLinii = [&] {
        i += int(platform::lineEndLength(tekst, i));
        ++linia;
    };

    while (i < n) {
        _WierszCSV wiersz;
        wiersz.linia = linia;
        // Leading blanks are skipped only at a record's start; blanks after a separator stay in
        // the next value.
        while (i < n && JestOdstepem(tekst.at(i), separator))
            ++i;
        // A blank line (nothing or only blanks up to its end) holds no record, nor does a line
        // of separators and blanks only (";;;": a spreadsheet's empty row).
        int koniec = i;
        while (koniec < n && (tekst.at(koniec) == separator || JestOdstepem(tekst.at(koniec), separator)))
            ++koniec;
        // Reaching the text's end or a line end past only separators and blanks means the line is
        // empty. i jumps there and its line end is consumed, so "   \n" and ";;;\r\n" give no
        // record while linia still advances.
        if (koniec >= n || JestKoncemLinii(tekst.at(koniec))) {
            i = koniec;
            if (i < n)
                przejdzKoniecLinii();
            continue;
        }
        bool koniecRekordu = false;
        while (!koniecRekordu) {
            QString pole;
            // A value is quoted only when the quote is its very first character; a quote after
            // other text is an ordinary character of an unquoted value.
            if (i < n && tekst.at(i) == kCudzyslow) {
                const int liniaOtwarcia = linia;
                ++i;
                bool zamkniety = false;
                while (i < n) {
                    const QChar c = tekst.at(i);
                    if (c == kCudzyslow) {
                        // A doubled quote inside stands for one quote and the scan goes on: "a""b"
                        // gives a"b.
                        if (i + 1 < n && tekst.at(i + 1) == kCudzyslow) {
                            pole += kCudzyslow;
                            i += 2;
                            continue;
                        }
                        ++i;
                        zamkniety = true;
                        break;
                    }
                    // Line breaks inside quotes stay in the value as written (CR LF stays two
                    // characters), and they still advance linia, so later records name their lines
                    // correctly.
                    if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
                        const int poczatek = i;
                        przejdzKoniecLinii();
                        pole += tekst.mid(poczatek, i - poczatek);
                        continue;
                    }
                    pole += c;
                    ++i;
                }
                if (!zamkniety) {
                    // The rest of the text is lost in the value; the records before it stay, so
                    // that their faults are named too. A header cut so refuses the text.
                    wynik.otwartyCudzyslow = liniaOtwarcia;
                    // With no record finished yet, the header itself is unclosed, so blad is set
                    // and the caller refuses the text; otherwise only otwartyCudzyslow marks where
                    // the text was cut.
                    if (wynik.wiersze.isEmpty())
                        wynik.blad = Odrzucony(KomunikatOtwartegoCudzyslowu(liniaOtwarcia));
                    return wynik;
                }
                // What follows the closing quote up to the separator belongs to the value, as written
                // (a file split with another separator then reads as one value per line).
                const int poczatek = i;
                // With ';': "b" x;c keeps " x", so the value is b x. Trailing blanks are removed
                // only when the value ends the record, never before a separator.
                while (i < n && tekst.at(i) != separator && !JestKoncemLinii(tekst.at(i)))
                    ++i;
                QString reszta = tekst.mid(poczatek, i - poczatek);
                if (i >= n || JestKoncemLinii(tekst.at(i))) {
                    int k = reszta.size();
                    while (k > 0 && JestOdstepem(reszta.at(k - 1), separator))
                        --k;
                    reszta.truncate(k);
                }
                pole += reszta;
            } else {
                const int poczatek = i;
                while (i < n && tekst.at(i) != separator && !JestKoncemLinii(tekst.at(i)))
                    ++i;
                pole = tekst.mid(poczatek, i - poczatek);
                // Only the record's last value loses trailing blanks: a ;c   gives "a " and "c".
                if (i >= n || JestKoncemLinii(tekst.at(i))) {
                    int k = pole.size();
                    while (k > 0 && JestOdstepem(pole.at(k - 1), separator))
                        --k;
                    pole.truncate(k);
                }
            }
            wiersz.pola << pole;
            // A separator at the very end of the text still yields one more, empty value: "a;"
            // gives "a" and "".
            if (i >= n) {
                koniecRekordu = true;
            } else if (tekst.at(i) == separator) {
                ++i;
            } else {
                // Any other stop is a line end outside quotes, which ends the record.
                przejdzKoniecLinii();
                koniecRekordu = true;
            }
        }
        wynik.wiersze << wiersz;
    }
    return wynik;
}

_PlikCSV WczytajPlikCSV(const QString &plik, QChar separator)
{
    _PlikCSV wynik;
    QFile f(plik);
    if (!f.open(QIODevice::ReadOnly)) {
        wynik.blad = QStringLiteral("Nie można otworzyć pliku: ") + plik;
        return wynik;
    }
    const QByteArray bajty = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        wynik.blad = QStringLiteral("Nie można odczytać pliku: ") + plik;
        return wynik;
    }
    // Marks that the bytes came in, even when the text is refused below; it is set again after
    // RozbierzCSV replaces wynik.
    wynik.przeczytany = true;
    // A spreadsheet's "Unicode text" is UTF-16 with its byte-order mark, its values
    // separated by tabs whatever separator is chosen: with a tab in its first line, the
    // tab separates.
    const bool utf16 = platform::startsWithUtf16Bom(bajty);
    // Bytes that carry the UTF-16 mark but do not decode as UTF-16 are refused before decoding, so
    // broken text never reaches the parser.
    if (utf16 && !platform::isValidUtf16(bajty)) {
        wynik.blad = Odrzucony(QStringLiteral("Plik ma znacznik kodowania UTF-16, ale nie jest w nim poprawnie "
                                              "zapisany (jest obcięty albo uszkodzony)."));
        return wynik;
    }
    const QString tekst = platform::decodeFileText(bajty);
    // Only the first line is searched: its line end stops the scan, and its first tab makes the
    // tab the separator for the whole file.
    if (utf16) {
        for (const QChar c : tekst) {
            if (JestKoncemLinii(c))
                break;
            if (c == QLatin1Char('\t')) {
                separator = c;
                break;
            }
        }
    }
    // Text of whitespace only counts as empty and gets the same message as a file of empty rows
    // below.
    if (tekst.trimmed().isEmpty()) {
        wynik.blad = QStringLiteral("Plik jest pusty!");
        return wynik;
    }
    int linia = 1;
    // Lines are counted as RozbierzCSV counts them, so the message names the same line. A line end
    // of any length is stepped over whole.
    for (int i = 0; i < tekst.size(); ++i) {
        const QChar c = tekst.at(i);
        if (const qsizetype koniec = platform::lineEndLength(tekst, i)) {
            i += int(koniec) - 1;
            ++linia;
            continue;
        }
        const bool sterujacy = c.unicode() < 0x20 && c != QLatin1Char('\t') && c != QLatin1Char('\r');
        // Refused: controls below 0x20 other than the tab, the decoder's replacement character,
        // and 0x7F to 0x9F (DEL and the C1 controls). The message gives the line and the code in
        // decimal.
        if (sterujacy || c == QChar::ReplacementCharacter || (c.unicode() >= 0x7F && c.unicode() < 0xA0)) {
            wynik.blad = Odrzucony(QStringLiteral("Plik nie jest plikiem tekstowym CSV: w linii %1 stoi znak "
                                                  "o kodzie %2.")
                                       .arg(linia)
                                       .arg(c.unicode()));
            return wynik;
        }
    }
    wynik = RozbierzCSV(tekst, separator);
    wynik.przeczytany = true;
    // A text of blank or separator-only lines parses into no records and no error, and that is
    // reported as an empty file too.
    if (wynik.wiersze.isEmpty() && wynik.blad.isEmpty())
        wynik.blad = QStringLiteral("Plik jest pusty!"); // empty rows only
    return wynik;
}

// 22 gives units 2 and tens 22, so the second form ("22 pola"); 12 gives tens 12, so the third; 0
// and 5 take the third; -1 is taken as 1, so "-1 pole" keeps its sign in the number.
QString Odmiana(qint64 liczba, const QString &jeden, const QString &kilka, const QString &wiele)
{
    const qint64 n = liczba < 0 ? -liczba : liczba;
    const qint64 jednosci = n % 10, dziesiatki = n % 100;
    const QString &forma = n == 1 ? jeden
                           : (jednosci >= 2 && jednosci <= 4 && (dziesiatki < 12 || dziesiatki > 14)) ? kilka
                                                                                                       : wiele;
    return QString::number(liczba) + QLatin1Char(' ') + forma;
}

std::optional<double> LiczbaZTekstu(const QString &tekst)
{
    // Only a decimal comma matches, so "1.5" and "1 000" are rejected while "1,5e3" is 1500 and
    // ",5" is 0.5. The comma is then turned into a dot so that the C locale parses it whatever the
    // system locale is.
    static const QRegularExpression wzor(QStringLiteral("^[+-]?(\\d+(,\\d*)?|,\\d+)([eE][+-]?\\d+)?$"));
    const QString t = tekst.trimmed();
    if (!wzor.match(t).hasMatch())
        return std::nullopt;
    QString c = t;
    c.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = QLocale::c().toDouble(c, &ok);
    if (!ok)
        return std::nullopt;
    return v;
}

QString TekstLiczby(double wartosc)
{
    // With 'g' and 15 digits, 0.1 gives "0,1" and 1e20 gives "1e+20". The dot becomes the comma
    // that LiczbaZTekstu reads back.
    QString t = QString::number(wartosc, 'g', 15);
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    return t;
}

QString ZapiszPlikCSV(const QString &plik, const QStringList &linie, QString *zastapione)
{
    QString tekst;
    // Every line, the last one too, gets CR LF.
    for (const QString &l : linie) {
        tekst += l;
        tekst += QLatin1String("\r\n");
    }
    // Characters that Windows-1250 lacks are gathered in replacedChars so that the caller can warn
    // about them.
    const platform::Windows1250Text bajty = platform::toWindows1250(tekst);
    if (zastapione)
        *zastapione = bajty.replacedChars;
    platform::SafeFile f(plik);
    if (!f.open())
        return QStringLiteral("Nie można utworzyć pliku: %1\n%2").arg(plik, platform::writeErrorCause(f.errorNumber()));
    // A short write or a failed commit is reported with the cause from the error number; the
    // target file is replaced only on commit.
    if (f.write(bajty.bytes) != bajty.bytes.size() || !f.commit())
        return QStringLiteral("Nie można zapisać pliku: %1\n%2").arg(plik, platform::writeErrorCause(f.errorNumber()));
    return QString();
}
