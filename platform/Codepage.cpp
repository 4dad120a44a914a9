#include "platform/Codepage.h"

#include <cerrno>
#include <iconv.h>
#include <stdexcept>

namespace platform {
namespace {

// One iconv descriptor per conversion, closed on scope exit.
class Converter {
public:
    Converter(const char *to, const char *from) : cd_(iconv_open(to, from))
    {
        if (cd_ == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error("iconv_open failed");
    }
    ~Converter() { iconv_close(cd_); }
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
            const size_t r = iconv(cd_, &in, &inLeft, &o, &oLeft);
            out.append(buffer, static_cast<int>(sizeof buffer - oLeft));
            if (r == static_cast<size_t>(-1)) {
                if (errno == E2BIG)
                    continue;
                return false; // EILSEQ or EINVAL
            }
        }
        return true;
    }

    void reset() { iconv(cd_, nullptr, nullptr, nullptr, nullptr); }

private:
    iconv_t cd_;
};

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

QString decodeFileText(const QByteArray &bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    bool ascii = true;
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    if (ascii || isValidUtf8(bytes))
        return QString::fromUtf8(bytes);
    return fromWindows1250(bytes);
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
