/*
 * Wraps an encrypted SQLite data file (keyed through sqlite3_key, which needs SQLCipher) in a
 * Connection that creates, opens, re-keys and runs statements written in a Jet-style dialect. exec
 * checks that the text is one statement, turns #m/d/y# literals into day numbers, and rewrites the
 * password change, ALTER TABLE ADD, CREATE TABLE and DELETE * FROM forms before execNative
 * prepares and steps each statement. Every opened handle gets a POLISH collation and a two- and
 * three-argument like that fold case and order Polish letters in their alphabet. Engine errors go
 * through fail, which uses the device and inode recorded at open plus a separate probe connection
 * to tell a replaced or re-keyed file from a damaged one. Transactions nest: the outermost level
 * is BEGIN IMMEDIATE and deeper levels are numbered savepoints.
 */
#include "platform/Database.h"

#include "platform/Text.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTime>

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

qint64 pageCacheKiB(qint64 fileBytes, qint64 memoryBytes)
{
    constexpr qint64 floorKiB = 128 * 1024;
    constexpr qint64 ceilingKiB = 1024 * 1024;
    // Every page of the file with its bookkeeping in the cache (a fifth
    // more for 1 KiB pages), and room for what this run adds to the file.
    qint64 kib = std::max<qint64>(floorKiB, fileBytes / 1024 * 3 / 2);
    // A memoryBytes of 0 or less means the size is unknown, and only the fixed ceiling applies.
    qint64 ceiling = ceilingKiB;
    if (memoryBytes > 0)
        ceiling = std::min(ceiling, std::max(floorKiB, memoryBytes / 1024 / 4));
    return std::min(kib, ceiling);
}

// Only a DatabaseError about the file's state (locked, read-only, replaced or re-keyed) counts.
// Other kinds, Damaged among them, and exceptions of any other type give false.
bool isFileError(const std::exception &e)
{
    const auto *b = dynamic_cast<const DatabaseError *>(&e);
    return b
           && (b->kind() == DatabaseError::Kind::Locked || b->kind() == DatabaseError::Kind::ReadOnly
               || b->kind() == DatabaseError::Kind::Replaced || b->kind() == DatabaseError::Kind::KeyChanged);
}

// User text for a save that finds its row changed or deleted elsewhere; nothing in this file uses
// it.
QString conflictMessage()
{
    return QStringLiteral("Zmiany nie zostały zapisane: ten wiersz został w międzyczasie zmieniony lub usunięty "
                          "w innym oknie albo w innej kopii programu. Wpisane dane pozostały w oknie.");
}

// The kind and the QString message are both kept; std::runtime_error gets the message as UTF-8
// through toStdString.
DatabaseError::DatabaseError(Kind kind, const QString &message)
    : std::runtime_error(message.toStdString()), FKind(kind), FMessage(message)
{
}

// The tests run in order and the first match wins. "DATETIME" is caught by the DATE prefix before
// the INT test, and "POINT" contains INT, so it reads as Integer. Only string types report a size.
// "VARCHAR(40)" gives String with 40, while "NUMERIC(10,2)" gives Float with size 0. An empty or
// unrecognised type gives Unknown with size 0.
FieldType fieldTypeOf(const QString &declaredType, int *size)
{
    if (size)
        *size = 0;
    const QString t = declaredType.trimmed().toUpper();
    if (t.isEmpty())
        return FieldType::Unknown;
    if (t.startsWith(QLatin1String("DATE")) || t.startsWith(QLatin1String("TIME")))
        return FieldType::DateTime;
    if (t.contains(QLatin1String("INT")))
        return FieldType::Integer;
    if (t.contains(QLatin1String("CHAR")) || t.contains(QLatin1String("TEXT")) || t.contains(QLatin1String("CLOB"))) {
        // Takes the first parenthesised integer, which is the length in "CHAR(20)".
        static const QRegularExpression len(QStringLiteral("\\(\\s*(\\d+)\\s*\\)"));
        const auto m = len.match(t);
        if (m.hasMatch() && size)
            *size = m.captured(1).toInt();
        return FieldType::String;
    }
    if (t.contains(QLatin1String("REAL")) || t.contains(QLatin1String("FLOA")) || t.contains(QLatin1String("DOUB"))
        || t.contains(QLatin1String("NUM")) || t.contains(QLatin1String("DEC")))
        return FieldType::Float;
    return FieldType::Unknown;
}

// ---------------------------------------------------------------------------
// Polish text order and LIKE
namespace jet {
namespace {
// Letters in Polish alphabetical order. The weights are spaced by 4, so foreign accented letters
// can slot in just after their base letter.
const char16_t kAlphabet[] = u"aąbcćdeęfghijklłmnńoópqrsśtuvwxyzźż";
// Every letter weighs above U+FFFF, so digits, punctuation and other non-letters of the Basic
// Multilingual Plane sort before all letters.
constexpr int kLetterBase = 0x20000;

// Sort weight of one code point: case folded, Polish letters in their own
// places, other accented Latin letters just after their base letter; digits
// and punctuation before all letters.
struct WeightTable {
    // Weights for code points below U+0250 (Latin up to Latin Extended-B), built once. Code points
    // above that range are weighed on the fly by weightOf.
    std::array<int, 0x250> w{};
    WeightTable()
    {
        const QString alphabet = QString::fromUtf16(kAlphabet);
        // Upper and lower case get the same weight because the lowercase form is looked up.
        // Example: 'Ł' lowers to 'ł', which sits at index 15, so its weight is kLetterBase + 60.
        // 'é' is not in the alphabet; its decomposition starts with 'e' (index 6), so it weighs
        // kLetterBase + 25, between e (24) and ę (28).
        for (int cp = 0; cp < 0x250; ++cp) {
            const QChar lower = QChar(cp).toLower();
            int idx = alphabet.indexOf(lower);
            if (idx >= 0) {
                w[cp] = kLetterBase + idx * 4;
                continue;
            }
            const QString dec = lower.decomposition();
            if (!dec.isEmpty() && (idx = alphabet.indexOf(dec.at(0))) >= 0) {
                w[cp] = kLetterBase + idx * 4 + 1;
                continue;
            }
            // Letters outside the alphabet come after all alphabet weights (the largest is 34 * 4
            // + 1), in order of their lowercase code point. Non-letters weigh their own code
            // point.
            w[cp] = lower.isLetter() ? kLetterBase + 1000 + lower.unicode() : lower.unicode();
        }
    }
};

// A function-local static, so the table is built on first use, and C++ makes that initialisation
// happen once even across threads.
const WeightTable &weights()
{
    static const WeightTable table;
    return table;
}

// Above the table, BMP letters still fold case and sort after the Polish alphabet. Every code
// point above U+FFFF counts as a letter and weighs more than any BMP letter (kLetterBase + 0x10000
// + cp exceeds kLetterBase + 1000 + 0xFFFF).
inline int weightOf(char32_t cp)
{
    if (cp < 0x250)
        return weights().w[cp];
    if (cp <= 0xFFFF) {
        const QChar c(static_cast<char16_t>(cp));
        return c.isLetter() ? kLetterBase + 1000 + c.toLower().unicode() : static_cast<int>(cp);
    }
    return kLetterBase + 0x10000 + static_cast<int>(cp);
}

// Decodes one UTF-8 code point; advances p.
inline char32_t nextCodePoint(const unsigned char *&p, const unsigned char *end)
{
    // The lead byte gives the count of continuation bytes, and 0x3F >> extra keeps its payload
    // bits. Example: C5 82 gives (0x05 << 6) | 0x02 = U+0142 'ł'. A lone continuation byte yields
    // its low six bits. A sequence cut short by a non-continuation byte or by the end returns the
    // bits read so far.
    const unsigned char c = *p++;
    if (c < 0x80)
        return c;
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    char32_t cp = c & (0x3F >> extra);
    while (extra-- > 0 && p < end && (*p & 0xC0) == 0x80)
        cp = (cp << 6) | (*p++ & 0x3F);
    return cp;
}

// Compares by weight, one code point at a time. Equal weights move on, so "Abc" and "abc" compare
// equal, and the shorter of two strings that match up to its end comes first. Example: "lody"
// against "łódź" compares l (kLetterBase + 56) with ł (kLetterBase + 60), so the result is -1. The
// result is always -1, 0 or 1.
int compareUtf8(const unsigned char *a, int na, const unsigned char *b, int nb)
{
    const unsigned char *ea = a + na, *eb = b + nb;
    while (a < ea && b < eb) {
        const unsigned char ca = *a, cb = *b;
        // Fast path: two ASCII bytes need no decoding, and equal bytes skip the table lookup.
        if (ca < 0x80 && cb < 0x80) {
            ++a;
            ++b;
            if (ca == cb)
                continue;
            const int d = weights().w[ca] - weights().w[cb];
            if (d)
                return d < 0 ? -1 : 1;
            continue;
        }
        const int d = weightOf(nextCodePoint(a, ea)) - weightOf(nextCodePoint(b, eb));
        if (d)
            return d < 0 ? -1 : 1;
    }
    if (a < ea)
        return 1;
    if (b < eb)
        return -1;
    return 0;
}

// Collation callback for sqlite3_create_collation_v2. The lengths are in bytes of UTF-8, and the
// user-data pointer is unused.
int collatePolish(void *, int na, const void *a, int nb, const void *b)
{
    return compareUtf8(static_cast<const unsigned char *>(a), na, static_cast<const unsigned char *>(b), nb);
}

// Both strings must already be lowercased. This is SQL LIKE with backtracking to the last '%'. On
// a mismatch, that '%' absorbs one more text character and matching resumes after it. Example:
// "a%c" against "abbc" retries at b, b, then matches c, giving true. An escape character followed
// by another character makes that character literal, so an escaped '_' or '%' matches only itself.
// An escape at the very end of the pattern is compared as an ordinary character. An empty text
// matches a pattern made only of '%'.
bool likeFolded(const QString &p, const QString &t, QChar esc)
{
    int pi = 0, ti = 0, starP = -1, starT = -1;
    const int np = p.size(), nt = t.size();
    while (ti < nt) {
        if (pi < np) {
            QChar pc = p.at(pi);
            if (pc == QLatin1Char('%')) {
                starP = ++pi;
                starT = ti;
                continue;
            }
            bool literal = false;
            if (!esc.isNull() && pc == esc && pi + 1 < np) {
                pc = p.at(pi + 1);
                literal = true;
            }
            if ((!literal && pc == QLatin1Char('_')) || pc == t.at(ti)) {
                pi += literal ? 2 : 1;
                ++ti;
                continue;
            }
        }
        if (starP < 0)
            return false;
        pi = starP;
        ti = ++starT;
    }
    // Once the text is used up, only trailing '%' may remain in the pattern.
    while (pi < np && p.at(pi) == QLatin1Char('%'))
        ++pi;
    return pi == np;
}

// The value as stored, a byte-order mark at its start too, as the Polish order and the
// row checks of a save (which compare bytes) see it.
QString valueText(sqlite3_value *v)
{
    // sqlite3_value_text is called before sqlite3_value_bytes so the byte count is that of the
    // UTF-8 form just produced.
    const auto *txt = reinterpret_cast<const char *>(sqlite3_value_text(v));
    return fromUtf8AsStored(QByteArrayView(txt, sqlite3_value_bytes(v)));
}

// The destructor SQLite calls when it drops the cached folded pattern.
void deleteFolded(void *p) { delete static_cast<QString *>(p); }

// SQLite calls like(pattern, text[, escape]) for X LIKE Y, so argv[0] is the pattern. Returning
// without setting a result leaves NULL, as SQL requires when either side is NULL.
void likeFunction(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL)
        return; // NULL
    QChar esc;
    if (argc == 3) {
        const QString e = valueText(argv[2]);
        if (e.size() != 1) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        // The escape is lowercased so that it matches the same character in the lowercased
        // pattern.
        esc = e.at(0).toLower();
    }
    // The pattern is the same for every row of a query: fold it once.
    auto *pattern = static_cast<QString *>(sqlite3_get_auxdata(ctx, 0));
    if (!pattern) {
        // set_auxdata takes ownership of the new QString, so the pointer is read back rather than
        // reused: SQLite may already have destroyed it.
        pattern = new QString(valueText(argv[0]).toLower());
        sqlite3_set_auxdata(ctx, 0, pattern, deleteFolded);
        pattern = static_cast<QString *>(sqlite3_get_auxdata(ctx, 0));
        if (!pattern) { // SQLite may drop it at once for a non-constant pattern
            const QString p = valueText(argv[0]).toLower();
            sqlite3_result_int(ctx, likeFolded(p, valueText(argv[1]).toLower(), esc) ? 1 : 0);
            return;
        }
    }
    sqlite3_result_int(ctx, likeFolded(*pattern, valueText(argv[1]).toLower(), esc) ? 1 : 0);
}
} // namespace

// The POLISH collation's order for C++ code, through the same UTF-8 comparison, so sorting in
// memory agrees with ORDER BY.
int comparePolish(const QString &a, const QString &b)
{
    const QByteArray ua = a.toUtf8(), ub = b.toUtf8();
    return compareUtf8(reinterpret_cast<const unsigned char *>(ua.constData()), ua.size(),
                       reinterpret_cast<const unsigned char *>(ub.constData()), ub.size());
}

// LIKE for C++ code with the same folding as the SQL function; a null escape means there is none.
bool like(const QString &pattern, const QString &text, QChar escape)
{
    return likeFolded(pattern.toLower(), text.toLower(), escape.toLower());
}

// Returns the index of the character that closes the quoted run opening at start, or -1 when start
// holds no quote. Inside ', " and ` a doubled closing character is an escaped quote; brackets have
// no such escape. Example: 'it''s' starting at 0 gives 6. An unterminated run returns sql.size().
int quotedEnd(const QString &sql, int start)
{
    const QChar c = sql.at(start);
    if (c != QLatin1Char('\'') && c != QLatin1Char('"') && c != QLatin1Char('[') && c != QLatin1Char('`'))
        return -1;
    const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
    const int n = sql.size();
    int j = start + 1;
    while (j < n) {
        if (sql.at(j) == close) {
            if (close != QLatin1Char(']') && j + 1 < n && sql.at(j + 1) == close) {
                j += 2;
                continue;
            }
            break;
        }
        ++j;
    }
    return j;
}

// After a ';', any later character that is not a blank or inside a comment means a second
// statement, so the result is false. Example: "SELECT 1; -- done" gives true, and "DELETE FROM a;
// DROP TABLE b" gives false. Quoted runs are skipped whole, so a ';' inside a string does not
// count. Comments are tested before quotes.
bool isSingleStatement(const QString &sql)
{
    bool ended = false;
    const int n = sql.size();
    for (int i = 0; i < n; ++i) {
        const QChar c = sql.at(i);
        if (c == QLatin1Char('-') && i + 1 < n && sql.at(i + 1) == QLatin1Char('-')) {
            const int e = sql.indexOf(QLatin1Char('\n'), i);
            i = e < 0 ? n : e;
        } else if (c == QLatin1Char('/') && i + 1 < n && sql.at(i + 1) == QLatin1Char('*')) {
            const int e = sql.indexOf(QLatin1String("*/"), i + 2);
            i = e < 0 ? n : e + 1;
        } else if (c == QLatin1Char(';')) {
            ended = true;
        } else if (!c.isSpace()) {
            if (ended)
                return false;
            if (const int j = quotedEnd(sql, i); j >= 0)
                i = j;
        }
    }
    return true;
}

// Splits on commas outside parentheses and quoted runs, and trims each part. Example: "a INT, b
// DECIMAL(10,2), PRIMARY KEY (a, b)" gives three parts. An empty string gives one empty part.
QStringList splitTopLevel(const QString &s)
{
    QStringList parts;
    int depth = 0, start = 0;
    for (int i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (const int j = quotedEnd(s, i); j >= 0)
            i = j;
        else if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')'))
            --depth;
        else if (c == QLatin1Char(',') && depth == 0) {
            parts << s.mid(start, i - start).trimmed();
            start = i + 1;
        }
    }
    parts << s.mid(start).trimmed();
    return parts;
}

// Replaces #month/day/year[ h:mm[:ss]]# outside quoted runs with a day number from dayNumber, plus
// the time as a fraction of a day. Example: a time of 12:00 adds 43200 / 86400 = 0.5. A whole day
// prints as an integer, and anything else prints with 10 decimals. A '#' without a valid date is
// copied as is, and scanning goes on from the next character.
QString translateDates(const QString &sql)
{
    static const QRegularExpression literal(QStringLiteral(
        "^\\s*(\\d{1,2})[-/.](\\d{1,2})[-/.](\\d{2,4})(?:\\s+(\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?\\s*$"));
    QString out;
    out.reserve(sql.size());
    const int n = sql.size();
    for (int i = 0; i < n; ++i) {
        const QChar c = sql.at(i);
        if (const int j = quotedEnd(sql, i); j >= 0) {
            out += sql.mid(i, j - i + 1);
            i = j;
            continue;
        }
        if (c == QLatin1Char('#')) {
            const int j = sql.indexOf(QLatin1Char('#'), i + 1);
            // Only a closing '#' within 39 characters is tried, so a stray '#' does not swallow
            // the rest of the statement.
            if (j > i && j - i < 40) {
                const auto m = literal.match(sql.mid(i + 1, j - i - 1));
                if (m.hasMatch()) {
                    int year = m.captured(3).toInt();
                    // A two-digit year below 30 is taken as 20xx, and any other as 19xx: "29"
                    // becomes 2029 and "30" becomes 1930. A three-digit year stays as written.
                    if (m.captured(3).size() <= 2)
                        year += year < 30 ? 2000 : 1900;
                    const QDate d(year, m.captured(1).toInt(), m.captured(2).toInt());
                    if (d.isValid()) {
                        double day = dayNumber(d);
                        if (!m.captured(4).isEmpty())
                            day += (m.captured(4).toInt() * 3600 + m.captured(5).toInt() * 60
                                    + m.captured(6).toInt()) / 86400.0;
                        out += std::floor(day) == day ? QString::number(static_cast<qint64>(day))
                                                      : QString::number(day, 'f', 10);
                        i = j;
                        continue;
                    }
                }
            }
        }
        out += c;
    }
    return out;
}

// Maps a Jet type name, in any case, to a SQLite declaration and appends the column's remaining
// clauses. The length is kept for strings (0 or none gives 255), and a scale in "(p,s)" is
// dropped. Example: "varchar(40)" with "NOT NULL" gives "VARCHAR(40) COLLATE POLISH NOT NULL", and
// "CURRENCY" gives "REAL". DATE and VARCHAR read back through fieldTypeOf as DateTime and String.
// Unknown types pass through as written.
QString translateType(const QString &jetType, const QString &rest)
{
    static const QRegularExpression sized(QStringLiteral("^(\\w+)\\s*\\(\\s*(\\d+)\\s*(?:,\\s*\\d+\\s*)?\\)$"));
    QString base = jetType.trimmed().toLower();
    int size = -1;
    const auto m = sized.match(base);
    if (m.hasMatch()) {
        base = m.captured(1);
        size = m.captured(2).toInt();
    }
    QString r = rest.trimmed();
    if (base == QLatin1String("autoincrement") || base == QLatin1String("counter")
        || base == QLatin1String("identity")) {
        // Any PRIMARY KEY in the rest is removed because the autoincrement declaration already
        // states it. simplified() then closes the gap left behind.
        r.remove(QRegularExpression(QStringLiteral("\\bprimary\\s+key\\b"),
                                    QRegularExpression::CaseInsensitiveOption));
        return (QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT ") + r.simplified()).trimmed();
    }
    QString t;
    if (base == QLatin1String("varchar") || base == QLatin1String("char") || base == QLatin1String("text")
        || base == QLatin1String("nvarchar") || base == QLatin1String("nchar") || base == QLatin1String("string")
        || base == QLatin1String("alphanumeric"))
        t = QStringLiteral("VARCHAR(%1) COLLATE POLISH").arg(size > 0 ? size : 255);
    else if (base == QLatin1String("memo") || base == QLatin1String("longtext") || base == QLatin1String("longchar")
             || base == QLatin1String("note") || base == QLatin1String("ntext"))
        t = QStringLiteral("TEXT COLLATE POLISH");
    else if (base == QLatin1String("double") || base == QLatin1String("float") || base == QLatin1String("float8")
             || base == QLatin1String("real") || base == QLatin1String("float4") || base == QLatin1String("single")
             || base == QLatin1String("ieeedouble") || base == QLatin1String("ieeesingle")
             || base == QLatin1String("number") || base == QLatin1String("numeric")
             || base == QLatin1String("decimal") || base == QLatin1String("currency")
             || base == QLatin1String("money"))
        t = QStringLiteral("REAL");
    else if (base == QLatin1String("int") || base == QLatin1String("integer") || base == QLatin1String("long")
             || base == QLatin1String("integer4") || base == QLatin1String("smallint")
             || base == QLatin1String("short") || base == QLatin1String("integer2") || base == QLatin1String("byte")
             || base == QLatin1String("tinyint") || base == QLatin1String("bit") || base == QLatin1String("yesno")
             || base == QLatin1String("logical") || base == QLatin1String("logical1"))
        t = QStringLiteral("INTEGER");
    else if (base == QLatin1String("date") || base == QLatin1String("datetime") || base == QLatin1String("time")
             || base == QLatin1String("timestamp"))
        t = QStringLiteral("DATE");
    else
        t = jetType.trimmed();
    return (t + QLatin1Char(' ') + r).trimmed();
}

} // namespace jet

// ---------------------------------------------------------------------------
namespace {

// Strips one pair of matching brackets, double quotes, backquotes or single quotes around a
// trimmed name. Anything else is returned trimmed.
QString unquoteName(QString name)
{
    name = name.trimmed();
    if (name.size() >= 2
        && ((name.startsWith(QLatin1Char('[')) && name.endsWith(QLatin1Char(']')))
            || (name.startsWith(QLatin1Char('"')) && name.endsWith(QLatin1Char('"')))
            || (name.startsWith(QLatin1Char('`')) && name.endsWith(QLatin1Char('`')))
            || (name.startsWith(QLatin1Char('\'')) && name.endsWith(QLatin1Char('\'')))))
        return name.mid(1, name.size() - 2);
    return name;
}

// "name type(n) rest" -> name, type, rest
bool splitColumnDef(const QString &def, QString *name, QString *type, QString *rest)
{
    // The name may be bracketed, quoted or a bare word, and the type is a word with an optional
    // "(n)" or "(n,m)". A definition without a type word does not match and gives false.
    // DotMatchesEverything lets the rest span lines.
    static const QRegularExpression re(QStringLiteral(
        "^\\s*(\\[[^\\]]+\\]|\"[^\"]+\"|`[^`]+`|\\w+)\\s+(\\w+(?:\\s*\\(\\s*\\d+\\s*(?:,\\s*\\d+\\s*)?\\))?)(.*)$"),
        QRegularExpression::DotMatchesEverythingOption);
    const auto m = re.match(def);
    if (!m.hasMatch())
        return false;
    *name = unquoteName(m.captured(1));
    *type = m.captured(2);
    *rest = m.captured(3);
    return true;
}

} // namespace

// Wraps the name in double quotes and doubles any inner double quote: a"b becomes "a""b".
QString quoteName(const QString &name)
{
    QString n = name;
    n.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

// ---------------------------------------------------------------------------
Connection::Connection() = default;

// Closing in the destructor also runs the close listeners.
Connection::~Connection() { close(); }

void Connection::addCloseListener(const void *owner, std::function<void()> onClose)
{
    // Each owner has at most one listener; adding again replaces the earlier one.
    removeCloseListener(owner);
    FCloseListeners.append({owner, std::move(onClose)});
}

void Connection::removeCloseListener(const void *owner)
{
    // Walks backwards so that removeAt does not skip the entry that follows a removed one.
    for (int i = FCloseListeners.size() - 1; i >= 0; --i)
        if (FCloseListeners.at(i).first == owner)
            FCloseListeners.removeAt(i);
}

void Connection::close()
{
    // Iterates over a copy, so a listener may add or remove listeners during the call. Listeners
    // run before the handle closes, and run even when no handle is open.
    const auto listeners = FCloseListeners;
    for (const auto &l : listeners)
        l.second();
    if (FHandle) {
        sqlite3_close_v2(FHandle);
        FHandle = nullptr;
    }
    // The nesting depth and damage flag reset, while the path and key stay as they were.
    FDepth = 0;
    FDamaged = false;
}

void Connection::setBusyTimeout(int msecs)
{
    // Kept so that open applies it to later handles and fileChange can restore it.
    FBusyTimeout = msecs;
    if (FHandle)
        sqlite3_busy_timeout(FHandle, msecs);
}

namespace {

bool hasCipher(sqlite3 *db)
{
    sqlite3_stmt *st = nullptr;
    bool ok = false;
    if (sqlite3_prepare_v2(db, "PRAGMA cipher_version", -1, &st, nullptr) == SQLITE_OK) {
        if (sqlite3_step(st) == SQLITE_ROW) {
            const auto *v = sqlite3_column_text(st, 0);
            ok = v && *v;
        }
    }
    sqlite3_finalize(st);
    return ok;
}

void registerDialect(sqlite3 *db)
{
    // Registered on every handle: columns created through exec declare COLLATE POLISH, and the two
    // like overloads replace the built-in LIKE and LIKE ... ESCAPE for this connection.
    sqlite3_create_collation_v2(db, "POLISH", SQLITE_UTF8, nullptr, jet::collatePolish, nullptr);
    sqlite3_create_function_v2(db, "like", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, jet::likeFunction,
                               nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "like", 3, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, jet::likeFunction,
                               nullptr, nullptr, nullptr);
}

// Native separators in brackets, as every message in this file shows a path.
QString fileText(const QString &path) { return QStringLiteral("[") + QDir::toNativeSeparators(path) + QStringLiteral("]"); }

QString lockedText(const QString &path)
{
    return QStringLiteral("Plik z danymi ") + fileText(path)
           + QStringLiteral(" jest zablokowany przez inny program. Spróbuj ponownie za chwilę.");
}

QString readOnlyText(const QString &path)
{
    return QStringLiteral("Plik z danymi ") + fileText(path)
           + QStringLiteral(" jest tylko do odczytu. Zmień jego atrybuty lub wybierz inny plik.");
}

QString readOnlyFolderText(const QString &folder)
{
    return QStringLiteral("Folder pliku z danymi ") + fileText(folder)
           + QStringLiteral(" jest tylko do odczytu; program nie może w nim zapisywać zmian.");
}

QString replacedText(const QString &path)
{
    return QStringLiteral("Plik z danymi ") + fileText(path)
           + QStringLiteral(" został zastąpiony w innej kopii programu (na przykład odtworzony z kopii zapasowej) "
                            "albo usunięty, odkąd go tu otwarto.");
}

QString keyChangedText(const QString &path)
{
    return QStringLiteral("Plik z danymi ") + fileText(path)
           + QStringLiteral(" nie otwiera się już hasłem, którym go tu otwarto: w innej kopii programu zmieniono "
                            "jego hasło albo plik zastąpiono innym.");
}

// The mode bits say "no one may write", which the system does not enforce for root.
bool noWriteBits(mode_t mode) { return (mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0; }

// The first read through a keyed connection: a wrong key is noticed only
// here (SQLITE_NOTADB). SQLITE_OK when the schema could be read.
int firstRead(sqlite3 *db)
{
    sqlite3_stmt *st = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master", -1, &st, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(st);
        // A row means the first page was decrypted and the schema could be read.
        if (rc == SQLITE_ROW)
            rc = SQLITE_OK;
    }
    sqlite3_finalize(st);
    return rc;
}

// The first read of `path` through a connection of its own keyed with `key`:
// SQLITE_NOTADB when the key does not open the file (as at opening).
int probeRead(const QString &path, const QString &key)
{
    sqlite3 *db = nullptr;
    // A separate read-only connection, so the state and page cache of the open connection take no
    // part. The handle is closed even when opening fails.
    int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    if (rc == SQLITE_OK) {
        const QByteArray k = key.toUtf8();
        sqlite3_key(db, k.constData(), k.size());
        rc = firstRead(db);
    }
    sqlite3_close_v2(db);
    return rc;
}

QString damagedText(const QString &path)
{
    return QStringLiteral("Plik z danymi ") + fileText(path)
           + QStringLiteral(" jest uszkodzony: części jego zawartości nie da się odczytać. "
                            "Odtwórz go z kopii zapasowej.");
}

} // namespace

void Connection::open(const QString &path, const QString &key)
{
    // Closing first leaves the object closed if any check below throws, because the members are
    // set only at the end.
    close();
    const QFileInfo fi(path);
    if (!fi.exists() || !fi.isFile())
        throw DatabaseError(DatabaseError::Kind::Missing, QStringLiteral("Brak pliku z danymi: ") + fileText(path));
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw DatabaseError(DatabaseError::Kind::General,
                            QStringLiteral("Nie można odczytać pliku z danymi: ") + fileText(path));
    const QByteArray head = f.read(16);
    f.close();
    // An unencrypted SQLite file starts with the text "SQLite format 3", which an encrypted one
    // does not show.
    if (head.startsWith(QByteArrayLiteral("SQLite format 3")))
        throw DatabaseError(DatabaseError::Kind::NotADatabase,
                            QStringLiteral("Plik ") + fileText(path)
                                + QStringLiteral(" jest niezaszyfrowaną bazą danych, a nie plikiem danych programu."));
    // An encrypted data file is made of whole 1024-byte pages.
    if (fi.size() == 0 || fi.size() % 1024 != 0)
        throw DatabaseError(DatabaseError::Kind::NotADatabase,
                            QStringLiteral("Plik ") + fileText(path) + QStringLiteral(" nie jest plikiem danych programu."));
    const auto perms = fi.permissions();
    // The mode bits count even for a user (root) whom the system would let write.
    if (!(perms & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther)) || !fi.isWritable())
        throw DatabaseError(DatabaseError::Kind::ReadOnly, readOnlyText(path));
    // The folder must be writable as well as the file, since the engine writes its journal beside
    // the file.
    if (!QFileInfo(fi.absolutePath()).isWritable())
        throw DatabaseError(DatabaseError::Kind::ReadOnly, readOnlyFolderText(fi.absolutePath()));

    sqlite3 *db = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        const QString msg = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString();
        sqlite3_close_v2(db);
        throw DatabaseError(DatabaseError::Kind::General,
                            QStringLiteral("Nie można otworzyć pliku z danymi ") + fileText(path) + QStringLiteral(": ") + msg);
    }
    // Closes the new handle before throwing, so a refused open leaks nothing; it never returns.
    auto refuse = [&](DatabaseError::Kind kind, const QString &msg) {
        sqlite3_close_v2(db);
        throw DatabaseError(kind, msg);
    };
    if (!hasCipher(db))
        refuse(DatabaseError::Kind::NoCipher,
               QStringLiteral("Biblioteka bazy danych nie obsługuje szyfrowania (brak SQLCipher). "
                              "Program nie otworzy pliku z danymi bez szyfrowania."));
    const QByteArray k = key.toUtf8();
    sqlite3_key(db, k.constData(), k.size());
    registerDialect(db);
    sqlite3_busy_timeout(db, FBusyTimeout);

    // The key is only tried on this first read. NOTADB here means a wrong key or a file that is
    // not a data file.
    rc = firstRead(db);
    if (rc == SQLITE_NOTADB)
        refuse(DatabaseError::Kind::WrongKey, QStringLiteral("Hasło bazy danych nie pasuje do pliku ") + fileText(path)
                                                  + QStringLiteral(" (albo plik jest uszkodzony)."));
    if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
        refuse(DatabaseError::Kind::Locked, lockedText(path));
    if (rc == SQLITE_CORRUPT)
        refuse(DatabaseError::Kind::Damaged, damagedText(path));
    if (rc != SQLITE_OK)
        refuse(DatabaseError::Kind::General, QStringLiteral("Nie można odczytać pliku z danymi ") + fileText(path)
                                                 + QStringLiteral(": ") + QString::fromUtf8(sqlite3_errmsg(db)));
    // The engine can still open the file read-only after the permission checks above have passed.
    if (sqlite3_db_readonly(db, "main") == 1)
        refuse(DatabaseError::Kind::ReadOnly, readOnlyText(path));
    struct stat identity {};
    // The device and inode recorded here let sameFile notice later that another file has taken
    // this name.
    if (::stat(QFile::encodeName(path).constData(), &identity) != 0)
        refuse(DatabaseError::Kind::Missing, QStringLiteral("Brak pliku z danymi: ") + fileText(path));
    // A page cache sized from the file: decrypting pages is the main cost of a query.
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    const qint64 memory = pages > 0 && pageSize > 0 ? qint64(pages) * pageSize : 0;
    sqlite3_exec(db, QByteArray("PRAGMA cache_size = -" + QByteArray::number(pageCacheKiB(fi.size(), memory))).constData(),
                 nullptr, nullptr, nullptr);

    FHandle = db;
    FPath = path;
    FKey = key;
    FDevice = identity.st_dev;
    FInode = identity.st_ino;
    // The after-connect hook runs with the connection fully set up. If it throws, the connection
    // is closed and the exception passes on.
    if (FAfterConnect) {
        try {
            FAfterConnect(*this);
        } catch (...) {
            close();
            throw;
        }
    }
}

// Makes a new keyed file but does not open it on this connection, so open must follow. It refuses
// an existing path and an empty key.
void Connection::create(const QString &path, const QString &key)
{
    if (QFileInfo::exists(path))
        throw DatabaseError(DatabaseError::Kind::General, QStringLiteral("Plik ") + fileText(path) + QStringLiteral(" już istnieje."));
    if (key.isEmpty())
        throw DatabaseError(DatabaseError::Kind::General, QStringLiteral("Plik z danymi musi mieć hasło."));
    sqlite3 *db = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // On failure the handle is closed and the half-made file deleted before throwing.
    auto failWith = [&](DatabaseError::Kind kind, const QString &msg) {
        sqlite3_close_v2(db);
        QFile::remove(path);
        throw DatabaseError(kind, msg);
    };
    if (rc != SQLITE_OK)
        failWith(DatabaseError::Kind::General, QStringLiteral("Nie można utworzyć pliku ") + fileText(path));
    if (!hasCipher(db))
        failWith(DatabaseError::Kind::NoCipher,
                 QStringLiteral("Biblioteka bazy danych nie obsługuje szyfrowania (brak SQLCipher)."));
    const QByteArray k = key.toUtf8();
    sqlite3_key(db, k.constData(), k.size());
    // Writing the header makes the file a (still empty) encrypted data file.
    if (sqlite3_exec(db, "PRAGMA user_version = 1", nullptr, nullptr, nullptr) != SQLITE_OK)
        failWith(DatabaseError::Kind::General, QStringLiteral("Nie można utworzyć pliku ") + fileText(path) + QStringLiteral(": ")
                                                   + QString::fromUtf8(sqlite3_errmsg(db)));
    sqlite3_close_v2(db);
}

// Always throws. rc & 0xFF reduces an extended code to its primary one. The SQL text is appended
// only to General errors.
void Connection::fail(int rc, const QString &sql) const
{
    const QString engine = FHandle ? QString::fromUtf8(sqlite3_errmsg(FHandle)) : QString();
    DatabaseError::Kind kind = DatabaseError::Kind::General;
    QString msg;
    switch (rc & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        kind = DatabaseError::Kind::Locked;
        msg = lockedText(FPath);
        break;
    case SQLITE_READONLY:
        // The engine refuses to write into a file whose name another file took.
        if ((FHandle && sqlite3_extended_errcode(FHandle) == SQLITE_READONLY_DBMOVED) || !sameFile()) {
            kind = DatabaseError::Kind::Replaced;
            msg = replacedText(FPath) + QStringLiteral(" Nic nie zostało w nim zapisane.");
            break;
        }
        kind = DatabaseError::Kind::ReadOnly;
        msg = QStringLiteral("Brak uprawnień do zapisu w pliku z danymi ") + fileText(FPath)
              + QStringLiteral(": program nie może w nim zapisywać zmian.");
        break;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: // a page whose check sum fails, once the file is open
        // A file replaced or re-keyed by another copy of the program fails the
        // same way; calling it damaged would send the user to a backup that
        // would overwrite good data.
        if (!sameFile()) {
            kind = DatabaseError::Kind::Replaced;
            msg = replacedText(FPath);
        } else if (probeRead(FPath, FKey) == SQLITE_NOTADB) {
            kind = DatabaseError::Kind::KeyChanged;
            msg = keyChangedText(FPath);
        } else {
            kind = DatabaseError::Kind::Damaged;
            msg = damagedText(FPath);
            // Setting this makes writeProblem refuse every later write until close.
            FDamaged = true;
        }
        break;
    default:
        msg = QStringLiteral("Błąd bazy danych: ") + engine;
    }
    if (!sql.isEmpty() && kind == DatabaseError::Kind::General)
        msg += QStringLiteral("\n") + sql;
    throw DatabaseError(kind, msg);
}

// Both return 0 when no handle is open.
int Connection::changes() const { return FHandle ? sqlite3_changes(FHandle) : 0; }

qint64 Connection::lastInsertRowId() const { return FHandle ? sqlite3_last_insert_rowid(FHandle) : 0; }

QString Connection::damagedMessage() const
{
    return damagedText(FPath) + QStringLiteral(" Nic nie zostanie w nim zapisane.");
}

bool Connection::sameFile(struct stat *now) const
{
    struct stat own {};
    struct stat &s = now ? *now : own;
    // False also when the path no longer exists. When now is given, it receives the stat result so
    // the caller can reuse the mode bits.
    return ::stat(QFile::encodeName(FPath).constData(), &s) == 0 && s.st_dev == FDevice && s.st_ino == FInode;
}

std::optional<DatabaseError> Connection::writeProblem() const
{
    // The checks run in order (damage, replaced file, write bits or access, folder), and the first
    // problem found is returned.
    if (!FHandle)
        return std::nullopt;
    if (FDamaged)
        return DatabaseError(DatabaseError::Kind::Damaged, damagedMessage());
    struct stat now {};
    if (!sameFile(&now))
        return DatabaseError(DatabaseError::Kind::Replaced, replacedText(FPath) + QStringLiteral(" Nic nie zostało w nim zapisane."));
    // Made read-only while open: root would still be let through by the system.
    if (noWriteBits(now.st_mode) || ::access(QFile::encodeName(FPath).constData(), W_OK) != 0)
        return DatabaseError(DatabaseError::Kind::ReadOnly, readOnlyText(FPath));
    const QString folder = QFileInfo(FPath).absolutePath();
    if (::access(QFile::encodeName(folder).constData(), W_OK) != 0)
        return DatabaseError(DatabaseError::Kind::ReadOnly, readOnlyFolderText(folder));
    return std::nullopt;
}

void Connection::refuseUnsafeWrite(sqlite3_stmt *st) const
{
    // Read-only statements always pass; only a statement that would write is checked.
    if (!st || sqlite3_stmt_readonly(st))
        return;
    if (std::optional<DatabaseError> problem = writeProblem()) {
        // The statement is finalized here because the caller does not get it back once this
        // throws.
        sqlite3_finalize(st);
        throw *problem;
    }
}

// A poll for changes made by another copy of the program. Only a NOTADB that a fresh connection
// with the same key confirms counts as a re-key. Busy and other errors give nullopt.
std::optional<DatabaseError> Connection::fileChange() const
{
    if (!FHandle)
        return std::nullopt;
    if (!sameFile())
        return DatabaseError(DatabaseError::Kind::Replaced, replacedText(FPath));
    // One read through this connection: the engine notices another copy's
    // change of the file and reads its first page again, which the old key
    // no longer opens after a password change. A file busy with another
    // program's write is not waited for here.
    sqlite3_busy_timeout(FHandle, 0);
    const int rc = firstRead(FHandle);
    // The normal timeout is restored before the probe, whatever the read returned.
    sqlite3_busy_timeout(FHandle, FBusyTimeout);
    if ((rc & 0xFF) == SQLITE_NOTADB && probeRead(FPath, FKey) == SQLITE_NOTADB)
        return DatabaseError(DatabaseError::Kind::KeyChanged, keyChangedText(FPath));
    return std::nullopt;
}

void Connection::execNative(const QString &sql)
{
    if (!FHandle)
        throw DatabaseError(DatabaseError::Kind::State, QStringLiteral("Brak połączenia z bazą danych."));
    const QByteArray utf8 = sql.toUtf8();
    const char *tail = utf8.constData();
    const char *end = tail + utf8.size();
    // Runs every statement in the text in turn, with tail moving past each one. Rows are
    // discarded. If a later statement fails, the earlier ones have already run, so their effects
    // stay unless an enclosing transaction is rolled back.
    while (tail < end) {
        sqlite3_stmt *st = nullptr;
        int rc = sqlite3_prepare_v2(FHandle, tail, static_cast<int>(end - tail), &st, &tail);
        if (rc != SQLITE_OK)
            fail(rc, sql);
        if (!st)
            break; // only blanks or comments left
        refuseUnsafeWrite(st);
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        }
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE)
            fail(rc, sql);
    }
}

// Checks for one statement before translating dates, then tries the special forms in order.
// Anything that matches none of them runs as native SQL after date translation.
void Connection::exec(const QString &jetSql)
{
    if (!jet::isSingleStatement(jetSql))
        throw DatabaseError(DatabaseError::Kind::General,
                            QStringLiteral("Znaleziono znaki po zakończeniu instrukcji SQL.\n") + jetSql);
    const QString sql = jet::translateDates(jetSql).trimmed();
    static const QRegularExpression password(
        QStringLiteral("^alter\\s+database\\s+password\\s+(\\[[^\\]]*\\]|`[^`]*`|'[^']*'|\\S+)\\s+(\\[[^\\]]*\\]|`[^`]*`|'[^']*'|\\S+)\\s*;?$"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression alterAddRe(
        QStringLiteral("^alter\\s+table\\s+(\\[[^\\]]+\\]|\"[^\"]+\"|`[^`]+`|\\w+)\\s+add\\s+(?:column\\s+)?(.*?);?$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression createRe(
        QStringLiteral("^create\\s+table\\s+(\\[[^\\]]+\\]|\"[^\"]+\"|`[^`]+`|\\w+)\\s*\\((.*)\\)\\s*;?$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression deleteStar(QStringLiteral("^delete\\s+\\*\\s+from\\b"),
                                               QRegularExpression::CaseInsensitiveOption);

    // The form is ALTER DATABASE PASSWORD new old. NULL stands for an empty key. The old key must
    // equal the current one, and rekey then refuses an empty new key.
    if (auto m = password.match(sql); m.hasMatch()) {
        auto value = [](const QString &tok) {
            return tok.compare(QLatin1String("null"), Qt::CaseInsensitive) == 0 ? QString() : unquoteName(tok);
        };
        if (value(m.captured(2)) != FKey)
            throw DatabaseError(DatabaseError::Kind::WrongKey, QStringLiteral("Nieprawidłowe dotychczasowe hasło bazy danych."));
        rekey(value(m.captured(1)));
        return;
    }
    if (auto m = alterAddRe.match(sql); m.hasMatch()) {
        QList<QPair<QString, QString>> cols;
        for (const QString &def : jet::splitTopLevel(m.captured(2))) {
            QString name, type, rest;
            if (!splitColumnDef(def, &name, &type, &rest))
                throw DatabaseError(DatabaseError::Kind::General, QStringLiteral("Błąd składni w definicji kolumny: ") + def);
            cols.append({name, jet::translateType(type, rest)});
        }
        alterAdd(unquoteName(m.captured(1)), cols);
        return;
    }
    if (auto m = createRe.match(sql); m.hasMatch()) {
        QStringList defs;
        static const QRegularExpression constraint(QStringLiteral("^(primary|constraint|unique|foreign|check)\\b"),
                                                   QRegularExpression::CaseInsensitiveOption);
        for (const QString &def : jet::splitTopLevel(m.captured(2))) {
            QString name, type, rest;
            // Table constraints, and entries that do not split into name and type, pass through
            // unchanged. Column names are quoted, and their types are translated.
            if (constraint.match(def).hasMatch() || !splitColumnDef(def, &name, &type, &rest))
                defs << def;
            else
                defs << quoteName(name) + QLatin1Char(' ') + jet::translateType(type, rest);
        }
        execNative(QStringLiteral("CREATE TABLE ") + quoteName(unquoteName(m.captured(1))) + QStringLiteral(" (")
                   + defs.join(QStringLiteral(", ")) + QStringLiteral(")"));
        return;
    }
    if (auto m = deleteStar.match(sql); m.hasMatch()) {
        // The rest after "from" keeps its leading blank, so "DELETE * FROM t WHERE x" becomes
        // "DELETE FROM t WHERE x".
        execNative(QStringLiteral("DELETE FROM") + sql.mid(m.capturedLength()));
        return;
    }
    execNative(sql);
}

// Adds, inside one transaction, only the columns not yet present, comparing names without case. A
// name repeated within the same request is added once. The table must exist.
void Connection::alterAdd(const QString &table, const QList<QPair<QString, QString>> &cols)
{
    if (!tableExists(table))
        throw DatabaseError(DatabaseError::Kind::General, QStringLiteral("Brak tabeli [%1].").arg(table));
    QStringList present;
    for (const ColumnInfo &c : columns(table))
        present << c.name.toLower();
    Transaction t(*this);
    int added = 0;
    for (const auto &c : cols) {
        if (present.contains(c.first.toLower()))
            continue;
        execNative(QStringLiteral("ALTER TABLE ") + quoteName(table) + QStringLiteral(" ADD COLUMN ") + quoteName(c.first)
                   + QLatin1Char(' ') + c.second);
        present << c.first.toLower();
        ++added;
    }
    // As in Jet, adding only columns that are there already is an error.
    if (added == 0)
        throw DatabaseError(DatabaseError::Kind::General,
                            QStringLiteral("Pole [%1] już istnieje w tabeli [%2].").arg(cols.value(0).first, table));
    t.commit();
}

void Connection::rekey(const QString &newKey)
{
    if (!FHandle)
        throw DatabaseError(DatabaseError::Kind::State, QStringLiteral("Brak połączenia z bazą danych."));
    if (newKey.isEmpty())
        throw DatabaseError(DatabaseError::Kind::General,
                            QStringLiteral("Plik z danymi musi mieć hasło; puste hasło zostawiłoby dane niezaszyfrowane."));
    const QByteArray k = newKey.toUtf8();
    // Re-encrypts the file with the new key. FKey changes only after success, because fail throws.
    const int rc = sqlite3_rekey(FHandle, k.constData(), k.size());
    if (rc != SQLITE_OK)
        fail(rc);
    FKey = newKey;
}

void Connection::begin()
{
    // IMMEDIATE takes the write lock at the start, so a busy file is reported here rather than
    // partway through. The savepoint is named after the depth before the increment: the first
    // nested level is kestrino_1.
    execNative(FDepth == 0 ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("SAVEPOINT kestrino_%1").arg(FDepth));
    ++FDepth;
}

void Connection::commit()
{
    if (FDepth <= 0)
        return;
    // The level stays open when the commit fails (a busy file), so it can still be rolled back.
    const int level = FDepth - 1;
    // Example: after two begins (depth 2), the first commit releases kestrino_1 and leaves depth
    // 1, and the next one commits. At depth 0 both commit and rollback do nothing.
    execNative(level == 0 ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE kestrino_%1").arg(level));
    FDepth = level;
}

void Connection::rollback()
{
    if (FDepth <= 0)
        return;
    // The depth drops before the statement runs, so the level counts as closed even if the
    // rollback throws.
    const int level = --FDepth;
    if (level == 0) {
        // The engine may have rolled back already after an I/O or busy error.
        if (FHandle && !sqlite3_get_autocommit(FHandle))
            execNative(QStringLiteral("ROLLBACK"));
    } else {
        // ROLLBACK TO undoes the work but keeps the savepoint, so RELEASE then removes it, as
        // commit would.
        execNative(QStringLiteral("ROLLBACK TO kestrino_%1; RELEASE kestrino_%1").arg(level));
    }
}

bool Connection::tableExists(const QString &table)
{
    if (!FHandle)
        return false;
    sqlite3_stmt *st = nullptr;
    // The name compares without case. A failed prepare gives false rather than an error.
    const QByteArray sql = QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='table' AND name=%1 COLLATE NOCASE")
                               .arg(sqlQuote(table)).toUtf8();
    bool found = false;
    if (sqlite3_prepare_v2(FHandle, sql.constData(), -1, &st, nullptr) == SQLITE_OK)
        found = sqlite3_step(st) == SQLITE_ROW;
    sqlite3_finalize(st);
    return found;
}

QList<ColumnInfo> Connection::columns(const QString &table)
{
    QList<ColumnInfo> out;
    if (!FHandle)
        return out;
    sqlite3_stmt *st = nullptr;
    // An unknown table yields no rows and so an empty list. A failed prepare throws through fail.
    const QByteArray sql = (QStringLiteral("PRAGMA table_info(") + quoteName(table) + QStringLiteral(")")).toUtf8();
    const int rc = sqlite3_prepare_v2(FHandle, sql.constData(), -1, &st, nullptr);
    if (rc != SQLITE_OK)
        fail(rc);
    while (sqlite3_step(st) == SQLITE_ROW) {
        ColumnInfo c;
        c.name = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 1)));
        c.declaredType = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 2)));
        c.type = fieldTypeOf(c.declaredType, &c.size);
        // The pk column of table_info is the column's position in the primary key, or 0 when the
        // column is not part of it.
        c.primaryKey = sqlite3_column_int(st, 5) != 0;
        out << c;
    }
    sqlite3_finalize(st);
    return out;
}

} // namespace platform
