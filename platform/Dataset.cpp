/*
 * Gives the program a row set over one SQL query, with cursor moves, edits, inserts and deletes
 * written back to the table. open() scans the select text: a plain select on one table (no
 * aggregates, joins, grouping, DISTINCT or TOP) runs as a list of rowids in the query's order, and
 * its rows are read later in pages of 200 into a key-to-row cache; any other select is read whole
 * into FRows and can only be browsed. A Field holds only a dataset pointer, a field index and a
 * row, and reads through currentValue(), so the edit buffer, the row being calculated and the
 * cached rows all show through the same field. Edits need the keyed form: edit() or append() fills
 * FBuffer, setValue converts values into it, and post() writes only the changed columns, refusing
 * an update when the row no longer holds what was read. Views follow the row set through the
 * reset, row and current-row signals.
 */
#include "platform/Dataset.h"

#include "platform/Text.h"

#include <QRegularExpression>

#include <sqlite3.h>

#include <cmath>

namespace platform {
namespace {

// Rows fetched per page: fetchPage reads the 200-row block that holds the wanted row, e.g. row 450
// reads rows 400 to 599.
constexpr int kPageRows = 200;
// Upper bound on cached rows: when a page would push the cache past it, the whole cache is dropped
// rather than single rows being evicted.
constexpr int kCacheRows = 20000;

// --- a small scanner of the select texts the program writes --------------
struct Token {
    // Span [start, end) of the token in the text; end is one past its last character.
    int start = 0;
    int end = 0;
    bool word = false;  // identifier, keyword or number
    int depth = 0;      // parenthesis depth at the token
    QChar ch;           // punctuation
};

QList<Token> tokenize(const QString &s)
{
    QList<Token> out;
    int depth = 0;
    const int n = s.size();
    int i = 0;
    while (i < n) {
        const QChar c = s.at(i);
        if (c.isSpace()) {
            ++i;
            continue;
        }
        // A -- comment runs to the end of its line; the newline itself is then skipped as a space.
        if (c == QLatin1Char('-') && i + 1 < n && s.at(i + 1) == QLatin1Char('-')) {
            while (i < n && s.at(i) != QLatin1Char('\n'))
                ++i;
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < n && s.at(i + 1) == QLatin1Char('*')) {
            const int e = s.indexOf(QLatin1String("*/"), i + 2);
            i = e < 0 ? n : e + 2;
            continue;
        }
        Token t;
        t.start = i;
        t.depth = depth;
        // jet::quotedEnd gives the index of the closing character, so end is one past it, capped
        // at the length for an unclosed quote.
        if (const int j = jet::quotedEnd(s, i); j >= 0) {
            t.end = qMin(n, j + 1);
            // Only '...' is a string literal; "...", `...` and [...] are names, so a quoted table
            // name after FROM passes the one-word check in analyse.
            t.word = c != QLatin1Char('\'');  // a quoted name counts as a word
            t.ch = c;
        } else if (c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$')) {
            int j = i + 1;
            // A token that starts with a digit may contain dots, so 1.5 stays one token; a name
            // such as t.col splits into t, the dot and col.
            while (j < n && (s.at(j).isLetterOrNumber() || s.at(j) == QLatin1Char('_') || s.at(j) == QLatin1Char('$')
                             || (s.at(j) == QLatin1Char('.') && c.isDigit())))
                ++j;
            t.end = j;
            t.word = true;
        } else {
            t.end = i + 1;
            t.ch = c;
            if (c == QLatin1Char('('))
                ++depth;
            else if (c == QLatin1Char(')')) {
                --depth;
                t.depth = depth;
            }
        }
        out << t;
        i = t.end;
    }
    return out;
}

// Case-insensitive match of a whole token against a keyword; a quoted name such as [from] keeps
// its quotes in the compared text and so never matches.
bool isWord(const QString &s, const Token &t, const char *w)
{
    return t.word && QStringView(s).mid(t.start, t.end - t.start).compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
}

// Drops the first and last character when the name starts with [, " or `; other names and
// single-quoted texts come back as they are.
QString unquote(const QString &name)
{
    if (name.size() >= 2 && (name.front() == QLatin1Char('[') || name.front() == QLatin1Char('"') || name.front() == QLatin1Char('`')))
        return name.mid(1, name.size() - 2);
    return name;
}

// What the dataset needs to know of a select on one table.
struct SelectShape {
    // True only when the text is one plain select on one table with a non-empty select list; when
    // false the dataset reads the query whole.
    bool simple = false;
    QString table;
    // Text between SELECT and FROM, between WHERE and ORDER BY, and after ORDER BY, each trimmed
    // and without a final semicolon.
    QString selectList;
    QString where;
    QString orderBy;
};

// Recognises a keyed select by looking only at depth-0 tokens. Before FROM an aggregate call makes
// the select unkeyed; after FROM, group, having, limit, union, except, intersect, join or on does,
// and exactly one word must sit between FROM and WHERE, ORDER BY or the end. Example: "SELECT a, b
// AS x FROM [T] WHERE a > 1 ORDER BY x" gives table T, list "a, b AS x", where "a > 1" and order
// "x".
SelectShape analyse(const QString &sql)
{
    SelectShape shape;
    const QList<Token> toks = tokenize(sql);
    if (toks.isEmpty() || !isWord(sql, toks[0], "select"))
        return shape;
    int i = 1;
    // A select that starts with DISTINCT, ALL or TOP is left unkeyed and read whole.
    if (i < toks.size() && (isWord(sql, toks[i], "distinct") || isWord(sql, toks[i], "all") || isWord(sql, toks[i], "top")))
        return shape;
    // Start of the select list; a bare SELECT with no further tokens takes the text's end, which
    // leaves the list empty.
    const int listStart = i < toks.size() ? toks[i].start : sql.size();
    int from = -1, where = -1, order = -1;
    static const char *aggregates[] = {"count", "sum", "avg", "min", "max", "total", "group_concat"};
    for (int k = 1; k < toks.size(); ++k) {
        const Token &t = toks[k];
        if (t.depth != 0)
            continue;
        // Aggregate calls are looked for only before FROM, and a word such as count counts only
        // when ( follows it, so a column named count is accepted.
        if (from < 0) {
            for (const char *a : aggregates)
                if (isWord(sql, t, a) && k + 1 < toks.size() && toks[k + 1].ch == QLatin1Char('('))
                    return shape;
            if (isWord(sql, t, "from"))
                from = k;
            continue;
        }
        // Any of these words after FROM stands for grouping, limits, compound selects or joins,
        // none of which a rowid list over one table can express.
        for (const char *kw : {"group", "having", "limit", "union", "except", "intersect", "join", "on"})
            if (isWord(sql, t, kw))
                return shape;
        // Only the first depth-0 WHERE before ORDER BY counts; a later ORDER BY BY pair replaces
        // an earlier one.
        if (isWord(sql, t, "where") && where < 0 && order < 0)
            where = k;
        else if (isWord(sql, t, "order") && k + 1 < toks.size() && isWord(sql, toks[k + 1], "by"))
            order = k;
    }
    if (from < 0 || from + 1 >= toks.size())
        return shape;
    // Exactly one table name between FROM and WHERE / ORDER BY / the end.
    const int afterTable = where >= 0 ? where : order >= 0 ? order : toks.size();
    // The table token must follow FROM directly and be the only token before the next clause, so
    // FROM T alias or FROM a, b is rejected.
    if (afterTable != from + 2 || !toks[from + 1].word)
        return shape;
    const Token &tt = toks[from + 1];
    shape.table = unquote(sql.mid(tt.start, tt.end - tt.start));
    shape.selectList = sql.mid(listStart, toks[from].start - listStart).trimmed();
    if (where >= 0)
        shape.where = sql.mid(toks[where].end, (order >= 0 ? toks[order].start : sql.size()) - toks[where].end).trimmed();
    if (order >= 0)
        shape.orderBy = sql.mid(toks[order + 1].end).trimmed();
    if (shape.orderBy.endsWith(QLatin1Char(';')))
        shape.orderBy.chop(1);
    if (shape.where.endsWith(QLatin1Char(';')))
        shape.where.chop(1);
    // An empty select list leaves the shape unkeyed even when a table was found.
    shape.simple = !shape.selectList.isEmpty();
    return shape;
}

// ORDER BY of the key query: positions and aliases of the select list become
// the expressions they stand for, since the key query selects only the key.
QString resolveOrder(const QString &orderBy, const QStringList &outputs, const QHash<QString, QString> &aliases)
{
    // Each term loses a trailing ASC or DESC, is swapped when it is a 1-based position or a known
    // alias, and gets its direction back. Example: with outputs ("(a)", "(b)") and alias x for
    // "(b)", "2 DESC, x" becomes "(b) DESC, (b)". A position of 0 or past the list, or an unknown
    // name, is kept as written.
    QStringList terms;
    static const QRegularExpression tail(QStringLiteral("\\s+(asc|desc)\\s*$"), QRegularExpression::CaseInsensitiveOption);
    for (QString term : jet::splitTopLevel(orderBy)) {
        QString dir;
        const auto m = tail.match(term);
        if (m.hasMatch()) {
            dir = QLatin1Char(' ') + m.captured(1);
            term = term.left(m.capturedStart()).trimmed();
        }
        bool isNumber = false;
        const int pos = term.toInt(&isNumber);
        if (isNumber && pos >= 1 && pos <= outputs.size())
            term = outputs.at(pos - 1);
        else if (aliases.contains(unquote(term).toLower()))
            term = aliases.value(unquote(term).toLower());
        terms << term + dir;
    }
    return terms.join(QStringLiteral(", "));
}

// Converts by the storage class of the value in this row, not by the declared type: integers
// become qint64, reals double, text goes through fromUtf8AsStored, blobs become byte arrays and
// NULL an invalid QVariant.
QVariant columnValue(sqlite3_stmt *st, int col)
{
    switch (sqlite3_column_type(st, col)) {
    case SQLITE_INTEGER: return QVariant(static_cast<qint64>(sqlite3_column_int64(st, col)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(st, col));
    case SQLITE_TEXT:
        return QVariant(fromUtf8AsStored(QByteArrayView(reinterpret_cast<const char *>(sqlite3_column_text(st, col)),
                                                        sqlite3_column_bytes(st, col))));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char *>(sqlite3_column_blob(st, col)), sqlite3_column_bytes(st, col)));
    default: return QVariant();
    }
}

// Binds by the QVariant's type: integer types and bool as 64-bit integers, double and float as
// reals, and everything else, dates included, as the UTF-8 text of toString(); a null QVariant
// binds NULL.
void bindValue(sqlite3_stmt *st, int index, const QVariant &v)
{
    if (v.isNull()) {
        sqlite3_bind_null(st, index);
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
        sqlite3_bind_int64(st, index, v.toLongLong());
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        sqlite3_bind_double(st, index, v.toDouble());
        break;
    default: {
        const QByteArray u = v.toString().toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the text, since u is destroyed at the end of this
        // block.
        sqlite3_bind_text(st, index, u.constData(), u.size(), SQLITE_TRANSIENT);
    }
    }
}

// A prepared statement that finalizes itself.
struct Statement {
    // Null when preparing failed or the write check finalized the statement; sqlite3_finalize does
    // nothing for a null pointer.
    sqlite3_stmt *st = nullptr;
    Statement(Connection &c, const QString &sql)
    {
        const QByteArray u = sql.toUtf8();
        const int rc = sqlite3_prepare_v2(c.handle(), u.constData(), u.size(), &st, nullptr);
        if (rc != SQLITE_OK) {
            // Finalizes whatever prepare left before fail() throws, since a destructor does not
            // run for a constructor that throws.
            sqlite3_finalize(st);
            st = nullptr;
            c.fail(rc, sql);
        }
        try {
            // Every statement the dataset prepares passes the connection's write check, so a
            // damaged, unwritable or replaced file refuses updates, inserts and deletes here,
            // before they run.
            c.refuseUnsafeWrite(st);
        } catch (...) {
            st = nullptr;   // finalized by the refusal
            throw;
        }
    }
    ~Statement() { sqlite3_finalize(st); }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;
};

// Up to 15 significant digits with a comma as the decimal separator, e.g. 1234.5 gives "1234,5"
// and 1e20 gives "1e+20".
QString floatText(double v)
{
    QString s = QString::number(v, 'g', 15);
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

// The date alone when the time part is midnight, else the date followed by HH:mm:ss.
QString dateTimeText(double v)
{
    QString s = formatDate(v);
    const QDateTime dt = dateTimeFromDayNumber(v);
    if (dt.time() != QTime(0, 0))
        s += QLatin1Char(' ') + dt.time().toString(QStringLiteral("HH:mm:ss"));
    return s;
}

// The message names the rejected text, what it should have been (passed in `what`) and the field.
DatabaseError conversionError(const QString &text, const QString &field, const char *what)
{
    return DatabaseError(DatabaseError::Kind::Conversion,
                         QStringLiteral("'%1' nie jest poprawną %2 (pole [%3]).").arg(text, QString::fromUtf8(what), field));
}

// Conversions of a non-NULL value, shared by the typed reads and the store.
qint64 integerOf(const QVariant &v, const QString &field)
{
    // Text must be a whole number after trimming ("12" converts, "12,5" does not); a double rounds
    // half away from zero, so 2.5 gives 3; any other type goes through toLongLong.
    if (v.typeId() == QMetaType::QString) {
        bool ok = false;
        const qint64 n = v.toString().trimmed().toLongLong(&ok);
        if (!ok)
            throw conversionError(v.toString(), field, "liczbą całkowitą");
        return n;
    }
    if (v.typeId() == QMetaType::Double)
        return std::llround(v.toDouble());
    return v.toLongLong();
}

double floatOf(const QVariant &v, const QString &field)
{
    // Text is read by parseMoney, and a text it rejects is a conversion error.
    if (v.typeId() == QMetaType::QString) {
        const auto d = parseMoney(v.toString());
        if (!d)
            throw conversionError(v.toString(), field, "liczbą");
        return *d;
    }
    return v.toDouble();
}

double dayOf(const QVariant &v, const QString &field)
{
    // Dates and date-times become day numbers; text must be in dd-MM-yyyy form, day first; any
    // other type, such as a stored day number, is taken as a double.
    if (v.typeId() == QMetaType::QDate)
        return dayNumber(v.toDate());
    if (v.typeId() == QMetaType::QDateTime)
        return dayNumber(v.toDateTime());
    if (v.typeId() == QMetaType::QString) {
        const QDate d = QDate::fromString(v.toString().trimmed(), QStringLiteral("dd-MM-yyyy"));
        if (!d.isValid())
            throw conversionError(v.toString(), field, "datą");
        return dayNumber(d);
    }
    return v.toDouble();
}

} // namespace

// ---------------------------------------------------------------------------
const FieldDef &Field::def() const { return FDataset->FFields.at(FIndex); }

// Reads through the dataset, so a field bound to row -1 follows the current row, the edit buffer
// or the row being calculated.
QVariant Field::value() const { return FDataset->currentValue(FRow, FIndex); }

// NULL gives an empty text. Float fields use the comma format; DateTime fields show a stored text
// as it is and a day number as a date; for other types a double value still uses the comma format.
QString Field::asString() const
{
    const QVariant v = value();
    if (v.isNull())
        return QString();
    switch (type()) {
    case FieldType::Float: return floatText(v.toDouble());
    case FieldType::DateTime: return v.typeId() == QMetaType::QString ? v.toString() : dateTimeText(v.toDouble());
    default: break;
    }
    if (v.typeId() == QMetaType::Double)
        return floatText(v.toDouble());
    return v.toString();
}

// NULL reads as 0 here and in the other numeric getters; a value that does not convert throws a
// conversion error naming the field.
qint64 Field::asInteger() const
{
    const QVariant v = value();
    return v.isNull() ? 0 : integerOf(v, name());
}

double Field::asFloat() const
{
    const QVariant v = value();
    return v.isNull() ? 0 : floatOf(v, name());
}

double Field::asDateTime() const
{
    const QVariant v = value();
    return v.isNull() ? 0 : dayOf(v, name());
}

// The text shown when no display handler is set for the field.
QString Field::defaultText() const { return asString(); }

// A handler set with setOnGetText, looked up by lower-cased name, takes over; an empty handler
// falls back to the default text.
QString Field::displayText() const
{
    const auto it = FDataset->FDisplay.constFind(name().toLower());
    if (it != FDataset->FDisplay.constEnd() && *it)
        return (*it)(*this);
    return defaultText();
}

// Inside a calc handler, a field on row -1 writes into the row being calculated, and only
// calculated fields may. Elsewhere a field bound to a row may change only the current row, and the
// write goes through setCurrentValue with its state and conversion checks.
void Field::setValue(const QVariant &v) const
{
    if (FDataset->FInCalc && FRow < 0) {
        if (!def().calculated)
            throw DatabaseError(DatabaseError::Kind::State,
                                QStringLiteral("Pole [%1] nie jest polem wyliczanym.").arg(name()));
        (*FDataset->FCalcRow)[FIndex] = v;
        return;
    }
    if (FRow >= 0 && FRow != FDataset->FRow)
        throw DatabaseError(DatabaseError::Kind::State, QStringLiteral("Można zmieniać tylko bieżący wiersz."));
    FDataset->setCurrentValue(FIndex, v);
}

// ---------------------------------------------------------------------------
Dataset::Dataset(Connection *connection, QObject *parent) : QObject(parent)
{
    setConnection(connection);
}

// Unregisters so the connection does not call close() on a destroyed dataset.
Dataset::~Dataset()
{
    if (FConnection)
        FConnection->removeCloseListener(this);
}

// Closes first, so rows read over the old connection never show against the new one; the listener
// then closes the dataset whenever the connection closes.
void Dataset::setConnection(Connection *c)
{
    close();
    if (FConnection)
        FConnection->removeCloseListener(this);
    FConnection = c;
    if (FConnection)
        FConnection->addCloseListener(this, [this] { close(); });
}

// Changing the text closes the dataset; open() must be called to read the new rows.
void Dataset::setSql(const QString &sql)
{
    close();
    FSql = sql;
}

// Declared fields become the field list at the next open(); with none declared, every result
// column becomes a field.
void Dataset::addField(const FieldDef &def) { FDeclared << def; }

void Dataset::clearFields() { FDeclared.clear(); }

// Handler names are stored lower-cased, so the lookup in displayText ignores case.
void Dataset::setOnGetText(const QString &field, DisplayHandler h) { FDisplay.insert(field.toLower(), std::move(h)); }

// Linear, case-insensitive search of the open fields; -1 when none matches or the dataset is
// closed, since close() empties the field list.
int Dataset::fieldIndex(const QString &name) const
{
    for (int i = 0; i < FFields.size(); ++i)
        if (FFields.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

std::optional<Field> Dataset::findField(const QString &name)
{
    const int i = fieldIndex(name);
    if (i < 0)
        return std::nullopt;
    return Field(this, i);
}

Field Dataset::fieldByName(const QString &name)
{
    const int i = fieldIndex(name);
    if (i < 0)
        throw DatabaseError(DatabaseError::Kind::Schema, QStringLiteral("Brak pola [%1] w zbiorze danych.").arg(name));
    return Field(this, i);
}

// Emits aboutToReset and reset only when the dataset was open, so closing a closed dataset is
// silent. Clears the form, fields, keys, cache and edit buffer; the declared fields stay, and a
// pending edit is dropped without posting.
void Dataset::close()
{
    const bool wasActive = FState != State::Inactive;
    if (wasActive)
        emit aboutToReset();
    FState = State::Inactive;
    FRereadKey = -1;
    FRereadRow.clear();
    FFields.clear();
    FColumn.clear();
    FColumnNames.clear();
    FKeyed = false;
    FTable.clear();
    FSelectList.clear();
    FKeys.clear();
    FCache.clear();
    FRows.clear();
    FKeyField = -1;
    FRow = -1;
    FEof = FBof = true;
    FBuffer.clear();
    FModified.clear();
    if (wasActive)
        emit reset();
}

// Builds FFields and FColumn, the result column behind each field, -1 for a calculated field. With
// declared fields, each non-calculated one must name a result column, ignoring case, and takes the
// type and size fieldTypeOf reads from that column's declared type unless it sets its own; with
// none declared, each column in order becomes a field.
void Dataset::prepareFields(const QStringList &names, const QStringList &declTypes)
{
    FFields.clear();
    FColumn.clear();
    FColumnNames = names;
    auto columnOf = [&](const QString &n) {
        for (int c = 0; c < names.size(); ++c)
            if (names.at(c).compare(n, Qt::CaseInsensitive) == 0)
                return c;
        return -1;
    };
    if (!FDeclared.isEmpty()) {
        for (const FieldDef &d : FDeclared) {
            FieldDef f = d;
            int col = -1;
            if (!d.calculated) {
                col = columnOf(d.name);
                // The message names the table only in the keyed form, the only path where FTable
                // is set.
                if (col < 0)
                    throw DatabaseError(DatabaseError::Kind::Schema,
                                        QStringLiteral("W pliku z danymi brak kolumny [%1]%2.")
                                            .arg(d.name, FTable.isEmpty() ? QString() : QStringLiteral(" w tabeli [%1]").arg(FTable)));
                int size = 0;
                const FieldType t = fieldTypeOf(declTypes.at(col), &size);
                if (f.type == FieldType::Unknown)
                    f.type = t;
                if (f.size == 0)
                    f.size = size;
            }
            FFields << f;
            FColumn << col;
        }
    } else {
        for (int c = 0; c < names.size(); ++c) {
            FieldDef f;
            f.name = names.at(c);
            f.type = fieldTypeOf(declTypes.at(c), &f.size);
            FFields << f;
            FColumn << c;
        }
    }
}

// Closes, checks that the text holds one statement, rewrites Jet date literals, then takes one of
// two paths. Keyed: a LIMIT 0 query gives the columns, the table's columns find an INTEGER primary
// key and expand *, and a key query fetches every rowid in the wanted order, while rows are read
// later. Unkeyed: the query runs once and every row is read and calculated now. On any failure the
// dataset is closed and the error passes on.
void Dataset::open()
{
    if (!FConnection || !FConnection->isOpen())
        throw DatabaseError(DatabaseError::Kind::State, QStringLiteral("Brak połączenia z bazą danych."));
    close();
    if (!jet::isSingleStatement(FSql))
        throw DatabaseError(DatabaseError::Kind::General,
                            QStringLiteral("Znaleziono znaki po zakończeniu instrukcji SQL.\n") + FSql);
    const QString sql = jet::translateDates(FSql).trimmed();
    const SelectShape shape = analyse(sql);
    try {
        if (shape.simple) {
            FKeyed = true;
            FTable = shape.table;
            FSelectList = shape.selectList;
            // Shape of the rows: names and declared types of the result columns.
            Statement meta(*FConnection, QStringLiteral("SELECT rowid AS kestrino_key, ") + FSelectList + QStringLiteral(" FROM ")
                                        + quoteName(FTable) + QStringLiteral(" LIMIT 0"));
            QStringList names, types;
            // Column 0 of the LIMIT 0 query is the rowid; the loop starts at 1 so field columns
            // line up with readRow(..., 1) in the page reads.
            const int n = sqlite3_column_count(meta.st);
            for (int c = 1; c < n; ++c) {
                names << QString::fromUtf8(sqlite3_column_name(meta.st, c));
                types << QString::fromUtf8(sqlite3_column_decltype(meta.st, c));
            }
            prepareFields(names, types);

            // The table's own columns, for * in the select list and the rowid alias.
            const QList<ColumnInfo> tableColumns = FConnection->columns(FTable);
            // A column declared exactly INTEGER PRIMARY KEY is the rowid itself; its field becomes
            // FKeyField, which locate finds in the key list and setCurrentValue refuses to change.
            // When the select list leaves it out, fieldIndex gives -1.
            for (const ColumnInfo &c : tableColumns)
                if (c.primaryKey && c.declaredType.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0)
                    FKeyField = fieldIndex(c.name);
            // outputs lists the select list's expressions by position, for ORDER BY positions,
            // with * and t.* expanded to all table columns; aliases maps each lower-cased alias to
            // its parenthesized expression, e.g. "qty * price AS value" gives value -> (qty *
            // price).
            QStringList outputs;
            QHash<QString, QString> aliases;
            // The greedy first group makes the last AS before a plain-word, bracketed or
            // double-quoted alias at the end count, so "CAST(x AS INTEGER) AS n" gives expression
            // CAST(x AS INTEGER) and alias n.
            static const QRegularExpression asAlias(QStringLiteral("^(.*)\\s+as\\s+(\\[[^\\]]+\\]|\"[^\"]+\"|\\w+)$"),
                                                    QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
            for (const QString &item : jet::splitTopLevel(FSelectList)) {
                if (item == QLatin1String("*") || item.endsWith(QLatin1String(".*"))) {
                    for (const ColumnInfo &c : tableColumns)
                        outputs << quoteName(c.name);
                    continue;
                }
                const auto m = asAlias.match(item);
                const QString expr = m.hasMatch() ? m.captured(1).trimmed() : item;
                outputs << QLatin1Char('(') + expr + QLatin1Char(')');
                if (m.hasMatch())
                    aliases.insert(unquote(m.captured(2)).toLower(), QLatin1Char('(') + expr + QLatin1Char(')'));
            }
            // The key query keeps the select's WHERE as written and its ORDER BY with positions
            // and aliases replaced, since it selects only rowid; its rowids in order make FKeys,
            // so row i of the dataset is FKeys[i].
            QString keySql = QStringLiteral("SELECT rowid FROM ") + quoteName(FTable);
            if (!shape.where.isEmpty())
                keySql += QStringLiteral(" WHERE ") + shape.where;
            if (!shape.orderBy.isEmpty())
                keySql += QStringLiteral(" ORDER BY ") + resolveOrder(shape.orderBy, outputs, aliases);
            Statement keys(*FConnection, keySql);
            int rc;
            while ((rc = sqlite3_step(keys.st)) == SQLITE_ROW)
                FKeys.push_back(sqlite3_column_int64(keys.st, 0));
            // Any step result other than SQLITE_DONE fails with the dataset's own SQL text in the
            // message.
            if (rc != SQLITE_DONE)
                FConnection->fail(rc, FSql);
        } else {
            // Unkeyed path: a statement with no result columns is refused here without being
            // stepped; execSql runs such statements.
            Statement st(*FConnection, sql);
            const int n = sqlite3_column_count(st.st);
            if (n == 0)
                throw DatabaseError(DatabaseError::Kind::General,
                                    QStringLiteral("Polecenie nie zwraca wierszy:\n") + FSql);
            QStringList names, types;
            for (int c = 0; c < n; ++c) {
                names << QString::fromUtf8(sqlite3_column_name(st.st, c));
                types << QString::fromUtf8(sqlite3_column_decltype(st.st, c));
            }
            prepareFields(names, types);
            int rc;
            while ((rc = sqlite3_step(st.st)) == SQLITE_ROW) {
                // Every row is read and passed through the calc handler now, so calculated fields
                // of an unkeyed dataset are computed once, at open.
                Row r = readRow(st.st, 0);
                calc(r);
                FRows.push_back(std::move(r));
            }
            if (rc != SQLITE_DONE)
                FConnection->fail(rc, FSql);
        }
    } catch (...) {
        // The dataset is still Inactive here, so this close emits no signals; it drops partly read
        // keys and rows.
        close();
        FFields.clear();
        throw;
    }
    // Rows count only from here on, so a view sees the change as one reset.
    emit aboutToReset();
    FState = State::Browse;
    // The cursor starts on the first row with BOF set, or at -1 with both BOF and EOF set when
    // there are no rows.
    FRow = recordCount() > 0 ? 0 : -1;
    FBof = true;
    FEof = recordCount() == 0;
    emit reset();
    // Emitted even when the row number equals the one before the reopen, unlike setRow.
    emit currentRowChanged(FRow);
}

// Reopens and tries to return to the same record: in the keyed form by its rowid wherever the new
// order puts it, otherwise, or when the key is gone, to the same row number if it still exists.
// Example: rowid 57 at row 3 that now sorts to row 10 puts the cursor on row 10; if 57 was
// deleted, row 3 is used. A pending edit is lost, as open() closes without posting.
void Dataset::requery()
{
    const qint64 key = isActive() && FKeyed && FRow >= 0 ? currentKey() : -1;
    const int row = FRow;
    open();
    if (FKeyed && key >= 0) {
        for (size_t i = 0; i < FKeys.size(); ++i)
            if (FKeys[i] == key) {
                moveTo(static_cast<int>(i));
                return;
            }
    }
    if (row >= 0 && row < recordCount())
        moveTo(row);
}

// Closes the dataset first, then runs FSql through Connection::exec; no rows are read.
void Dataset::execSql()
{
    if (!FConnection || !FConnection->isOpen())
        throw DatabaseError(DatabaseError::Kind::State, QStringLiteral("Brak połączenia z bazą danych."));
    close();
    FConnection->exec(FSql);
}

// One value per field from the statement's current row; firstColumn is 1 in keyed reads to step
// past the rowid column and 0 in unkeyed ones. Calculated fields stay null until calc() fills
// them.
Dataset::Row Dataset::readRow(void *stmt, int firstColumn)
{
    auto *st = static_cast<sqlite3_stmt *>(stmt);
    Row r(FFields.size());
    for (int i = 0; i < FFields.size(); ++i)
        if (FColumn.at(i) >= 0)
            r[i] = columnValue(st, FColumn.at(i) + firstColumn);
    return r;
}

// Points Field reads and writes on row -1 at `row` while the handler runs, then restores the
// state, also when the handler throws.
void Dataset::calc(Row &row)
{
    if (!FOnCalc)
        return;
    FCalcRow = &row;
    FInCalc = true;
    try {
        FOnCalc(*this);
    } catch (...) {
        FCalcRow = nullptr;
        FInCalc = false;
        throw;
    }
    FCalcRow = nullptr;
    FInCalc = false;
}

void Dataset::clearCache() { FCache.clear(); }

// Reads the uncached rows of `row`'s 200-row page in one WHERE rowid IN (...) query. Example: row
// 450 of 1000 reads the uncached keys of rows 400 to 599.
void Dataset::fetchPage(int row)
{
    const int count = static_cast<int>(FKeys.size());
    const int start = (row / kPageRows) * kPageRows;
    const int end = qMin(count, start + kPageRows);
    QStringList wanted;
    for (int i = start; i < end; ++i)
        if (!FCache.contains(FKeys[i]))
            wanted << QString::number(FKeys[i]);
    if (!FCache.contains(FKeys[row]) && !wanted.contains(QString::number(FKeys[row])))
        wanted << QString::number(FKeys[row]);
    if (wanted.isEmpty())
        return;
    // When the new rows would take the cache past 20000, it is dropped whole before the read, so
    // the page is read into an empty cache.
    if (FCache.size() + wanted.size() > kCacheRows)
        FCache.clear();
    Statement st(*FConnection, QStringLiteral("SELECT rowid AS kestrino_key, ") + FSelectList + QStringLiteral(" FROM ")
                              + quoteName(FTable) + QStringLiteral(" WHERE rowid IN (") + wanted.join(QLatin1Char(','))
                              + QStringLiteral(")"));
    int rc;
    // Results come back in SQLite's order, so each row is filed under its own rowid from column 0.
    while ((rc = sqlite3_step(st.st)) == SQLITE_ROW) {
        const qint64 key = sqlite3_column_int64(st.st, 0);
        Row r = readRow(st.st, 1);
        calc(r);
        FCache.insert(key, std::move(r));
    }
    if (rc != SQLITE_DONE)
        FConnection->fail(rc, FSql);
    // A row another program deleted meanwhile reads as empty.
    for (const QString &k : wanted)
        if (!FCache.contains(k.toLongLong()))
            FCache.insert(k.toLongLong(), Row(FFields.size()));
}

// Unkeyed rows come straight from FRows; keyed rows from the cache, fetching the page on a miss.
// After a fetch that does not throw, the key is cached, as fetchPage stores an empty row for any
// key its query did not return.
const Dataset::Row &Dataset::rowAt(int row)
{
    if (!FKeyed)
        return FRows.at(row);
    const qint64 key = FKeys[row];
    auto it = FCache.constFind(key);
    if (it == FCache.constEnd()) {
        fetchPage(row);
        it = FCache.constFind(key);
    }
    return *it;
}

// A row or field out of range gives a null QVariant instead of throwing; the stored value ignores
// the edit buffer.
QVariant Dataset::rawValue(int row, int fieldIndex)
{
    if (row < 0 || row >= recordCount() || fieldIndex < 0 || fieldIndex >= FFields.size())
        return QVariant();
    return rowAt(row).at(fieldIndex);
}

// Row -1 means the current row: during calc it is the row being calculated, in Edit or Insert the
// buffer. An explicit row that is the current one also reads the buffer while editing; any other
// row reads the stored values.
QVariant Dataset::currentValue(int row, int fieldIndex)
{
    if (row < 0) {
        if (FInCalc && FCalcRow)
            return FCalcRow->value(fieldIndex);
        if (FState == State::Edit || FState == State::Insert)
            return FBuffer.value(fieldIndex);
        row = FRow;
    } else if (row == FRow && (FState == State::Edit || FState == State::Insert)) {
        return FBuffer.value(fieldIndex);
    }
    return rawValue(row, fieldIndex);
}

// Brings a value to the field's type before it is buffered: a text longer than the field's size is
// refused (a double becomes comma text first), and integers, floats and dates go through the same
// conversions as the typed reads, so a date text is stored as a day number. An Unknown field keeps
// the value as given.
QVariant Dataset::convertForStore(const FieldDef &def, const QVariant &v) const
{
    if (v.isNull())
        return QVariant();
    switch (def.type) {
    case FieldType::String: {
        QString s = v.typeId() == QMetaType::Double ? floatText(v.toDouble()) : v.toString();
        if (def.size > 0 && s.size() > def.size)
            throw DatabaseError(DatabaseError::Kind::TooLong,
                                QStringLiteral("Tekst w polu [%1] jest za długi: %2 znaków, dopuszczalne %3.")
                                    .arg(def.name).arg(s.size()).arg(def.size));
        return s;
    }
    case FieldType::Integer: return integerOf(v, def.name);
    case FieldType::Float: return floatOf(v, def.name);
    case FieldType::DateTime: return dayOf(v, def.name);
    case FieldType::Unknown: break;
    }
    return v;
}

// Refuses calculated, read-only and rowid-key fields and fields without a result column, since
// post() writes only result columns; a conversion error throws before the buffer and the modified
// flag change.
void Dataset::setCurrentValue(int fieldIndex, const QVariant &v)
{
    if (FState != State::Edit && FState != State::Insert)
        throw DatabaseError(DatabaseError::Kind::State,
                            QStringLiteral("Zbiór danych nie jest w trybie edycji ani dopisywania."));
    const FieldDef &def = FFields.at(fieldIndex);
    if (def.calculated || def.readOnly || fieldIndex == FKeyField || FColumn.at(fieldIndex) < 0)
        throw DatabaseError(DatabaseError::Kind::State, QStringLiteral("Pole [%1] nie może być zmieniane.").arg(def.name));
    FBuffer[fieldIndex] = convertForStore(def, v);
    FModified[fieldIndex] = true;
}

int Dataset::recordCount() const
{
    if (FState == State::Inactive)
        return 0;
    return FKeyed ? static_cast<int>(FKeys.size()) : static_cast<int>(FRows.size());
}

// -1 for an unkeyed dataset or a row out of range.
qint64 Dataset::keyAt(int row) const
{
    if (!FKeyed || row < 0 || row >= static_cast<int>(FKeys.size()))
        return -1;
    return FKeys[row];
}

qint64 Dataset::currentKey() const
{
    if (!FKeyed || FRow < 0 || FRow >= static_cast<int>(FKeys.size()))
        return -1;
    return FKeys[FRow];
}

// Every cursor move, edit() and append() starts here; a pending edit is posted first, so a failed
// post, such as a conflict, throws before the move happens.
void Dataset::checkBrowse(const char *)
{
    if (FState == State::Inactive)
        throw DatabaseError(DatabaseError::Kind::State, QStringLiteral("Zbiór danych nie jest otwarty."));
    if (FState == State::Edit || FState == State::Insert)
        post();  // moving on saves the row being edited, as the grids expect
}

// Emits currentRowChanged only when the row really changes; BOF and EOF are left to the caller.
void Dataset::setRow(int row)
{
    if (row == FRow)
        return;
    FRow = row;
    emit currentRowChanged(row);
}

// BOF is set on the first row; EOF only when there are no rows.
void Dataset::first()
{
    checkBrowse("first");
    setRow(recordCount() > 0 ? 0 : -1);
    FBof = true;
    FEof = recordCount() == 0;
}

// The row becomes -1 when there are no rows, with both BOF and EOF set.
void Dataset::last()
{
    checkBrowse("last");
    setRow(recordCount() - 1);
    FEof = true;
    FBof = recordCount() == 0;
}

// At the last row the cursor stays and EOF is set, so a loop that steps until EOF visits the last
// row once.
void Dataset::next()
{
    checkBrowse("next");
    if (FRow + 1 < recordCount()) {
        setRow(FRow + 1);
        FBof = false;
        FEof = false;
    } else {
        FEof = true;
    }
}

// At the first row the cursor stays and BOF is set.
void Dataset::prior()
{
    checkBrowse("prior");
    if (FRow > 0) {
        setRow(FRow - 1);
        FBof = false;
        FEof = false;
    } else {
        FBof = true;
    }
}

// Returns false without moving for a row outside 0..recordCount()-1, though a pending edit has
// been posted by then; a successful move clears both BOF and EOF.
bool Dataset::moveTo(int row)
{
    checkBrowse("moveTo");
    if (row < 0 || row >= recordCount())
        return false;
    setRow(row);
    FBof = FEof = false;
    return true;
}

// Already editing or inserting: nothing changes and the buffer is kept. The buffer starts from the
// row rereadCurrent fetched when its key is still current, else from the cache; FOriginal keeps
// the values read, which post() checks the row against.
void Dataset::edit()
{
    if (FState == State::Edit || FState == State::Insert)
        return;
    checkBrowse("edit");
    if (!FKeyed)
        throw DatabaseError(DatabaseError::Kind::State, QStringLiteral("Tego zbioru danych nie można zmieniać."));
    if (FRow < 0)
        throw DatabaseError(DatabaseError::Kind::State, QStringLiteral("Brak wiersza do zmiany."));
    FBuffer = FRereadKey >= 0 && FRereadKey == currentKey() ? FRereadRow : rowAt(FRow);
    FOriginal = FBuffer;
    FModified = QVector<bool>(FFields.size(), false);
    FState = State::Edit;
}

// Reads the current row again from the file and puts it in the cache and the reread slot, which
// the next edit() starts from. A row deleted meanwhile comes back with all fields null and the
// result is false; false also, with the slot cleared, when the dataset is unkeyed, not on a row or
// not browsing.
bool Dataset::rereadCurrent()
{
    FRereadKey = -1;
    FRereadRow.clear();
    if (!FKeyed || FRow < 0 || FState != State::Browse)
        return false;
    const qint64 key = currentKey();
    Statement st(*FConnection, QStringLiteral("SELECT rowid AS kestrino_key, ") + FSelectList + QStringLiteral(" FROM ")
                              + quoteName(FTable) + QStringLiteral(" WHERE rowid = ?"));
    sqlite3_bind_int64(st.st, 1, key);
    const int rc = sqlite3_step(st.st);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        FConnection->fail(rc, FSql);
    const bool found = rc == SQLITE_ROW;
    Row r = found ? readRow(st.st, 1) : Row(FFields.size());
    if (found)
        calc(r);
    FCache.insert(key, r);
    FRereadKey = key;
    FRereadRow = std::move(r);
    emit rowChanged(FRow);
    return found;
}

// Posts any pending edit, then starts an empty buffer; FRow stays on the previous row until post()
// adds the new one at the end.
void Dataset::append()
{
    checkBrowse("append");
    if (!FKeyed)
        throw DatabaseError(DatabaseError::Kind::State, QStringLiteral("Do tego zbioru danych nie można dopisywać."));
    FBuffer = Row(FFields.size());
    FModified = QVector<bool>(FFields.size(), false);
    FState = State::Insert;
}

// The edit never touched the cache, so dropping the buffer shows the stored row again.
void Dataset::cancel()
{
    if (FState == State::Edit || FState == State::Insert)
        FState = State::Browse;
    FBuffer.clear();
    FModified.clear();
}

// Outside Edit and Insert it only returns the current key. Only fields marked modified are
// written, each under its result column name; an edit with no changes writes nothing but still
// returns to Browse.
qint64 Dataset::post()
{
    if (FState != State::Edit && FState != State::Insert)
        return currentKey();
    QStringList cols;
    QList<QVariant> values;
    QList<QVariant> expected;
    for (int i = 0; i < FFields.size(); ++i) {
        if (!FModified.value(i))
            continue;
        cols << quoteName(FColumnNames.at(FColumn.at(i)));
        values << FBuffer.at(i);
        expected << FOriginal.value(i);
    }
    qint64 key;
    if (FState == State::Edit) {
        key = currentKey();
        if (!cols.isEmpty()) {
            // Another program may have changed or deleted the row since it
            // was read: the update then matches no row and stores nothing.
            // Texts are compared exactly (the columns' own collation ignores
            // case), NULL equals only NULL.
            QStringList sets;
            QStringList checks;
            for (const QString &c : cols) {
                sets << c + QStringLiteral(" = ?");
                checks << c + QStringLiteral(" IS ? COLLATE BINARY");
            }
            // Example: changed columns a and b give "UPDATE t SET a = ?, b = ? WHERE rowid = ? AND
            // a IS ? COLLATE BINARY AND b IS ? COLLATE BINARY", bound as the new values, the key,
            // then the values read at edit().
            Statement st(*FConnection, QStringLiteral("UPDATE ") + quoteName(FTable) + QStringLiteral(" SET ")
                                      + sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE rowid = ? AND ")
                                      + checks.join(QStringLiteral(" AND ")));
            int n = 1;
            for (const QVariant &v : values)
                bindValue(st.st, n++, v);
            sqlite3_bind_int64(st.st, n++, key);
            for (const QVariant &v : expected)
                bindValue(st.st, n++, v);
            const int rc = sqlite3_step(st.st);
            if (rc != SQLITE_DONE)
                FConnection->fail(rc);
            // No changed row means the row was deleted or holds other values; the state stays Edit
            // with the buffer, so the user can cancel or retry.
            if (FConnection->changes() == 0)
                throw DatabaseError(DatabaseError::Kind::Conflict, conflictMessage());
        }
        // The cached row is dropped so the next read fetches what was actually stored.
        FCache.remove(key);
        FRereadKey = -1;
        FRereadRow.clear();
        FState = State::Browse;
        FBuffer.clear();
        emit rowChanged(FRow);
    } else {
        // Unchanged fields are left out so the table's defaults apply; with none changed, DEFAULT
        // VALUES inserts a row of defaults.
        QString sql = QStringLiteral("INSERT INTO ") + quoteName(FTable);
        if (cols.isEmpty()) {
            sql += QStringLiteral(" DEFAULT VALUES");
        } else {
            QStringList marks;
            for (int i = 0; i < cols.size(); ++i)
                marks << QStringLiteral("?");
            sql += QStringLiteral(" (") + cols.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (")
                   + marks.join(QStringLiteral(", ")) + QStringLiteral(")");
        }
        Statement st(*FConnection, sql);
        for (int i = 0; i < values.size(); ++i)
            bindValue(st.st, i + 1, values.at(i));
        const int rc = sqlite3_step(st.st);
        if (rc != SQLITE_DONE)
            FConnection->fail(rc);
        // The new rowid goes to the end of FKeys whatever the ORDER BY, and the cursor moves to
        // it; a requery puts it in its sorted place.
        key = FConnection->lastInsertRowId();
        // The insert signals surround the key append, so a view grows by exactly one row at the
        // end.
        emit rowAboutToBeInserted(static_cast<int>(FKeys.size()));
        FKeys.push_back(key);
        FState = State::Browse;
        FBuffer.clear();
        const int row = static_cast<int>(FKeys.size()) - 1;
        emit rowInserted(row);
        setRow(row);
        FBof = FEof = false;
    }
    return key;
}

// In Insert, removing only drops the unsaved new row. Otherwise any edit is cancelled, not posted,
// and the row is deleted by rowid; the cursor keeps its index, now the next row, or moves to the
// new last row, so removing row 4 of rows 0 to 4 leaves it on row 3. The row leaves the list even
// when the DELETE changed nothing.
void Dataset::remove()
{
    if (FState == State::Insert) {
        cancel();
        return;
    }
    cancel();
    if (FState == State::Inactive)
        throw DatabaseError(DatabaseError::Kind::State, QStringLiteral("Zbiór danych nie jest otwarty."));
    if (!FKeyed)
        throw DatabaseError(DatabaseError::Kind::State, QStringLiteral("Z tego zbioru danych nie można usuwać."));
    if (FRow < 0)
        throw DatabaseError(DatabaseError::Kind::State, QStringLiteral("Brak wiersza do usunięcia."));
    const qint64 key = currentKey();
    Statement st(*FConnection, QStringLiteral("DELETE FROM ") + quoteName(FTable) + QStringLiteral(" WHERE rowid = ?"));
    sqlite3_bind_int64(st.st, 1, key);
    const int rc = sqlite3_step(st.st);
    if (rc != SQLITE_DONE)
        FConnection->fail(rc);
    const int row = FRow;
    emit rowAboutToBeRemoved(row);
    FKeys.erase(FKeys.begin() + row);
    FCache.remove(key);
    emit rowRemoved(row);
    const int count = recordCount();
    FRow = row < count ? row : count - 1;
    FEof = count == 0;
    FBof = count == 0;
    emit currentRowChanged(FRow);
}

// Searches from the first row, moves to the first match and returns true, or returns false without
// moving. The rowid key is found in the key list without reading rows; numeric fields compare as
// doubles; text fields compare whole or by prefix (PartialKey), with case per CaseInsensitive; a
// null value finds the first null. Keyed datasets read pages as the search goes.
bool Dataset::locate(const QString &fieldName, const QVariant &value, int options)
{
    checkBrowse("locate");
    const int fi = fieldIndex(fieldName);
    if (fi < 0)
        throw DatabaseError(DatabaseError::Kind::Schema, QStringLiteral("Brak pola [%1] w zbiorze danych.").arg(fieldName));
    const FieldDef &def = FFields.at(fi);
    const int count = recordCount();
    // The key column is the rowid: no row needs to be read.
    if (fi == FKeyField && !value.isNull()) {
        // The value is trimmed, so " 42 " finds rowid 42; a value that is not a whole number
        // matches nothing.
        bool ok = false;
        const qint64 k = value.toString().trimmed().toLongLong(&ok);
        if (!ok)
            return false;
        for (int i = 0; i < count; ++i)
            if (FKeys[i] == k) {
                moveTo(i);
                return true;
            }
        return false;
    }
    const bool numeric = def.type == FieldType::Integer || def.type == FieldType::Float || def.type == FieldType::DateTime;
    double wantedNumber = 0;
    if (numeric && !value.isNull()) {
        // A text that parseMoney rejects cannot equal any number, so the search ends at once with
        // false.
        const auto d = value.typeId() == QMetaType::QString ? parseMoney(value.toString()) : std::optional<double>(value.toDouble());
        if (!d)
            return false;
        wantedNumber = *d;
    }
    const Qt::CaseSensitivity cs = (options & CaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    const QString wantedText = value.toString();
    for (int i = 0; i < count; ++i) {
        const QVariant v = rawValue(i, fi);
        bool match;
        if (value.isNull())
            match = v.isNull();
        else if (v.isNull())
            match = false;
        else if (numeric)
            match = v.toDouble() == wantedNumber;
        else if (options & PartialKey)
            match = v.toString().startsWith(wantedText, cs);
        else
            match = v.toString().compare(wantedText, cs) == 0;
        if (match) {
            moveTo(i);
            return true;
        }
    }
    return false;
}

} // namespace platform
