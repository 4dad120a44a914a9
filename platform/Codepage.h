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

// How decodeFileText leaves letters written decomposed (a letter followed by
// combining accents, as some Mac programs write "Łódź").
enum class Composition {
    Compose, // composed (see composed): each accented letter one character, as Windows-1250 and the data file hold it
    AsWritten // as the file holds them: a path names its file by the very characters written
};

// Decodes a file's contents. A byte-order mark says what the file is: UTF-8,
// or UTF-16 in either byte order (a spreadsheet's "Unicode text"); the mark is
// dropped, and so is one at the start of any line (files joined end to end,
// `cat a.csv b.csv`, bring the second one's mark there). Otherwise each line is judged on its own, so a file that mixes both
// (a line added by hand in another editor) keeps every line. A line that is
// valid UTF-8 is read as UTF-8 unless its Windows-1250 reading is plainly the
// better one: the two readings of every multi-byte sequence are weighed
// against each other in their place in the line. Windows-1250 Polish capitals
// that happen to form UTF-8 ("ÓŁ" is D3 A3) read as a letter of another
// script inside a Latin word ("KӣKO"), while their own reading is Polish
// letters in the case of the word around them; UTF-8 Polish read as
// Windows-1250 gives pairs such as "Ĺ»", "Ăł", "Ä…" that no Polish text holds,
// and a Windows-1250 reading with a byte that code page leaves undefined (81, 83,
// 88, 90, 98) inside a UTF-8 sequence is never taken.
// Where neither reading is plainly better (a password mixing Latin and
// Cyrillic, "5μm", a name in Chinese) the line is UTF-8. On a line that is not
// valid UTF-8, a byte outside any UTF-8 sequence counts for Windows-1250; when
// the line stays UTF-8, that byte alone is read as Windows-1250, so a stray
// byte in a file written in UTF-8 spoils only itself.
QString decodeFileText(const QByteArray &bytes, Composition composition = Composition::Compose);

// The text composed (NFC) as decodeFileText composes it, and the settings file its
// values: each accented letter one character where Unicode has one, but a letter
// with more than 30 marks in a row on it (more than Unicode's stream-safe text
// format allows, counted in the letters' decompositions) stays as written, and
// only it: the letters before and after it compose as they would without it. Costs
// in proportion to the text's length, whatever it holds.
QString composed(QStringView text);

// True when the bytes start with the byte-order mark of UTF-16 (either order).
bool startsWithUtf16Bom(const QByteArray &bytes);
// True when the bytes after the UTF-16 byte-order mark are whole, well-formed UTF-16.
bool isValidUtf16(const QByteArray &bytes);

// Windows-1250 bytes to text; the five unassigned bytes become U+FFFD.
QString fromWindows1250(const QByteArray &bytes);

struct Windows1250Text {
    QByteArray bytes;
    int replaced = 0;        // characters written as '?'
    QString replacedChars;   // those characters, each once, in order of appearance
};

// Text to Windows-1250; characters it cannot hold are written as '?'.
Windows1250Text toWindows1250(const QString &text);

// The length of the line end at text[i]: 2 for CR LF, 1 for a lone CR or a lone LF, else 0.
// The line ends of the text files the program reads (older Mac editors end lines with CR
// alone); decodeFileText keeps each CR and LF as it is, so the text's line ends are the
// file's, one for one.
qsizetype lineEndLength(QStringView text, qsizetype i);

} // namespace platform
