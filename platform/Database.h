#pragma once
// The program's database connection: an encrypted SQLCipher data file that
// speaks the Jet SQL dialect the program's statements are written in.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <stdexcept>
#include <sys/types.h>

struct sqlite3;
struct stat;
struct sqlite3_stmt;

namespace platform {

// Every database failure the program can report, with a Polish message for the user.
class DatabaseError : public std::runtime_error {
public:
    enum class Kind {
        General,       // any SQL error
        Missing,       // the file does not exist
        NoCipher,      // the library cannot encrypt: refuse to work in the clear
        WrongKey,      // the password does not open the file
        NotADatabase,  // the file is not a data file of the program
        ReadOnly,      // the file or its folder cannot be written
        Locked,        // another program holds the file
        Schema,        // a table or column the program needs is missing
        TooLong,       // a text longer than its column allows
        Conversion,    // a value that does not convert to the field's type
        State,         // a dataset used in a state that does not allow it
        Damaged,       // a page of the file cannot be read back (a damaged file)
        Conflict,      // the row was changed or deleted elsewhere since it was read
        Replaced,      // another file took the data file's name since it was opened (a restore elsewhere)
        KeyChanged,    // the file no longer opens with the key it was opened with (password changed elsewhere)
    };
    DatabaseError(Kind kind, const QString &message);
    Kind kind() const { return FKind; }
    QString message() const { return FMessage; }

private:
    Kind FKind;
    QString FMessage;
};

// True for an error that comes from the data file itself (held by another
// program, not writable, replaced or re-keyed elsewhere), not from the statement: its message then names the
// file and the cause, and the statement's text would not help the user.
bool isFileError(const std::exception &e);

// What the user reads when an edit was refused because the row had been
// changed or deleted by another window or copy of the program meanwhile.
QString conflictMessage();

// Declared type of a column as the program sees it.
enum class FieldType { Unknown, Integer, Float, String, DateTime };

struct ColumnInfo {
    QString name;
    QString declaredType;  // as stored in the schema, e.g. "VARCHAR(200)"
    FieldType type = FieldType::Unknown;
    int size = 0;          // maximum text length, 0 = unlimited
    bool primaryKey = false;
};

// Maps a declared column type to the field type and text length.
FieldType fieldTypeOf(const QString &declaredType, int *size = nullptr);

// The page cache for a data file of `fileBytes` bytes, in KiB. Decrypting
// pages is the main cost of a query: a cache that holds the whole file (with
// room to grow) keeps a list of a million orders from reading and decrypting
// the file again at every filter change. At least 128 MiB; at most 1 GiB and
// a quarter of the machine's memory (`memoryBytes`, 0 when unknown).
qint64 pageCacheKiB(qint64 fileBytes, qint64 memoryBytes);

// One open data file. Opened in shared mode: several programs may use the file
// at once, each waiting up to the busy timeout for the others' writes.
class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    // Opens an existing data file with its key; throws DatabaseError (the file
    // is left untouched when it cannot be opened). Runs the after-connect hook;
    // when the hook throws, the connection is closed again and the error passes on.
    void open(const QString &path, const QString &key);
    void close();
    bool isOpen() const { return FHandle != nullptr; }
    // True once a read of this file failed as damaged (until it is closed). From
    // then on nothing is written into it: every statement that would change the
    // file is refused with the damage message, so a half-readable file is not
    // made worse and the user is never told only of the damage after a write.
    bool isDamaged() const { return FHandle != nullptr && FDamaged; }
    QString damagedMessage() const;
    // Why nothing may be written into the file now: it was found damaged, its
    // mode bits no longer allow writing (counted even for root, as at opening),
    // or another file has taken its name since it was opened. nullopt when
    // writing may go on.
    std::optional<DatabaseError> writeProblem() const;
    // Throws writeProblem() when `st` would change the file (and finalizes `st`).
    void refuseUnsafeWrite(sqlite3_stmt *st) const;
    // What happened to the file since it was opened, as another copy of the
    // program may do it: replaced by another file (a restore), or no longer
    // readable with the key in use (a password change). nullopt when neither;
    // a file busy with another program's write counts as unchanged.
    std::optional<DatabaseError> fileChange() const;
    QString path() const { return FPath; }

    // Makes a new, empty encrypted data file (the file must not exist).
    static void create(const QString &path, const QString &key);

    void setBusyTimeout(int msecs);
    int busyTimeout() const { return FBusyTimeout; }
    void setAfterConnect(std::function<void(Connection &)> hook) { FAfterConnect = std::move(hook); }
    // Datasets on the connection close with it.
    void addCloseListener(const void *owner, std::function<void()> onClose);
    void removeCloseListener(const void *owner);

    // Runs a statement (or several, for the Jet forms that need it) without a
    // result; throws DatabaseError.
    void exec(const QString &jetSql);
    // Number of rows changed by the last statement.
    int changes() const;
    qint64 lastInsertRowId() const;

    // Changes the data file's key (ALTER DATABASE PASSWORD does the same).
    void rekey(const QString &newKey);

    // Nested transactions are savepoints.
    void begin();
    void commit();
    void rollback();
    // Rolls back unless committed.
    class Transaction {
    public:
        explicit Transaction(Connection &c) : FConnection(c) { FConnection.begin(); }
        ~Transaction() { if (!FDone) { try { FConnection.rollback(); } catch (...) {} } }
        void commit() { FConnection.commit(); FDone = true; }
    private:
        Connection &FConnection;
        bool FDone = false;
    };

    bool tableExists(const QString &table);
    QList<ColumnInfo> columns(const QString &table);

    sqlite3 *handle() const { return FHandle; }
    // Throws DatabaseError with the connection's last message.
    [[noreturn]] void fail(int rc, const QString &sql = QString()) const;

private:
    void execNative(const QString &sql);
    // The name still leads to the file that was opened (what it leads to in `now`, when given).
    bool sameFile(struct stat *now = nullptr) const;
    void alterAdd(const QString &table, const QList<QPair<QString, QString>> &columns);

    sqlite3 *FHandle = nullptr;
    QString FPath;
    QString FKey;
    int FBusyTimeout = 5000;
    int FDepth = 0;
    mutable bool FDamaged = false;
    // The file's identity when it was opened: a rename over its name gives another.
    dev_t FDevice = 0;
    ino_t FInode = 0;
    std::function<void(Connection &)> FAfterConnect;
    QList<QPair<const void *, std::function<void()>>> FCloseListeners;
};

// A name as a SQLite identifier, in double quotes.
QString quoteName(const QString &name);

// The Jet dialect in SQLite terms.
namespace jet {
// Index of the character that closes the '...', "...", `...` or [...] opening
// at `start` (the text's length when it is not closed); -1 when none opens there.
int quotedEnd(const QString &sql, int start);
// False when another statement follows the first: Jet runs one statement per text.
bool isSingleStatement(const QString &sql);
// Splits a list at the commas outside parentheses and quotes; the parts are trimmed.
QStringList splitTopLevel(const QString &list);
// Date literals #MM-dd-yyyy[ hh:mm[:ss]]# outside string literals become day numbers.
QString translateDates(const QString &sql);
// A Jet column type (varchar(n), counter, double, date, memo ...) as a SQLite column definition.
QString translateType(const QString &jetType, const QString &rest);
// Compares two texts as Polish sorts them, ignoring letter case.
int comparePolish(const QString &a, const QString &b);
// LIKE with % and _ (and an optional escape), ignoring letter case in Polish.
bool like(const QString &pattern, const QString &text, QChar escape = QChar());
} // namespace jet

} // namespace platform
