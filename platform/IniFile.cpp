#include "platform/IniFile.h"

#include "platform/Codepage.h"
#include "platform/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringEncoder>

namespace platform {

IniFile::IniFile(const QString &path) : FPath(path)
{
    QFile f(path);
    if (!f.exists())
        return;
    if (!f.open(QIODevice::ReadOnly)) {
        FReadOk = false;
        return;
    }
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        FReadOk = false;
        return;
    }
    const QString text = decodeFileText(bytes, Composition::AsWritten);
    if (bytes.startsWith("\xFF\xFE"))
        FEncoding = Encoding::Utf16LE;
    else if (bytes.startsWith("\xFE\xFF"))
        FEncoding = Encoding::Utf16BE;
    FBom = FEncoding != Encoding::Utf8 ? bytes.left(2)
                                       : bytes.startsWith("\xEF\xBB\xBF") ? bytes.left(3) : QByteArray();

    // The lines of the text, each with its own line end.
    QHash<QString, int> endCounts;
    for (qsizetype i = 0; i < text.size();) {
        qsizetype end = i;
        while (end < text.size() && lineEndLength(text, end) == 0)
            ++end;
        const qsizetype endLength = lineEndLength(text, end);
        FLines.append(text.mid(i, end - i));
        FEnds.append(text.mid(end, endLength));
        if (endLength > 0)
            ++endCounts[FEnds.last()];
        i = end + endLength;
    }
    // New lines take the line end most lines have; on a tie, the one seen first.
    int most = 0;
    for (const QString &e : std::as_const(FEnds))
        if (endCounts.value(e) > most) {
            most = endCounts.value(e);
            FEol = e;
        }

    // Each line's own bytes: decodeFileText keeps every CR and LF, and no other character's
    // bytes hold one, so the file's line ends are the text's, in the file's code units.
    const qsizetype unit = FEncoding == Encoding::Utf8 ? 1 : 2;
    const auto unitAt = [&](qsizetype b) -> char16_t {
        const auto first = static_cast<unsigned char>(bytes[b]);
        if (unit == 1)
            return first;
        const auto second = static_cast<unsigned char>(bytes[b + 1]);
        return FEncoding == Encoding::Utf16LE ? char16_t(first | second << 8) : char16_t(first << 8 | second);
    };
    bool paired = true;
    qsizetype b = FBom.size();
    for (int l = 0; l < FLines.size() && paired; ++l) {
        const qsizetype start = b;
        while (b + unit <= bytes.size() && unitAt(b) != u'\r' && unitAt(b) != u'\n')
            b += unit;
        for (const QChar c : FEnds.at(l)) {
            paired = paired && b + unit <= bytes.size() && unitAt(b) == c.unicode();
            b += unit;
        }
        if (l + 1 == FLines.size() && FEnds.at(l).isEmpty())
            b = bytes.size(); // an odd byte closing a UTF-16 file with it
        FBytes.append(bytes.mid(start, b - start));
    }
    if (paired && b < bytes.size() && !FBytes.isEmpty()) {
        FBytes.last() += bytes.mid(b); // an odd byte after a UTF-16 file's last line end
        b = bytes.size();
    }
    if (!paired || b != bytes.size())
        FBytes.clear(); // cannot happen; were it to, every line is written from its text
    FBytes.resize(FLines.size());
}

bool IniFile::sectionName(const QString &line, QString *name)
{
    const QString t = line.trimmed();
    if (!t.startsWith(QLatin1Char('[')))
        return false;
    const int close = t.indexOf(QLatin1Char(']'));
    if (close < 0)
        return false;
    *name = t.mid(1, close - 1).trimmed();
    return true;
}

bool IniFile::keyValue(const QString &line, QString *key, QString *value)
{
    const QString t = line.trimmed();
    if (t.isEmpty() || t.startsWith(QLatin1Char(';')))
        return false;
    const int eq = t.indexOf(QLatin1Char('='));
    if (eq <= 0)
        return false;
    *key = t.left(eq).trimmed();
    *value = t.mid(eq + 1).trimmed();
    return !key->isEmpty();
}

IniFile::Found IniFile::find(const QString &section, const QString &key) const
{
    Found f;
    const QString wantSection = section.trimmed();
    const QString wantKey = key.trimmed();
    bool inSection = false;
    for (int i = 0; i < FLines.size(); ++i) {
        QString name;
        if (sectionName(FLines.at(i), &name)) {
            if (inSection)
                break; // only the first section of that name counts
            if (name.compare(wantSection, Qt::CaseInsensitive) == 0) {
                inSection = true;
                f.sectionLine = i;
                f.insertAt = i + 1;
            }
            continue;
        }
        if (!inSection)
            continue;
        if (!FLines.at(i).trimmed().isEmpty())
            f.insertAt = i + 1; // new keys go after the section's last non-blank line
        QString k, v;
        if (keyValue(FLines.at(i), &k, &v) && k.compare(wantKey, Qt::CaseInsensitive) == 0) {
            f.line = i;
            return f;
        }
    }
    return f;
}

QString IniFile::readString(const QString &section, const QString &key, const QString &defaultValue) const
{
    return composed(readStringAsWritten(section, key, defaultValue));
}

QString IniFile::readStringAsWritten(const QString &section, const QString &key, const QString &defaultValue) const
{
    const Found f = find(section, key);
    if (f.line < 0)
        return defaultValue;
    QString k, v;
    keyValue(FLines.at(f.line), &k, &v);
    return v;
}

int IniFile::readInteger(const QString &section, const QString &key, int defaultValue) const
{
    if (!valueExists(section, key))
        return defaultValue;
    bool ok = false;
    const int v = readString(section, key, QString()).toInt(&ok, 10);
    return ok ? v : defaultValue;
}

bool IniFile::readBool(const QString &section, const QString &key, bool defaultValue) const
{
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

bool IniFile::sectionExists(const QString &section) const { return find(section, QString()).sectionLine >= 0; }

bool IniFile::valueExists(const QString &section, const QString &key) const { return find(section, key).line >= 0; }

void IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    QString v = value;
    v.replace(QLatin1String("\r\n"), QLatin1String(" "));
    v.replace(QLatin1Char('\r'), QLatin1Char(' '));
    v.replace(QLatin1Char('\n'), QLatin1Char(' '));
    const Found f = find(section, key);
    if (f.line >= 0) {
        QString k, old;
        keyValue(FLines.at(f.line), &k, &old);
        if (old == v || composed(old) == v)
            return; // the value it holds: the line stays as written
        FLines[f.line] = k + QLatin1Char('=') + v;
        FBytes[f.line].clear();
        return;
    }
    const auto insert = [this](int at, const QString &line) {
        FLines.insert(at, line);
        FEnds.insert(at, FEol);
        FBytes.insert(at, QByteArray());
    };
    if (f.sectionLine >= 0) {
        insert(f.insertAt, key.trimmed() + QLatin1Char('=') + v);
        return;
    }
    if (!FLines.isEmpty() && !FLines.last().trimmed().isEmpty())
        insert(FLines.size(), QString());
    insert(FLines.size(), QLatin1Char('[') + section.trimmed() + QLatin1Char(']'));
    insert(FLines.size(), key.trimmed() + QLatin1Char('=') + v);
}

void IniFile::writeInteger(const QString &section, const QString &key, int value)
{
    writeString(section, key, QString::number(value));
}

void IniFile::writeBool(const QString &section, const QString &key, bool value)
{
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

// A changed line keeps its own line end; the file's last line, unended, gains one when lines follow it.
QString IniFile::lineEnd(int line) const
{
    const QString &end = FEnds.at(line);
    return end.isEmpty() && line + 1 < FLines.size() ? FEol : end;
}

QByteArray IniFile::encoded(const QString &text) const
{
    if (FEncoding == Encoding::Utf8)
        return text.toUtf8();
    QStringEncoder utf16(FEncoding == Encoding::Utf16LE ? QStringEncoder::Utf16LE : QStringEncoder::Utf16BE);
    return utf16.encode(text);
}

QString IniFile::text() const
{
    QString out;
    for (int i = 0; i < FLines.size(); ++i)
        out += FLines.at(i) + lineEnd(i);
    return out;
}

bool IniFile::updateFile()
{
    if (!FReadOk) {
        FLastError = QStringLiteral("Nie można zapisać pliku %1: nie udało się go wcześniej odczytać.")
                         .arg(QDir::toNativeSeparators(FPath));
        return false;
    }
    // Keep a symbolic link a link: replace the file it points to.
    QString target = FPath;
    const QFileInfo info(FPath);
    if (info.isSymLink()) {
        const QString resolved = info.canonicalFilePath();
        if (!resolved.isEmpty())
            target = resolved;
    }
    const qsizetype unit = FEncoding == Encoding::Utf8 ? 1 : 2;
    QByteArray data = FBom;
    for (int i = 0; i < FLines.size(); ++i) {
        const QByteArray &read = FBytes.at(i);
        // A stray byte closing a UTF-16 file would shift every line after it: then the line
        // is written from its text.
        if (read.isEmpty() || (read.size() % unit != 0 && i + 1 < FLines.size())) {
            data += encoded(FLines.at(i) + lineEnd(i));
        } else {
            data += read;
            if (FEnds.at(i).isEmpty())
                data += encoded(lineEnd(i)); // the file's last line, no longer last
        }
    }
    // Temporary file + rename, every write, the sync and the close checked.
    SafeFile file(target);
    file.setNewFileMode(0600);
    const bool ok = file.open() && file.write(data) == data.size() && file.commit();
    FLastError = ok ? QString() : file.errorText();
    return ok;
}

} // namespace platform
