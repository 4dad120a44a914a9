#pragma once
// Text files of the Windows era are Windows-1250; the program itself works in
// UTF-8. These conversions go through iconv and never lose a character
// silently: what Windows-1250 cannot hold becomes '?' and is counted.
#include <QByteArray>
#include <QString>

namespace platform {

// True when the bytes are well-formed UTF-8 (overlongs, surrogates and
// values above U+10FFFF are refused).
bool isValidUtf8(const QByteArray &bytes);

// Decodes a file's contents: a UTF-8 BOM, or valid UTF-8 holding non-ASCII
// bytes, means UTF-8 (the BOM is dropped); anything else is Windows-1250.
QString decodeFileText(const QByteArray &bytes);

// Windows-1250 bytes to text; the five unassigned bytes become U+FFFD.
QString fromWindows1250(const QByteArray &bytes);

struct Windows1250Text {
    QByteArray bytes;
    int replaced = 0;        // characters written as '?'
    QString replacedChars;   // those characters, each once, in order of appearance
};

// Text to Windows-1250; characters it cannot hold are written as '?'.
Windows1250Text toWindows1250(const QString &text);

} // namespace platform
