#pragma once
// Shared helpers of the tests that look at files: the sqlite3 / sqlcipher
// command-line tools run on real files, and a file read or written whole.
#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <gtest/gtest.h>
#include <ostream>

namespace testutil {

struct CliResult {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs a command-line tool with the script on its standard input.
inline CliResult runCli(const QString &program, const QString &file, const QString &script)
{
    QProcess p;
    p.start(program, {file});
    p.write(script.toUtf8());
    p.closeWriteChannel();
    p.waitForFinished(60000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

inline QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// Writes the bytes as the whole file; a failure fails the test.
inline void writeFile(const QString &path, const QByteArray &data)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(f.write(data), data.size());
}

} // namespace testutil

// Readable QString values in test failure messages.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
