#pragma once
// A query over the data file with a current row, in the manner of the
// record-set objects of desktop database tools: SQL text, open/requery, fields by
// name, navigation, Edit/Append/Post/Cancel/Delete, Locate, declared
// (persistent) fields, calculated fields and display texts per field.
//
// A select on one table keeps only the ordered row keys (rowid) and reads the
// rows in pages when they are needed, so a list of 100 000 orders opens,
// filters and scrolls without reading every row. Other selects (joins,
// distinct, sums) are read whole and are read-only.
#include "platform/Database.h"

#include <QHash>
#include <QObject>
#include <QVariant>
#include <QVector>
#include <functional>
#include <optional>
#include <vector>

namespace platform {

class Dataset;

// A declared field: its column, type and presentation.
struct FieldDef {
    QString name;
    FieldType type = FieldType::Unknown;
    int size = 0;             // text length; 0 = the column's own
    bool calculated = false;  // filled by the dataset's calc handler, not read from the query
    bool readOnly = false;
    int tag = 0;
    QString displayLabel;     // empty = the name
    int displayWidth = 0;
};

// One field of a dataset, read from one row (the current row unless bound to another).
class Field {
public:
    Field() = default;
    Field(Dataset *ds, int index, int row = -1) : FDataset(ds), FIndex(index), FRow(row) {}

    bool isValid() const { return FDataset != nullptr && FIndex >= 0; }
    const FieldDef &def() const;
    QString name() const { return def().name; }
    FieldType type() const { return def().type; }
    int size() const { return def().size; }
    int tag() const { return def().tag; }
    QString displayLabel() const { return def().displayLabel.isEmpty() ? def().name : def().displayLabel; }
    Dataset &dataset() const { return *FDataset; }
    int index() const { return FIndex; }

    QVariant value() const;
    bool isNull() const { return value().isNull(); }
    // NULL reads as an empty text or 0. A text that is not a number throws DatabaseError (Conversion).
    QString asString() const;
    qint64 asInteger() const;
    double asFloat() const;
    double asDateTime() const;  // day number since 30 December 1899; 0 = none
    // The text the grid shows: the field's display handler, else the default text.
    QString displayText() const;
    QString defaultText() const;

    // Only while the dataset is in Edit or Insert state (or inside the calc handler for a calculated field).
    void setValue(const QVariant &v) const;
    void setNull() const { setValue(QVariant()); }

private:
    Dataset *FDataset = nullptr;
    int FIndex = -1;
    int FRow = -1;
};

class Dataset : public QObject {
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Edit, Insert };
    using DisplayHandler = std::function<QString(const Field &)>;
    using CalcHandler = std::function<void(Dataset &)>;

    explicit Dataset(Connection *connection = nullptr, QObject *parent = nullptr);
    ~Dataset() override;

    void setConnection(Connection *c);
    Connection *connection() const { return FConnection; }

    void setSql(const QString &sql);
    QString sql() const { return FSql; }

    // Runs the SQL text as a query that returns rows; throws DatabaseError.
    void open();
    // Runs it again, keeping the current row when that row is still there.
    void requery();
    // Runs the SQL text as a statement without rows; throws DatabaseError.
    void execSql();
    void close();
    bool isActive() const { return FState != State::Inactive; }
    State state() const { return FState; }

    // Declared fields. With any declared, only they exist, in their order, and
    // open() fails when the query lacks one of the data fields.
    void addField(const FieldDef &def);
    void clearFields();
    void setOnCalcFields(CalcHandler h) { FOnCalc = std::move(h); }
    void setOnGetText(const QString &field, DisplayHandler h);

    int fieldCount() const { return FFields.size(); }
    Field field(int index) { return Field(this, index); }
    Field fieldAt(int row, int index) { return Field(this, index, row); }
    // Throws DatabaseError when there is no such field.
    Field fieldByName(const QString &name);
    Field operator[](const QString &name) { return fieldByName(name); }
    std::optional<Field> findField(const QString &name);
    int fieldIndex(const QString &name) const;

    int recordCount() const;
    bool isEmpty() const { return recordCount() == 0; }
    int recNo() const { return FRow; }  // 0-based current row, -1 when empty
    bool eof() const { return FEof; }
    bool bof() const { return FBof; }
    void first();
    void last();
    void next();
    void prior();
    bool moveTo(int row);

    // Reads the current row afresh from the file (not from what was read
    // before), so that an edit starts from the row as stored now; the next
    // edit() of this row compares against exactly these values. False when
    // the row is no longer in the file.
    bool rereadCurrent();

    // Editing. Post() returns the row's key (the new key after an Append).
    // Several programs may have the file open: posting an edit stores it only
    // when the row is still there and the changed columns still hold what was
    // read (by rereadCurrent(), else when the row was first read); otherwise
    // it throws DatabaseError (Conflict), stores nothing and stays in Edit.
    void edit();
    void append();
    qint64 post();
    void cancel();
    void remove();  // Delete of the current row
    bool isUpdatable() const { return FKeyed; }
    QString tableName() const { return FTable; }
    qint64 currentKey() const;
    // The key of a row of a one-table select (without fetching the row); -1 outside.
    qint64 keyAt(int row) const;

    enum LocateOption { CaseInsensitive = 1, PartialKey = 2 };
    // Moves to the first row whose field equals the value; false leaves the current row.
    bool locate(const QString &field, const QVariant &value, int options = 0);

    // Values of a row (fetched on demand); for the fields in declared order.
    QVariant rawValue(int row, int fieldIndex);

signals:
    void aboutToReset();
    void reset();                  // opened, requeried or closed
    void rowChanged(int row);      // posted
    void rowAboutToBeInserted(int row);
    void rowInserted(int row);     // appended and posted
    void rowAboutToBeRemoved(int row);
    void rowRemoved(int row);      // deleted
    void currentRowChanged(int row);

private:
    friend class Field;
    using Row = QVector<QVariant>;

    void prepareFields(const QStringList &names, const QStringList &declTypes);
    const Row &rowAt(int row);
    void fetchPage(int row);
    Row readRow(void *stmt, int firstColumn);
    void calc(Row &row);
    QVariant currentValue(int row, int fieldIndex);
    void setCurrentValue(int fieldIndex, const QVariant &v);
    void checkBrowse(const char *what);
    void setRow(int row);
    void clearCache();
    QVariant convertForStore(const FieldDef &def, const QVariant &v) const;

    Connection *FConnection = nullptr;
    QString FSql;
    State FState = State::Inactive;

    QList<FieldDef> FDeclared;
    QHash<QString, DisplayHandler> FDisplay;  // lower-case field name
    CalcHandler FOnCalc;

    // Fields of the open dataset.
    QList<FieldDef> FFields;
    QVector<int> FColumn;  // result column of each field, -1 for calculated
    QStringList FColumnNames;

    // Keyed (one table) mode.
    bool FKeyed = false;
    QString FTable;
    QString FSelectList;
    std::vector<qint64> FKeys;
    QHash<qint64, Row> FCache;
    int FKeyField = -1;  // field holding the rowid (INTEGER PRIMARY KEY), -1 none

    // Whole-result mode.
    std::vector<Row> FRows;

    int FRow = -1;
    bool FEof = true;
    bool FBof = true;

    // Edit buffer.
    Row FBuffer;
    QVector<bool> FModified;
    Row FOriginal;         // the edited row as read, which post() expects to find
    qint64 FRereadKey = -1; // key of the row read by rereadCurrent(), -1 none
    Row FRereadRow;
    int FInsertRow = -1;
    Row *FCalcRow = nullptr;
    bool FInCalc = false;
};

} // namespace platform
