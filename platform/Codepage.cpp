#include "platform/Codepage.h"

#include <cerrno>
#include <iconv.h>
#include <stdexcept>

namespace platform {
namespace {

// One iconv descriptor per conversion, closed on scope exit.
class Converter {
public:
    Converter(const char *to, const char *from) : FIconv(iconv_open(to, from))
    {
        if (FIconv == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error("iconv_open failed");
    }
    ~Converter() { iconv_close(FIconv); }
    Converter(const Converter &) = delete;
    Converter &operator=(const Converter &) = delete;

    // Converts as much as it can; returns false at an invalid input sequence,
    // with `in`/`inLeft` pointing at it.
    bool run(char *&in, size_t &inLeft, QByteArray &out)
    {
        char buffer[4096];
        while (inLeft > 0) {
            char *o = buffer;
            size_t oLeft = sizeof buffer;
            const size_t r = iconv(FIconv, &in, &inLeft, &o, &oLeft);
            out.append(buffer, static_cast<int>(sizeof buffer - oLeft));
            if (r == static_cast<size_t>(-1)) {
                if (errno == E2BIG)
                    continue;
                return false; // EILSEQ or EINVAL
            }
        }
        return true;
    }

    void reset() { iconv(FIconv, nullptr, nullptr, nullptr, nullptr); }

private:
    iconv_t FIconv;
};

// Bytes that Windows-1250 leaves unassigned: text holding one is not Windows-1250.
bool hasUnassignedWindows1250(const QByteArray &bytes)
{
    for (char c : bytes)
        switch (static_cast<unsigned char>(c)) {
        case 0x81: case 0x83: case 0x88: case 0x90: case 0x98: return true;
        default: break;
        }
    return false;
}

int utf8SequenceLength(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

} // namespace

bool isValidUtf8(const QByteArray &bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        const unsigned char c = p[i];
        const int len = utf8SequenceLength(c);
        if (len == 0 || i + len > n)
            return false;
        for (int k = 1; k < len; ++k)
            if ((p[i + k] & 0xC0) != 0x80)
                return false;
        if (len == 3) {
            if (c == 0xE0 && p[i + 1] < 0xA0)
                return false; // overlong
            if (c == 0xED && p[i + 1] >= 0xA0)
                return false; // surrogate
        } else if (len == 4) {
            if (c == 0xF0 && p[i + 1] < 0x90)
                return false;
            if (c == 0xF4 && p[i + 1] >= 0x90)
                return false;
        }
        i += len;
    }
    return true;
}

QString fromWindows1250(const QByteArray &bytes)
{
    Converter conv("UTF-8", "WINDOWS-1250");
    QByteArray out;
    QByteArray copy = bytes;
    char *in = copy.data();
    size_t left = static_cast<size_t>(copy.size());
    while (!conv.run(in, left, out)) {
        out.append("\xEF\xBF\xBD"); // U+FFFD for an unassigned byte
        ++in;
        --left;
        conv.reset();
    }
    return QString::fromUtf8(out);
}

namespace {

enum class Script { None, Latin, Greek, Cyrillic, Other };

Script scriptOf(char32_t c)
{
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0xC0 && c <= 0x17F && c != 0xD7 && c != 0xF7)
        || c == 0xAA || c == 0xB5 || c == 0xBA || (c >= 0x218 && c <= 0x21B) || (c >= 0x1E00 && c <= 0x1EFF)
        || (c >= 0xFB00 && c <= 0xFB06))
        return Script::Latin; // Latin-1 and Extended-A letters, ª µ º, Romanian ș ț, Vietnamese, ligatures ﬁ ﬂ
    if ((c >= 0x386 && c <= 0x3CE) || (c >= 0x1F00 && c <= 0x1FFF))
        return Script::Greek;
    if (c >= 0x400 && c <= 0x4FF)
        return Script::Cyrillic;
    return Script::Other;
}

// A non-letter the program's data may hold.
bool isPlausibleNonLetter(char32_t c)
{
    if (c < 0x80)
        return true;                           // ASCII (the readers judge control characters themselves)
    if (c >= 0xA0 && c <= 0xBF)
        return c != 0xAA && c != 0xBA;         // Latin-1 punctuation and symbols (ª º are letters)
    if (c == 0xD7 || c == 0xF7)
        return true;                           // × ÷
    if (c == 0x2BC || c == 0x2C6 || c == 0x2C7 || (c >= 0x2D8 && c <= 0x2DD))
        return true;                           // ʼ ˆ ˇ ˘ ˙ ˚ ˛ ˜ ˝ (ˇ and the others are in Windows-1250)
    if (c >= 0x2000 && c <= 0x2064)
        return true;                           // general punctuation: dashes, quotes, …, ‰, blanks
    if (c >= 0x20A0 && c <= 0x20C0)
        return true;                           // currency signs, € among them
    if (c >= 0x2100 && c <= 0x2BFF)
        return true;                           // letterlike (№ ™ ℃), number forms, arrows, mathematical and
                                               // technical signs, shapes, ☎ ✉ ✔ ★ (a misread would need "â")
    if (c >= 0x1F000 && c <= 0x1FAFF)
        return true;                           // emoji (a misread would need "đź")
    if (c == 0xFEFF)
        return true;                           // a byte-order mark left inside joined files
    return false;
}

} // namespace

bool isPlausibleText(const QString &text)
{
    Script word = Script::None; // the script of the word being read
    bool inWord = false;
    for (auto it = text.cbegin(); it != text.cend(); ++it) {
        char32_t c = it->unicode();
        if (it->isHighSurrogate() && it + 1 != text.cend() && (it + 1)->isLowSurrogate()) {
            c = QChar::surrogateToUcs4(*it, *(it + 1));
            ++it;
        }
        if (c >= 0x300 && c <= 0x36F) { // a combining accent of decomposed text: only after a letter
            if (!inWord)
                return false;
            continue;
        }
        if (QChar::isLetter(c) && !(c >= 0x2B0 && c <= 0x2FF)) { // modifier letters such as ˇ count as marks
            const Script s = scriptOf(c);
            if (s == Script::Other)
                return false;
            if (inWord && s != word)
                return false; // Latin and Cyrillic (or Greek) letters in one word
            word = s;
            inWord = true;
            continue;
        }
        inWord = false;
        if (!isPlausibleNonLetter(c))
            return false;
    }
    return true;
}

QString decodeFileText(const QByteArray &bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    if (isValidUtf8(bytes)) {
        const QString whole = QString::fromUtf8(bytes);
        if (isPlausibleText(whole))
            return whole;
    }
    // The lines disagree (or none reads as UTF-8): each line is judged on its own; a multi-byte
    // UTF-8 sequence never holds a line feed. Neighbouring lines of one kind are decoded together.
    QString text;
    text.reserve(bytes.size());
    qsizetype runStart = 0;
    bool runUtf8 = true;
    auto flush = [&](qsizetype end) {
        const QByteArray run = bytes.mid(runStart, end - runStart);
        text += runUtf8 ? QString::fromUtf8(run) : fromWindows1250(run);
        runStart = end;
    };
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        end = end < 0 ? bytes.size() : end + 1;
        const QByteArray line = bytes.mid(start, end - start);
        bool ascii = true;
        for (char c : line)
            if (static_cast<unsigned char>(c) >= 0x80) {
                ascii = false;
                break;
            }
        if (!ascii) {
            // Valid UTF-8 that cannot be Windows-1250 either (emoji, say) stays UTF-8.
            const bool utf8 = isValidUtf8(line)
                              && (isPlausibleText(QString::fromUtf8(line)) || hasUnassignedWindows1250(line));
            if (utf8 != runUtf8) {
                flush(start);
                runUtf8 = utf8;
            }
        }
        start = end;
    }
    flush(bytes.size());
    return text;
}

Windows1250Text toWindows1250(const QString &text)
{
    Windows1250Text result;
    Converter conv("WINDOWS-1250", "UTF-8");
    QByteArray utf8 = text.toUtf8();
    char *in = utf8.data();
    size_t left = static_cast<size_t>(utf8.size());
    while (!conv.run(in, left, result.bytes)) {
        // Skip the whole UTF-8 sequence of the character that does not fit.
        int len = utf8SequenceLength(static_cast<unsigned char>(*in));
        if (len == 0 || static_cast<size_t>(len) > left)
            len = 1;
        const QString ch = QString::fromUtf8(in, len);
        if (!result.replacedChars.contains(ch))
            result.replacedChars += ch;
        result.bytes.append('?');
        ++result.replaced;
        in += len;
        left -= static_cast<size_t>(len);
        conv.reset();
    }
    return result;
}

} // namespace platform
