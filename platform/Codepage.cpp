#include "platform/Codepage.h"

#include <QSet>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <cerrno>
#include <iconv.h>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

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

// The length of the well-formed UTF-8 sequence of two or more bytes at p, else 0.
int multiByteSequence(const unsigned char *p, qsizetype left)
{
    const int len = utf8SequenceLength(p[0]);
    if (len < 2 || len > left)
        return 0;
    for (int k = 1; k < len; ++k)
        if ((p[k] & 0xC0) != 0x80)
            return 0;
    if ((p[0] == 0xE0 && p[1] < 0xA0) || (p[0] == 0xED && p[1] >= 0xA0) || (p[0] == 0xF0 && p[1] < 0x90)
        || (p[0] == 0xF4 && p[1] >= 0x90))
        return 0; // overlong, surrogate, above U+10FFFF
    return len;
}

} // namespace

bool isValidUtf8(const QByteArray &bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        const int len = p[i] < 0x80 ? 1 : multiByteSequence(p + i, n - i);
        if (len == 0)
            return false;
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

// The upper half of Windows-1250 as iconv reads it, byte by byte, and which of its
// characters are Polish letters.
struct Windows1250Half {
    std::array<char16_t, 128> chars{};
    std::array<bool, 128> polish{};
};

const Windows1250Half &windows1250Half()
{
    static const Windows1250Half half = [] {
        QByteArray bytes(128, '\0');
        for (int i = 0; i < 128; ++i)
            bytes[i] = static_cast<char>(0x80 + i);
        const QString text = fromWindows1250(bytes);
        const QString polish = QStringLiteral("ĄĆĘŁŃÓŚŹŻąćęłńóśźż");
        Windows1250Half h;
        for (int i = 0; i < 128; ++i) {
            h.chars[i] = text.size() == 128 ? text.at(i).unicode() : char16_t(0xFFFD);
            h.polish[i] = polish.contains(QChar(h.chars[i]));
        }
        return h;
    }();
    return half;
}

char16_t windows1250(unsigned char b)
{
    return b < 0x80 ? b : windows1250Half().chars[b - 0x80];
}

// Whether one of the bytes (all of them 0x80 or above) is one of the five Windows-1250
// leaves undefined.
bool holdsUndefinedWindows1250(const unsigned char *p, int n)
{
    const Windows1250Half &half = windows1250Half();
    for (int k = 0; k < n; ++k)
        if (half.chars[p[k] - 0x80] == 0xFFFD)
            return true;
    return false;
}

// Whether the bytes (all of them 0x80 or above) are Polish letters in Windows-1250.
bool arePolishLetters(const unsigned char *p, int n)
{
    const Windows1250Half &half = windows1250Half();
    for (int k = 0; k < n; ++k)
        if (!half.polish[p[k] - 0x80])
            return false;
    return true;
}

char32_t codePoint(const unsigned char *p, int len)
{
    char32_t c = p[0] & (0x7F >> len);
    for (int k = 1; k < len; ++k)
        c = (c << 6) | (p[k] & 0x3F);
    return c;
}

// Letters of one class may stand side by side in a word; 0 for letters of no script.
// Chinese and Japanese mix their scripts within a word.
int scriptClass(char32_t c)
{
    if (c < 0x250)
        return QChar::Script_Latin; // called for letters only
    const QChar::Script s = QChar::script(c);
    switch (s) {
    case QChar::Script_Common:
    case QChar::Script_Inherited:
    case QChar::Script_Unknown:
        return 0;
    case QChar::Script_Han:
    case QChar::Script_Hiragana:
    case QChar::Script_Katakana:
    case QChar::Script_Bopomofo:
    case QChar::Script_Hangul:
        return -1;
    default:
        return s;
    }
}

// Latin letters that hardly any name or address holds: those of Latin Extended-B, of the
// IPA block and the modifier letters (but for the living alphabets' Ə ə, Ơ ơ Ư ư, Ș ș Ț ț,
// the pinyin tones ǎ…ǜ and the apostrophes ʻ ʼ), the modifier tone letters and Latin
// Extended-C to -E. Windows-1250 capitals read as UTF-8 give such letters: "GĘŚ" reads "Gʌ".
bool isRareLatinLetter(char32_t c)
{
    if (c >= 0x180 && c <= 0x2BF) {
        switch (c) {
        case 0x18F: case 0x259: case 0x1A0: case 0x1A1: case 0x1AF: case 0x1B0:
        case 0x218: case 0x219: case 0x21A: case 0x21B: case 0x2BB: case 0x2BC:
            return false;
        default:
            return !(c >= 0x1CD && c <= 0x1DC);
        }
    }
    return (c >= 0x2C60 && c <= 0x2C7F) || (c >= 0xA700 && c <= 0xA7FF) || (c >= 0xAB30 && c <= 0xAB6F);
}

// Whether the character a UTF-8 sequence stands for fits between its neighbours in the
// UTF-8 reading of the line (0 at the line's ends): no control or unassigned character,
// no accent on nothing, no rare letter, no letter of another script inside a word, no
// capital right after a small letter.
bool fitsAsUtf8(char32_t c, char32_t before, char32_t after)
{
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_NotAssigned:
    case QChar::Other_PrivateUse:
    case QChar::Other_Surrogate:
        return false;
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
        return before != 0 && !QChar::isSpace(before); // an accent, a variation selector after an emoji
    default:
        break;
    }
    if (c == 0xFFFD || QChar::isNonCharacter(c))
        return false;
    if (!QChar::isLetter(c))
        return true;
    if (isRareLatinLetter(c))
        return false;
    if (const int s = scriptClass(c))
        for (char32_t n : {before, after})
            if (n && QChar::isLetter(n))
                if (const int t = scriptClass(n); t && t != s)
                    return false;
    if (QChar::isUpper(c) && before && QChar::isLower(before))
        return false;
    return !(QChar::isLower(c) && after && QChar::isUpper(after));
}

// Whether the Windows-1250 reading of a UTF-8 sequence (two to four characters) fits
// between its neighbours in the Windows-1250 reading of the line: Polish letters in the
// case of the word around them (capitals in a word of capitals, a capital only at the
// start of a word). UTF-8 Polish read so begins with "Ă", "Ä" or "Ĺ", or holds a sign
// ("Ĺ‚", "Ä…"), or puts capitals inside a word of small letters ("moĹĽe").
bool fitsAsWindows1250(const unsigned char *p, int n, char32_t before, char32_t after)
{
    if (!arePolishLetters(p, n))
        return false;
    bool restUpper = true, restLower = true;
    for (int k = 1; k < n; ++k) {
        restUpper = restUpper && QChar::isUpper(windows1250(p[k]));
        restLower = restLower && QChar::isLower(windows1250(p[k]));
    }
    const bool afterUpper = after && QChar::isUpper(after), afterLower = after && QChar::isLower(after);
    if (!QChar::isUpper(windows1250(p[0])))
        return restLower && !afterUpper;
    if (restUpper)
        return !(before && QChar::isLower(before)) && !afterLower;
    return restLower && !(before && QChar::isLetter(before)) && !afterUpper;
}

// One line's bytes (no CR or LF among them: no multi-byte sequence holds one) and its two
// readings. In both, a byte outside any UTF-8 sequence is read as Windows-1250.
class Line {
public:
    Line(const unsigned char *p, qsizetype n) : FBytes(p), FSize(n) {}

    // Whether the Windows-1250 reading is plainly the better one: more multi-byte
    // sequences fit as Windows-1250 alone than fit as UTF-8 alone, each stray byte
    // counting for Windows-1250. A reading that holds a byte Windows-1250 does not
    // define is no Windows-1250 text: no program writing that code page wrote it.
    // (A stray byte is read as Windows-1250 in both readings, so only the bytes of
    // UTF-8 sequences count for that.)
    bool readsBetterAsWindows1250() const
    {
        // Most lines settle at a glance: without a stray byte, and without a sequence that
        // reads as Polish letters in Windows-1250, UTF-8 cannot lose.
        bool contest = false;
        for (qsizetype i = 0; i < FSize && !contest;) {
            const int len = FBytes[i] < 0x80 ? 1 : multiByteSequence(FBytes + i, FSize - i);
            contest = len == 0 || (len > 1 && arePolishLetters(FBytes + i, len));
            i += len;
        }
        if (!contest)
            return false;
        int balance = 0;
        char32_t before = 0; // the character before, in the UTF-8 reading
        for (qsizetype i = 0; i < FSize;) {
            const int len = FBytes[i] < 0x80 ? 0 : multiByteSequence(FBytes + i, FSize - i);
            if (len == 0) {
                before = windows1250(FBytes[i]);
                balance += FBytes[i] >= 0x80;
                ++i;
                continue;
            }
            if (holdsUndefinedWindows1250(FBytes + i, len))
                return false;
            const char32_t c = codePoint(FBytes + i, len);
            const qsizetype next = i + len;
            const bool asUtf8 = fitsAsUtf8(c, before, next < FSize ? utf8At(next) : 0);
            const bool asWindows1250 = fitsAsWindows1250(FBytes + i, len, i > 0 ? windows1250(FBytes[i - 1]) : 0,
                                                         next < FSize ? windows1250(FBytes[next]) : 0);
            balance += int(asWindows1250 && !asUtf8) - int(asUtf8 && !asWindows1250);
            before = c;
            i = next;
        }
        return balance > 0;
    }

    // Writes one reading at `out`; returns the end of what was written (at most one
    // UTF-16 unit per byte). `mayChange` is set when composition may change the text.
    char16_t *write(bool asWindows1250, char16_t *out, bool &mayChange) const
    {
        for (qsizetype i = 0; i < FSize;) {
            const int len = asWindows1250 || FBytes[i] < 0x80 ? 0 : multiByteSequence(FBytes + i, FSize - i);
            if (len == 0) {
                *out++ = windows1250(FBytes[i++]);
                continue;
            }
            const char32_t c = codePoint(FBytes + i, len);
            // Below U+0300 (Latin, Polish letters among them) and in the punctuation and
            // currency signs of Polish text (dashes, „quotes”, …, €) nothing composes.
            mayChange = mayChange || (c >= 0x300 && !(c >= 0x2010 && c < 0x2070) && !(c >= 0x20A0 && c < 0x20D0));
            if (c > 0xFFFF) {
                *out++ = QChar::highSurrogate(c);
                *out++ = QChar::lowSurrogate(c);
            } else {
                *out++ = static_cast<char16_t>(c);
            }
            i += len;
        }
        return out;
    }

private:
    // The character that starts at byte i in the UTF-8 reading.
    char32_t utf8At(qsizetype i) const
    {
        const int len = FBytes[i] < 0x80 ? 0 : multiByteSequence(FBytes + i, FSize - i);
        return len ? codePoint(FBytes + i, len) : windows1250(FBytes[i]);
    }

    const unsigned char *FBytes;
    qsizetype FSize;
};

// Whether a piece of text may start at the character: composition never reaches back
// over it and leaves it alone. So are the characters of combining class 0 that are
// never the second of a composition pair and that stay as they are on their own (not
// the excluded and singleton decompositions such as U+0958 or U+212B). Every character
// below U+0300, the line ends among them, is so.
bool startsPiece(char32_t c)
{
    if (c < 0x300)
        return true;
    static const std::vector<bool> starts = [] {
        constexpr char32_t kEnd = 0x110000;
        std::vector<bool> second(kEnd, false);
        for (char32_t x = 0x300; x < kEnd; ++x) {
            if (QChar::decompositionTag(x) != QChar::Canonical)
                continue;
            const QList<uint> d = QStringView(QChar::decomposition(x)).toUcs4();
            if (d.size() == 2)
                second[d.at(1)] = true;
        }
        // Hangul syllables decompose whole (L V T), yet LV composes with T.
        for (char32_t x = 0x1161; x <= 0x1175; ++x)
            second[x] = true;
        for (char32_t x = 0x11A8; x <= 0x11C2; ++x)
            second[x] = true;
        std::vector<bool> s(kEnd, false);
        for (char32_t x = 0; x < kEnd; ++x) {
            if (x < 0x300) {
                s[x] = true;
                continue;
            }
            if (second[x] || QChar::combiningClass(x) != 0)
                continue;
            if (QChar::decompositionTag(x) == QChar::Canonical) {
                const QString alone = QString::fromUcs4(&x, 1);
                if (alone.normalized(QString::NormalizationForm_C) != alone)
                    continue;
            }
            s[x] = true;
        }
        return s;
    }();
    return c < starts.size() && starts[c];
}

// The code point at i and its length in UTF-16 units (a lone surrogate stands for itself).
char32_t codePointAt(QStringView text, qsizetype i, int &length)
{
    const char16_t u = text[i].unicode();
    if (QChar::isHighSurrogate(u) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
        length = 2;
        return QChar::surrogateToUcs4(u, text[i + 1].unicode());
    }
    length = 1;
    return u;
}

// The most marks (characters of a combining class other than 0) that may follow one
// another: the limit of Unicode's stream-safe text format. Putting a longer run in
// canonical order costs the square of its length (100 000 marks: seconds), and no
// writing system needs more on one letter.
constexpr int kMostMarks = 30;

void appendCodePoint(QString &out, char32_t c)
{
    if (QChar::requiresSurrogates(c)) {
        out += QChar(QChar::highSurrogate(c));
        out += QChar(QChar::lowSurrogate(c));
    } else {
        out += QChar(char16_t(c));
    }
}

// The character's full canonical decomposition (the first character of each pair
// decomposed again), appended to `out`; the character itself when it has none.
void appendDecomposition(QString &out, char32_t c)
{
    if (QChar::decompositionTag(c) != QChar::Canonical) {
        appendCodePoint(out, c);
        return;
    }
    for (const uint d : QStringView(QChar::decomposition(c)).toUcs4())
        appendDecomposition(out, d);
}

// Whether composition never reaches back over the character: it starts a piece, or
// its decomposition begins with one that does (U+212B, the angstrom sign, is A and a
// ring above).
bool opensSegment(char32_t c)
{
    if (startsPiece(c))
        return true;
    if (QChar::decompositionTag(c) != QChar::Canonical)
        return false;
    QString d;
    appendDecomposition(d, c);
    int length = 1;
    return startsPiece(codePointAt(d, 0, length));
}

// How a character's full canonical decomposition (the character itself when it has
// none) adds to a run of marks: with a character of class 0 in it, the run starts
// afresh with the marks after that character; without one, all its marks lengthen
// the run. (No canonical decomposition has a mark before its character of class 0.)
struct Marks {
    bool letter = true; // holds a character of class 0
    int count = 0;      // the marks after it, or all of them
};

Marks marksOf(char32_t c)
{
    if (QChar::decompositionTag(c) != QChar::Canonical) {
        const bool mark = QChar::combiningClass(c) != 0;
        return {!mark, int(mark)};
    }
    // Every character with a canonical decomposition lies below U+30000.
    static const std::vector<Marks> decomposed = [] {
        std::vector<Marks> t(0x30000);
        for (char32_t x = 0; x < t.size(); ++x) {
            if (QChar::decompositionTag(x) != QChar::Canonical)
                continue;
            QString d;
            appendDecomposition(d, x);
            Marks m{false, 0};
            for (qsizetype k = 0; k < d.size();) {
                int n = 1;
                const bool mark = QChar::combiningClass(codePointAt(d, k, n)) != 0;
                m = mark ? Marks{m.letter, m.count + 1} : Marks{true, 0};
                k += n;
            }
            t[x] = m;
        }
        return t;
    }();
    return c < decomposed.size() ? decomposed[c] : Marks{};
}

// The run of marks after the character.
int runAfter(int run, const Marks &m)
{
    return m.letter ? m.count : run + m.count;
}

// Where a letter starts in a segment: in the text as written and in its decomposition.
struct LetterStart {
    qsizetype written = 0;
    qsizetype decomposed = 0;
};

// One segment of a piece composed onto `result`: a character that opens it and the
// characters that follow it up to the next that opens one. Qt's normalization, handed
// a segment, would put each of its decompositions in place and take each composed
// character out of it, each step costing the segment's length: it is handed the
// segment decomposed, in which at most the letter at its start composes. A letter
// with more than kMostMarks marks in a row stays as written, marks and all, while
// what stands before it and after it is composed as if it stood alone. The letter is
// the character of class 0 under the marks together with those before it that compose
// with it into one (a Hangul syllable written as its two or three jamo).
void appendComposedSegment(QString &result, QStringView segment)
{
    QString decomposed;
    decomposed.reserve(segment.size() + 4);
    // The characters of class 0 that follow one another right before the marks being
    // counted, the last three of them (no letter composes of more).
    std::array<LetterStart, 3> letters{};
    int chain = 0;
    int run = 0;
    for (qsizetype i = 0; i < segment.size();) {
        int length = 1;
        const char32_t c = codePointAt(segment, i, length);
        const Marks m = marksOf(c);
        if (m.letter) {
            if (run > 0)
                chain = 0;
            if (chain == int(letters.size())) {
                std::move(letters.begin() + 1, letters.end(), letters.begin());
                --chain;
            }
            letters[chain++] = {i, decomposed.size()};
        }
        run = runAfter(run, m);
        if (run <= kMostMarks) {
            appendDecomposition(decomposed, c);
            i += length;
            continue;
        }
        // The letter begins at the first of the characters of class 0 that compose into one
        // with the last of them; a text opening with marks has none.
        LetterStart letter = chain > 0 ? letters[chain - 1] : LetterStart{};
        for (int k = 0; k + 1 < chain; ++k) {
            const QString together =
                QStringView(decomposed).mid(letters[k].decomposed).toString().normalized(QString::NormalizationForm_C);
            int lettersTogether = 0;
            int n = 1;
            for (qsizetype t = 0; t < together.size(); t += n)
                lettersTogether += QChar::combiningClass(codePointAt(together, t, n)) == 0;
            if (lettersTogether == 1) {
                letter = letters[k];
                break;
            }
        }
        qsizetype end = i + length;
        while (end < segment.size() && !marksOf(codePointAt(segment, end, length)).letter)
            end += length;
        decomposed.truncate(letter.decomposed);
        result += decomposed.normalized(QString::NormalizationForm_C);
        result += segment.mid(letter.written, end - letter.written);
        decomposed.clear();
        chain = run = 0;
        i = end;
    }
    result += decomposed.normalized(QString::NormalizationForm_C);
}

// The compositions of two characters of the Basic Multilingual Plane into one of it that
// composition makes: every canonical decomposition into two, but for the characters
// composition leaves out (those that do not stay as they are alone).
const std::unordered_map<quint32, char16_t> &bmpCompositions()
{
    static const std::unordered_map<quint32, char16_t> pairs = [] {
        std::unordered_map<quint32, char16_t> t;
        for (char32_t x = 0xC0; x < 0x10000; ++x) {
            if (QChar::isSurrogate(x) || QChar::decompositionTag(x) != QChar::Canonical)
                continue;
            const QString d = QChar::decomposition(x);
            const QString alone{QChar(char16_t(x))};
            if (d.size() == 2 && !d.at(0).isSurrogate() && !d.at(1).isSurrogate()
                && alone.normalized(QString::NormalizationForm_C) == alone)
                t.emplace(quint32(d.at(0).unicode()) << 16 | d.at(1).unicode(), char16_t(x));
        }
        return t;
    }();
    return pairs;
}

// A piece written decomposed, as most decomposed text is (letters of the Basic
// Multilingual Plane, none of them with a decomposition of its own, each letter's
// marks in canonical order and no more than kMostMarks of them, no Hangul jamo),
// composed onto `result` in one pass: each mark joins the letter before it when
// Unicode has the two as one character and no mark between of the same or a higher
// class blocks it. False, with nothing written, for any other piece.
bool appendComposedDecomposedPiece(QString &result, QStringView piece)
{
    int run = 0;
    int before = 0; // the combining class of the character before
    for (const QChar u : piece) {
        const char16_t c = u.unicode();
        if (QChar::isSurrogate(c) || (c >= 0x1100 && c < 0x1200) || QChar::decompositionTag(c) == QChar::Canonical)
            return false;
        const int cc = QChar::combiningClass(c);
        if (cc != 0 && cc < before)
            return false; // not in canonical order
        run = cc != 0 ? run + 1 : 0;
        if (run > kMostMarks)
            return false;
        before = cc;
    }
    const auto &pairs = bmpCompositions();
    qsizetype starter = -1; // where in `result` the letter being composed stands
    int last = -1;          // the class of the last character written after it, -1: none
    for (const QChar u : piece) {
        const char16_t c = u.unicode();
        const int cc = QChar::combiningClass(c);
        if (starter >= 0 && (last < 0 || (last != 0 && last < cc))) {
            const auto p = pairs.find(quint32(result.at(starter).unicode()) << 16 | c);
            if (p != pairs.end()) {
                result[starter] = QChar(p->second);
                continue;
            }
        }
        if (cc == 0) {
            starter = result.size();
            last = -1;
        } else {
            last = cc;
        }
        result += u;
    }
    return true;
}

// A piece composed onto `result`. Most pieces are a letter and its marks: with no
// letter of more than kMostMarks marks, and nothing after the first character that
// decomposes, Qt composes the piece in one step in time proportional to its length
// (only its first letter composes: no character that may stand inside a piece is the
// first of a composition but the marks U+0308 and U+0F71, whose compositions are
// excluded). Any other piece is composed segment by segment: a character that opens
// one and the characters after it up to the next that does.
void appendComposedPiece(QString &result, QStringView piece)
{
    if (appendComposedDecomposedPiece(result, piece))
        return;
    bool plain = true;
    int run = 0;
    int length = 1;
    for (qsizetype i = 0; i < piece.size() && plain; i += length) {
        const char32_t c = codePointAt(piece, i, length);
        run = runAfter(run, marksOf(c));
        plain = run <= kMostMarks && (i == 0 || QChar::decompositionTag(c) != QChar::Canonical);
    }
    if (plain) {
        result += piece.toString().normalized(QString::NormalizationForm_C);
        return;
    }
    qsizetype segment = 0;
    for (qsizetype i = 0; i < piece.size(); i += length) {
        const char32_t c = codePointAt(piece, i, length);
        if (i > segment && opensSegment(c)) {
            appendComposedSegment(result, piece.mid(segment, i - segment));
            segment = i;
        }
    }
    appendComposedSegment(result, piece.mid(segment));
}

} // namespace

// Qt's normalization costs the length of the text for every letter it takes apart and
// puts together again, so that a long text with many accented letters after one
// decomposed letter takes minutes: only the pieces that composition may change are
// handed to it, each from the character that starts it to the next such.
QString composed(QStringView text)
{
    QString result;
    qsizetype done = 0;  // text before this is in result
    qsizetype piece = 0; // where the piece being read began
    for (qsizetype i = 0; i < text.size();) {
        int length = 1;
        if (startsPiece(codePointAt(text, i, length))) {
            piece = i;
            i += length;
            continue;
        }
        qsizetype end = i + length;
        while (end < text.size() && !startsPiece(codePointAt(text, end, length)))
            end += length;
        if (result.isNull())
            result.reserve(text.size());
        result += text.mid(done, piece - done);
        appendComposedPiece(result, text.mid(piece, end - piece));
        done = piece = i = end;
    }
    if (result.isNull())
        return text.toString();
    result += text.mid(done);
    return result;
}

namespace {

// The text without the byte-order marks (U+FEFF) that stand at the start of any of its
// lines: files joined end to end (`cat a.txt b.txt`) put the second one's mark there.
QString withoutLineStartBoms(QString text)
{
    if (!text.contains(QChar(0xFEFF)))
        return text;
    qsizetype out = 0;
    bool lineStart = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (lineStart && c == QChar(0xFEFF))
            continue;
        lineStart = c == QLatin1Char('\n') || c == QLatin1Char('\r');
        if (out != i)
            text[out] = c;
        ++out;
    }
    text.truncate(out);
    return text;
}

} // namespace

bool startsWithUtf16Bom(const QByteArray &bytes)
{
    return bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
}

bool isValidUtf16(const QByteArray &bytes)
{
    if (!startsWithUtf16Bom(bytes) || bytes.size() % 2 != 0)
        return false;
    const QString text = decodeFileText(bytes, Composition::AsWritten);
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (text.at(i).isSurrogate())
            return false;
    }
    return true;
}

QString decodeFileText(const QByteArray &bytes, Composition composition)
{
    if (startsWithUtf16Bom(bytes)) {
        QStringDecoder utf16(bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE,
                             QStringDecoder::Flag::ConvertInitialBom);
        const QString text = withoutLineStartBoms(utf16.decode(QByteArrayView(bytes.constData() + 2, bytes.size() - 2)));
        return composition == Composition::Compose ? composed(text) : text;
    }
    // With a UTF-8 byte-order mark every line is UTF-8 (a stray byte still spoils only itself).
    const bool bom = bytes.startsWith("\xEF\xBB\xBF");
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype n = bytes.size();
    QString text(n, Qt::Uninitialized);
    char16_t *const begin = reinterpret_cast<char16_t *>(text.data());
    char16_t *out = begin;
    std::vector<std::pair<qsizetype, qsizetype>> toCompose; // lines of the text composition may change
    for (qsizetype i = 0; i < n;) {
        // Files joined end to end bring the mark of each along, at the start of a line.
        while (n - i >= 3 && p[i] == 0xEF && p[i + 1] == 0xBB && p[i + 2] == 0xBF)
            i += 3;
        // A line of ASCII reads the same either way; any other is judged on its own.
        qsizetype end = i;
        bool ascii = true;
        for (; end < n && p[end] != '\n' && p[end] != '\r'; ++end)
            ascii = ascii && p[end] < 0x80;
        if (ascii) {
            for (qsizetype k = i; k < end; ++k)
                *out++ = p[k];
        } else {
            const Line line(p + i, end - i);
            bool mayChange = false;
            char16_t *const start = out;
            out = line.write(!bom && line.readsBetterAsWindows1250(), out, mayChange);
            if (mayChange && composition == Composition::Compose)
                toCompose.push_back({start - begin, out - start});
        }
        if (end < n)
            *out++ = p[end++];
        i = end;
    }
    text.truncate(out - begin);
    if (toCompose.empty())
        return text;
    QString result;
    result.reserve(text.size());
    qsizetype done = 0;
    for (const auto &[start, length] : toCompose) {
        result += QStringView(text).mid(done, start - done);
        result += composed(QStringView(text).mid(start, length));
        done = start + length;
    }
    result += QStringView(text).mid(done);
    return result;
}

Windows1250Text toWindows1250(const QString &text)
{
    // One pass by the code page's own table (its upper half as iconv reads it): iconv
    // stops at every character the code page lacks, and starting it again for each
    // cost more than the rest of a file of foreign names.
    static const std::vector<unsigned char> table = [] {
        std::vector<unsigned char> t(0x10000, 0);
        const Windows1250Half &half = windows1250Half();
        for (int i = 0; i < 128; ++i)
            if (half.chars[i] != 0xFFFD)
                t[half.chars[i]] = static_cast<unsigned char>(0x80 + i);
        return t;
    }();
    Windows1250Text result;
    result.bytes.reserve(text.size());
    QSet<char32_t> named;
    const QStringView all(text);
    for (qsizetype i = 0; i < all.size();) {
        int length = 1;
        const char32_t c = codePointAt(all, i, length);
        if (c < 0x80) {
            result.bytes.append(static_cast<char>(c));
        } else if (c <= 0xFFFF && table[c] != 0) {
            result.bytes.append(static_cast<char>(table[c]));
        } else if (QChar::isSurrogate(c)) {
            result.bytes.append('?'); // a lone surrogate has no UTF-8 either: it was never a character
        } else {
            if (!named.contains(c)) {
                named.insert(c);
                result.replacedChars += all.mid(i, length);
            }
            result.bytes.append('?');
            ++result.replaced;
        }
        i += length;
    }
    return result;
}

qsizetype lineEndLength(QStringView text, qsizetype i)
{
    if (i >= text.size())
        return 0;
    if (text.at(i) == QLatin1Char('\r'))
        return i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n') ? 2 : 1;
    return text.at(i) == QLatin1Char('\n') ? 1 : 0;
}

} // namespace platform
