#pragma once
// The settings file with the semantics of Windows profile files: sections and
// keys compare case-insensitively, values are kept as written, a key is
// updated on its own line, and every other line (comments, unknown sections
// and keys) is kept. Not QSettings: that one splits values at commas, cuts
// them at ';', escapes keys and rewrites the whole file in its own order.
//
// Every line the program did not change is written back with the very bytes it
// was read from (its code page, its line end, letters decomposed or not), so
// that a line misread, or written by hand in another editor, is never spoilt.
// Lines end at CR LF, a lone LF or a lone CR (older Mac editors), each line
// keeping its own; a line the program adds takes the file's most common line
// end (LF in a new file). A UTF-16 file (with its byte-order mark) stays UTF-16
// in its byte order; in any other file changed and added lines are UTF-8.
// Changes are made in memory and written by updateFile() in one atomic step
// (temporary file + rename; a new file gets mode 0600, since it holds the mail
// password, and an existing one keeps the mode its user gave it). A file the
// user may not write is not replaced.
#include <QString>
#include <QStringList>

namespace platform {

class IniFile {
public:
    // Reads the file; a missing file is an empty one. The text is decoded by
    // decodeFileText: UTF-8, or Windows-1250 (files from the Windows era) where
    // that reading is plainly the better one, line by line; UTF-16 by its mark.
    explicit IniFile(const QString &path);

    const QString &path() const { return FPath; }
    // False when the file exists but could not be read: updateFile() then
    // refuses to write, so the user's file is never replaced by our few keys.
    bool readOk() const { return FReadOk; }

    // The value with its letters composed (platform::composed, as the file reader
    // composes text), as the program keeps text.
    QString readString(const QString &section, const QString &key, const QString &defaultValue) const;
    // The value as written, composed or not: a path names its file, and a password
    // opens its account, by the very characters written.
    QString readStringAsWritten(const QString &section, const QString &key, const QString &defaultValue) const;
    // Decimal integer with an optional sign; anything else gives the default.
    int readInteger(const QString &section, const QString &key, int defaultValue) const;
    // Read as an integer: any value but 0 is true.
    bool readBool(const QString &section, const QString &key, bool defaultValue) const;
    bool sectionExists(const QString &section) const;
    bool valueExists(const QString &section, const QString &key) const;

    // A line break inside a value would start a new line of the file (and so
    // could forge other keys); it is written as a blank. Writing the value a key
    // holds (as either read gives it) leaves its line as it was.
    void writeString(const QString &section, const QString &key, const QString &value);
    void writeInteger(const QString &section, const QString &key, int value);
    void writeBool(const QString &section, const QString &key, bool value); // 1 or 0

    // Writes the lines the program changed or added (in UTF-8, or in the UTF-16 of
    // a UTF-16 file), every other line as it was read. False when it could not be written (or was not
    // readable in the first place); the old file then stays as it was.
    bool updateFile();
    // Why the last updateFile() failed, in Polish ("Nie można zapisać pliku ...: <cause>."); empty after a success.
    QString lastError() const { return FLastError; }

    // The file's text as it would be written.
    QString text() const;

private:
    struct Found {
        int line = -1;       // the key's line, or -1
        int sectionLine = -1; // the section's header line, or -1
        int insertAt = -1;   // where a new key of that section goes
    };
    Found find(const QString &section, const QString &key) const;
    static bool sectionName(const QString &line, QString *name);
    static bool keyValue(const QString &line, QString *key, QString *value);

    QByteArray encoded(const QString &text) const;
    QString lineEnd(int line) const;

    enum class Encoding { Utf8, Utf16LE, Utf16BE };

    QString FPath;
    QStringList FLines;
    QStringList FEnds;        // per line, its line end ("\r\n", "\n", "\r"; none after the file's last line)
    QList<QByteArray> FBytes; // per line, its bytes as read (with its line end); empty once the program changed it
    QByteArray FBom;          // the byte-order mark the file starts with
    Encoding FEncoding = Encoding::Utf8; // of the lines the program writes
    QString FEol = QStringLiteral("\n"); // the line end of the lines the program adds
    bool FReadOk = true;
    QString FLastError;
};

} // namespace platform
