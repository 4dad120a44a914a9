#include "platform/IniFile.h"

#include "platform/Codepage.h"
#include "platform/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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
    FCrlf = text.contains(QLatin1String("\r\n"));
    FLines = text.split(QLatin1Char('\n'));
    for (QString &l : FLines)
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
    if (!FLines.isEmpty() && FLines.last().isEmpty())
        FLines.removeLast(); // the final line break
    // Each line's own bytes; decoding keeps every line feed, so the lines pair up (but in a
    // UTF-16 file, which is written back in UTF-8 whole).
    if (!startsWithUtf16Bom(bytes)) {
        for (qsizetype start = 0; start < bytes.size();) {
            const qsizetype lf = bytes.indexOf('\n', start);
            const qsizetype end = lf < 0 ? bytes.size() : lf + 1;
            FBytes.append(bytes.mid(start, end - start));
            start = end;
        }
    }
    if (FBytes.size() != FLines.size())
        FBytes.clear();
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
    return readStringAsWritten(section, key, defaultValue).normalized(QString::NormalizationForm_C);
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
        if (old == v || old.normalized(QString::NormalizationForm_C) == v)
            return; // the value it holds: the line stays as written
        FLines[f.line] = k + QLatin1Char('=') + v;
        FBytes[f.line].clear();
        return;
    }
    if (f.sectionLine >= 0) {
        FLines.insert(f.insertAt, key.trimmed() + QLatin1Char('=') + v);
        FBytes.insert(f.insertAt, QByteArray());
        return;
    }
    if (!FLines.isEmpty() && !FLines.last().trimmed().isEmpty()) {
        FLines.append(QString());
        FBytes.append(QByteArray());
    }
    FLines.append(QLatin1Char('[') + section.trimmed() + QLatin1Char(']'));
    FLines.append(key.trimmed() + QLatin1Char('=') + v);
    FBytes.append(QByteArray());
    FBytes.append(QByteArray());
}

void IniFile::writeInteger(const QString &section, const QString &key, int value)
{
    writeString(section, key, QString::number(value));
}

void IniFile::writeBool(const QString &section, const QString &key, bool value)
{
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

QString IniFile::text() const
{
    const QString eol = FCrlf ? QStringLiteral("\r\n") : QStringLiteral("\n");
    QString out;
    for (const QString &l : FLines)
        out += l + eol;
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
    const QByteArray eol = FCrlf ? QByteArrayLiteral("\r\n") : QByteArrayLiteral("\n");
    QByteArray data;
    for (int i = 0; i < FLines.size(); ++i) {
        const QByteArray &read = FBytes.at(i);
        if (read.isEmpty()) {
            data += FLines.at(i).toUtf8() + eol;
        } else {
            data += read;
            if (!read.endsWith('\n') && i + 1 < FLines.size())
                data += eol; // the file's last line, no longer last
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
