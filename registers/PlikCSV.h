#pragma once
// CSV files of the contractor register, kept free of widgets: quoting of
// values, reading a whole file into records (quoted values may hold the
// separator, doubled quotes and line breaks), conversions of values by a
// field's tag, and writing a file in Windows-1250 with CR LF line ends.
#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// One record of a CSV file and the line of the file it begins on (from 1).
struct _WierszCSV {
    int linia = 0;
    QStringList pola;
};

struct _PlikCSV {
    QList<_WierszCSV> wiersze; // the header first
    QString blad;              // not empty: the file is refused (a Polish message naming the line)
    int otwartyCudzyslow = 0;  // not 0: a quote opened on this line is never closed (the records before it stand)
    bool przeczytany = false;  // the file's bytes were read, whatever they hold
};

// "Cudzysłów otwarty w linii N nie został zamknięty."
QString KomunikatOtwartegoCudzyslowu(int linia);

// A value enclosed in double quotes, every double quote inside it doubled.
QString PoleCSV(const QString &wartosc);
// Values quoted by PoleCSV and joined by the separator.
QString LiniaCSV(const QStringList &wartosci, QChar separator);

// Splits a whole text into records. A record ends at CR LF, CR or LF outside
// quotes; a value that starts with a double quote runs to the matching quote
// ("" inside stands for one quote), anything else runs to the separator.
// Blanks and control characters at the very start and end of a record are
// dropped, as spreadsheets leave them. Text between a closing quote and the
// separator is kept as part of the value. A blank line (empty or only blanks)
// holds no record and is skipped, so a text ending with line breaks has no
// empty record after it; so is a line of separators and blanks only. With the
// tab as separator a tab is no blank. A quote left open takes the rest of the
// text: the records before it are kept and `otwartyCudzyslow` names its line
// (a header left open refuses the text).
_PlikCSV RozbierzCSV(const QString &tekst, QChar separator);

// Reads a file (platform::decodeFileText: UTF-8, Windows-1250, or UTF-16 with
// its byte-order mark), then RozbierzCSV. A UTF-16 file whose first line holds
// a tab (a spreadsheet's "Unicode text") is split at tabs. A missing or
// unreadable file, an empty file, a file holding control characters (a binary
// file) and a damaged UTF-16 file are refused with a message.
_PlikCSV WczytajPlikCSV(const QString &plik, QChar separator);

// The number with the Polish form of its noun: Odmiana(1, "pole", "pola", "pól")
// is "1 pole"; 2-4 (not 12-14), 22-24... take the second form, the rest the third.
QString Odmiana(qint64 liczba, const QString &jeden, const QString &kilka, const QString &wiele);

// Number as the process formats read it: an optional sign, digits with an
// optional decimal comma, an optional exponent; surrounding blanks allowed.
std::optional<double> LiczbaZTekstu(const QString &tekst);
// Number in the general form with up to 15 significant digits and a decimal comma.
QString TekstLiczby(double wartosc);

// Writes the lines, each ended by CR LF, in Windows-1250, replacing the file
// through a temporary file (the old file stays when anything fails). Returns
// an empty text when done, else the Polish message. `zastapione` receives the
// characters that Windows-1250 cannot hold (written as '?').
QString ZapiszPlikCSV(const QString &plik, const QStringList &linie, QString *zastapione = nullptr);
