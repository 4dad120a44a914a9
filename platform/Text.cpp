/*
 * Turns the program's values into text and back: day numbers counted from kEpoch, money with the
 * separators of formats(), SQL literals, line endings, Polish count words and bank account
 * numbers. The account functions walk text by code point through forEachCodePoint, so invisible
 * format characters beyond U+FFFF are recognised and dropped whole. accountNumber cleans what the
 * user typed and keeps spacing. accountDigits and isAccountDigits decide whether what is left is a
 * 26-digit account.
 */
#include "platform/Text.h"

#include "platform/Formats.h"

#include <QStringDecoder>

#include <cmath>

namespace platform {
namespace {
// Day number 0; day 1.5 is the next day at noon.
const QDate kEpoch(1899, 12, 30);
}

double dayNumber(const QDate &date)
{
    // An invalid date gives 0, the same number as the epoch itself.
    if (!date.isValid())
        return 0;
    return static_cast<double>(kEpoch.daysTo(date));
}

double dayNumber(const QDateTime &dateTime)
{
    if (!dateTime.isValid())
        return 0;
    const double secs = dateTime.time().msecsSinceStartOfDay() / 1000.0;
    // The day after the epoch at 06:00 gives 1 + 21600 / 86400 = 1.25.
    return dayNumber(dateTime.date()) + secs / 86400.0;
}

QDate dateFromDayNumber(double day)
{
    // floor, not truncation: -0.25 lies in day -1, the day before the epoch.
    return kEpoch.addDays(static_cast<qint64>(std::floor(day)));
}

QDateTime dateTimeFromDayNumber(double day)
{
    // For -0.25 whole is -1 and fraction 0.75, so the result is the day before the epoch at 18:00;
    // the fraction is always in [0, 1).
    const double whole = std::floor(day);
    const double fraction = day - whole;
    const qint64 msecs = std::llround(fraction * 86400.0 * 1000.0);
    QDateTime dt(kEpoch.addDays(static_cast<qint64>(whole)), QTime(0, 0));
    return dt.addMSecs(msecs);
}

QString formatDate(const QDate &date)
{
    const QString sep(formats().dateSeparator);
    // The separator sits between quotes so it is taken literally, not as a format letter.
    return date.toString(QStringLiteral("dd'") + sep + QStringLiteral("'MM'") + sep + QStringLiteral("'yyyy"));
}

QString formatDate(double day) { return formatDate(dateFromDayNumber(day)); }

QString jetDateLiteral(const QDate &date)
{
    const QString sep(formats().dateSeparator);
    // Month first, between '#', as a Jet SQL date literal is written.
    return QLatin1Char('#')
           + date.toString(QStringLiteral("MM'") + sep + QStringLiteral("'dd'") + sep + QStringLiteral("'yyyy"))
           + QLatin1Char('#');
}

QString formatMoney(double value, bool grouped)
{
    // NaN and infinities come back in QString::number's form, without grosze.
    if (!std::isfinite(value))
        return QString::number(value);
    // Round half away from zero to grosze, as the Windows formatting did.
    const double rounded = std::round(std::fabs(value) * 100.0);
    // A value that rounds to zero grosze, such as -0.004, loses its minus sign and prints as 0
    // with two zeros.
    const bool negative = value < 0 && rounded > 0;
    // The digits of the grosze count as text: no integer type holds every amount a double can.
    const QString digits = QString::number(rounded, 'f', 0).rightJustified(3, QLatin1Char('0'));
    QString whole = digits.chopped(2);
    if (grouped) {
        // 1234567.891 gives 123456789 grosze and whole "1234567"; separators go in at index 4 and
        // then 1, giving "1 234 567" when the separator is a space.
        for (int i = whole.size() - 3; i > 0; i -= 3)
            whole.insert(i, formats().thousandSeparator);
    }
    return (negative ? QStringLiteral("-") : QString()) + whole + formats().decimalSeparator + digits.right(2);
}

QString plainBlanks(const QString &text)
{
    QString t = text;
    // No-break, narrow no-break and figure spaces become ordinary ones, as copied amounts often
    // group digits with them.
    for (QChar &c : t)
        if (c.unicode() == 0x00A0 || c.unicode() == 0x202F || c.unicode() == 0x2007)
            c = QLatin1Char(' ');
    return t;
}

std::optional<double> parseMoney(const QString &text)
{
    const QString t = plainBlanks(text).trimmed();
    // Blanks only between digits count as group separators.
    QString cleaned;
    for (int i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        // "1 234,50" becomes "1234.50", i.e. 1234.5; "12 ,5" or a blank next to a sign is refused.
        if (c == QLatin1Char(' ')) {
            const bool digitBefore = i > 0 && t.at(i - 1).isDigit();
            const bool digitAfter = i + 1 < t.size() && t.at(i + 1).isDigit();
            if (digitBefore && digitAfter)
                continue;
            return std::nullopt;
        }
        cleaned.append(c == QLatin1Char(',') ? QLatin1Char('.') : c);
    }
    if (cleaned.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double v = cleaned.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

QString sqlQuote(const QString &value)
{
    QString v = value;
    // "O'Brien" becomes 'O''Brien'.
    v.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + v + QLatin1Char('\'');
}

QString sqlLikeContains(const QString &value)
{
    return sqlQuote(QLatin1Char('%') + value + QLatin1Char('%'));
}

QString trimControl(const QString &text)
{
    int b = 0, e = text.size();
    // Code units up to 32 (controls and space) go at both ends; a no-break space or other Unicode
    // blank stays.
    while (b < e && text.at(b).unicode() <= 32)
        ++b;
    while (e > b && text.at(e - 1).unicode() <= 32)
        --e;
    return text.mid(b, e - b);
}

QString crLfLines(const QString &text)
{
    QString s = text;
    // Pairs are collapsed first so an existing \r\n does not become \r\r\n; a lone \r stays as it
    // is.
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return s;
}

QString memoLines(const QString &text)
{
    QString s = text;
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // Every ending, \r\n or a lone \r, becomes \n.
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

QString polishCount(qint64 count, const char *one, const char *few, const char *many)
{
    // One, a few (2-4, but not 12-14) or many, as Polish counts them.
    const qint64 n = count < 0 ? -count : count;
    // 22 gives units 2 and tens 22, so "22 znaki"; 12 and 21 give "znaków"; a negative count keeps
    // its sign in the number.
    const qint64 dziesiatki = n % 100, jednosci = n % 10;
    const char *forma = n == 1 ? one
                        : jednosci >= 2 && jednosci <= 4 && (dziesiatki < 12 || dziesiatki > 14) ? few
                                                                                                   : many;
    return QString::number(count) + QLatin1Char(' ') + QString::fromUtf8(forma);
}

QString characterCount(int count)
{
    return polishCount(count, "znak", "znaki", "znaków");
}

QString tooLongMessage(const QString &caption, int length, int limit)
{
    return QStringLiteral("Tekst w polu \"%1\" jest za długi: %2, najwyżej %3.")
        .arg(caption, characterCount(length), QString::number(limit));
}

namespace {

// The blanks of an account (see Text.h), visible and invisible, read by code point: the
// invisible format characters beyond U+FFFF (the tag characters, the musical formatting
// characters) are two UTF-16 units each.
bool isSpace(char32_t c) { return QChar::isSpace(c); }
bool isInvisible(char32_t c) { return QChar::category(c) == QChar::Other_Format; }
bool isBlank(char32_t c) { return isSpace(c) || isInvisible(c); }

// Calls f(code point, its text) for each code point of the text; a lone surrogate stands for itself.
template <typename F>
void forEachCodePoint(QStringView text, F f)
{
    for (qsizetype i = 0; i < text.size();) {
        const QChar u = text.at(i);
        // A high surrogate at the end, or not followed by a low one, is passed on alone.
        const bool pair = u.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        const qsizetype length = pair ? 2 : 1;
        f(pair ? QChar::surrogateToUcs4(u, text.at(i + 1)) : char32_t(u.unicode()), text.mid(i, length));
        i += length;
    }
}

} // namespace

QString accountNumber(const QString &typed)
{
    // Visible blanks become ordinary ones; invisible ones go, since they would stay
    // in the data file and its exports as characters nobody sees.
    QString t;
    t.reserve(typed.size());
    forEachCodePoint(typed, [&t](char32_t c, QStringView written) {
        if (isSpace(c))
            t += QLatin1Char(' ');
        else if (!isInvisible(c))
            t += written;
    });
    // "PL 61 …" with 26 digits after it loses "PL" and the blank after it; the digits keep the
    // spacing typed.
    t = t.trimmed();
    // Only a prefix followed by an account is dropped: "PLN" or a name is left alone.
    if (t.left(2).compare(QLatin1String("PL"), Qt::CaseInsensitive) == 0 && isAccountDigits(accountDigits(t)))
        return t.mid(2).trimmed();
    return t;
}

QString accountNumber(const QString &fieldText, const QString &stored)
{
    // An unchanged field keeps the stored value exactly, so a value stored in another form is not
    // rewritten when the form is saved unchanged.
    return fieldText == stored ? stored : accountNumber(fieldText);
}

bool isAccountDigits(const QString &text)
{
    // Blanks are skipped; every other code point counts toward the 26 and must be an ASCII digit,
    // so a "PL" prefix makes it false.
    int cyfry = 0;
    bool digitsOnly = true;
    forEachCodePoint(text, [&](char32_t c, QStringView) {
        if (isBlank(c))
            return;
        if (c < U'0' || c > U'9')
            digitsOnly = false;
        ++cyfry;
    });
    return digitsOnly && cyfry == 26;
}

QString accountDigits(const QString &text)
{
    QString t;
    t.reserve(text.size());
    forEachCodePoint(text, [&t](char32_t c, QStringView written) {
        if (!isBlank(c))
            t += written;
    });
    // Only 28 characters of "PL" plus 26 digits lose the prefix; any other text comes back with
    // just its blanks removed.
    if (t.size() == 28 && t.left(2).compare(QLatin1String("PL"), Qt::CaseInsensitive) == 0
        && isAccountDigits(t.mid(2)))
        t.remove(0, 2);
    return t;
}

QString fromUtf8AsStored(QByteArrayView bytes)
{
    if (!bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes);
    // ConvertInitialBom keeps a leading BOM as U+FEFF in the result instead of dropping it, so the
    // text reads as stored.
    QStringDecoder asStored(QStringDecoder::Utf8,
                            QStringDecoder::Flag::ConvertInitialBom | QStringDecoder::Flag::Stateless);
    return asStored.decode(bytes);
}

// Compares amounts in whole grosze: 0.1 + 0.2 and 0.3 both give 30.
bool sameGrosze(double a, double b) { return std::llround(a * 100) == std::llround(b * 100); }

double roundToGrosz(double value)
{
    // Adds half a grosz and truncates: 0.125 gives trunc(13.0) = 13, i.e. 0.13, while -0.125 gives
    // trunc(-12.0), i.e. -0.12.
    return std::trunc(value * 100.0 + 0.5) / 100.0;
}

} // namespace platform
