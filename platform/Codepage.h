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

// True when the text is what this program's data plausibly holds: letters of
// Latin scripts (Greek and Cyrillic ones only in words of their own, never
// inside a Latin word), combining accents after a letter, digits, blanks,
// punctuation and the symbols an office uses (currency, units, quotes,
// dashes, arrows, mathematical signs). Windows-1250 bytes that happen to be
// valid UTF-8 read as such text only by chance: "ÓŁ" (D3 A3) reads as the
// Cyrillic "ӣ" inside a Latin word, "ęłą" as a Hangul syllable.
bool isPlausibleText(const QString &text);

// Decodes a file's contents. A UTF-8 BOM means UTF-8 (the BOM is dropped).
// Otherwise each line is decoded on its own: UTF-8 when its bytes are valid
// UTF-8 and give plausible text (or hold a byte Windows-1250 leaves
// unassigned), else Windows-1250; so a file that mixes both (a stray byte in
// a file written in UTF-8) keeps every other line.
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
