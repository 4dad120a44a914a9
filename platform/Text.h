#pragma once
// Small text helpers every part of the program shares: day numbers, the
// program's date and money texts, and the one quoting helper for SQL values.
#include <QByteArrayView>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

namespace platform {

// Dates are day numbers since 30 December 1899; the fraction is the time of
// day and 0 means "no date".
double dayNumber(const QDate &date);
double dayNumber(const QDateTime &dateTime);
QDate dateFromDayNumber(double day);
QDateTime dateTimeFromDayNumber(double day);

// "dd-mm-yyyy"
QString formatDate(const QDate &date);
QString formatDate(double day);
// Jet date literal as the program writes it into SQL: #MM-dd-yyyy#
QString jetDateLiteral(const QDate &date);

// Money: two decimals, decimal comma, an ASCII blank between groups of three
// digits when `grouped`, a leading minus, no currency symbol.
// formatMoney(1234.5) == "1 234,50"; formatMoney(1234.5, false) == "1234,50".
QString formatMoney(double value, bool grouped = true);
// The blanks that spreadsheets and bank statements put between digit groups
// (no-break space U+00A0, narrow no-break space U+202F, figure space U+2007)
// as ordinary blanks; every amount the user types or pastes is read through it.
QString plainBlanks(const QString &text);
// Reads a money text: surrounding blanks allowed, blanks (any of plainBlanks)
// between digit groups allowed, decimal comma or point. nullopt when it is not
// a number.
std::optional<double> parseMoney(const QString &text);

// UTF-8 bytes (a text column of the data file, say) as text, every character kept:
// a byte-order mark (U+FEFF) at the start too, which QString::fromUtf8 and QString's
// constructors from UTF-8 drop. A text read so and written back is the text stored.
QString fromUtf8AsStored(QByteArrayView bytes);

// A text value as a SQL string literal: apostrophes doubled, inside apostrophes.
QString sqlQuote(const QString &value);
// The inside of a LIKE pattern %value% with apostrophes doubled, quoted.
QString sqlLikeContains(const QString &value);

// Multi-line texts are kept with CR LF line ends and shown in memos with LF.
// crLfLines: LF (or CR LF) line ends as CR LF. memoLines: CR LF or CR as LF.
QString crLfLines(const QString &text);
QString memoLines(const QString &text);

// An amount to the grosz as records keep it: value * 100 + 0.5, truncated toward zero.
double roundToGrosz(double value);
// Whether two amounts come to the same grosze (436.15000000000003 and 436.15 do):
// a stored amount the user left as shown is then kept as stored.
bool sameGrosze(double a, double b);

// A number of characters with the noun in the Polish form the number takes:
// "1 znak", "204 znaki", "205 znaków", "212 znaków", "222 znaki".
QString characterCount(int count);
// A count with its noun in the Polish number form: polishCount(22, "bajt", "bajty", "bajtów").
QString polishCount(qint64 count, const char *one, const char *few, const char *many);

// The one wording for a typed text longer than where it is stored, naming the
// field by the caption the user sees: Tekst w polu "Uwagi" jest za długi: 300 znaków, najwyżej 250.
QString tooLongMessage(const QString &caption, int length, int limit);

// The blanks an account may hold between its digit groups: every Unicode space
// (the thin space that typesetting puts between digit groups, en and em spaces,
// a tab, the no-break spaces) and every invisible format character (zero width
// space, word joiner, byte-order mark, soft hyphen). Pasted from a web page or a
// PDF, the account still looks like digits and spaces to the user. The account
// functions below take all of them for blanks.
//
// A bank account as typed or pasted: the country prefix "PL" that invoices print
// before the 26 digits is dropped, the visible blanks of every kind become
// ordinary blanks and the invisible ones are left out, so
// "PL61 1090 1014 0000 0712 1981 2874" with thin spaces is read as
// "61 1090 1014 0000 0712 1981 2874". Any other text is returned trimmed.
QString accountNumber(const QString &typed);
// An account field's text on its way back into the record it was loaded from:
// while the field still holds the stored value untouched, that value as it is
// (a blank or "PL" an older version stored stays); what the user typed is read
// with accountNumber.
QString accountNumber(const QString &fieldText, const QString &stored);
// Whether a text is an account's 26 digits once its blanks (of every kind) are left out.
bool isAccountDigits(const QString &text);
// An account's digits: blanks of every kind left out, and the prefix "PL" dropped
// when 26 digits follow it. "PL61 1090 1014 0000 0712 1981 2874 " gives
// "61109010140000071219812874"; a text that is no account comes back with only
// its blanks left out. Whatever checks, compares or draws an account reads it
// through this, so that a stored text keeps its prefix and blanks and is still
// the same account everywhere.
QString accountDigits(const QString &text);

// Trim as the program does: characters with codes up to 32 removed at both ends.
QString trimControl(const QString &text);

} // namespace platform
