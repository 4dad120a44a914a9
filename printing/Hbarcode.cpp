/*
 * Turns barcode text into a string of element characters and draws it. Each encoder builds that
 * string from the symbology's tables. Characters '0'-'3' are spaces, '5'-'8' are full-height bars
 * and 'A'-'D' are bars drawn only over the lower part. Each character picks one of four widths
 * that ustawSzerokosci derives from the module and the ratio. H_EncodeBar checks the type and
 * text, runs the encoder and then checks every element. The width and canvas-size functions add up
 * these widths. H_DrawBar turns each element and the readable line by the angle. The H_Print and
 * H_Prn functions convert millimetres or inches to pixels at a given dpi. Bad input raises
 * EHBarcode.
 */
#include "printing/Hbarcode.h"

#include <QByteArray>
#include <algorithm>
#include <cstring>
#include <vector>
#include <cmath>

using platform::Canvas;
using platform::ColorRef;

namespace {

// One entry per barcode type: its display name, and whether H_EncodeBar must reject any text
// character outside '0'-'9' before encoding.
struct TBCdata {
    const char *nazwa;
    bool tylkoCyfry;
};

// Indexed directly by the TBarType value, so the entries must stay in the enum's order;
// H_GetBarTypeName and the digits-only check both read it.
const TBCdata kTypy[] = {
    {"Code25 interleaved", true}, {"Code25 industrial", true}, {"Code25 matrix", true},
    {"Code39", false}, {"Code39 Extended", false}, {"Code128A", false}, {"Code128B", false},
    {"Code128C", false}, {"Code93", false}, {"Code93 Extended", false}, {"MSI", true},
    {"PostNet", true}, {"Codebar", false}, {"EAN8", true}, {"EAN13", true}, {"UPC_A", true},
    {"UPC_E0", true}, {"UPC_E1", true}, {"UPC Supp2", true}, {"UPC Supp5", true},
    {"EAN128A", false}, {"EAN128B", false}, {"EAN128C", false},
};
// Upper bound for the type checks in H_EncodeBar and H_GetBarTypeName; it equals the 23 entries of
// kTypy.
constexpr int kLiczbaTypow = 23;

// Code 128 symbol characters 0-105 (ISO/IEC 15417), module widths bar first.
const char *const kCode128[106] = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213",
    "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132",
    "221231", "213212", "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211",
    "212123", "212321", "232121", "111323", "131123", "131321", "112313", "132113", "132311", "211313",
    "231113", "231311", "112133", "112331", "132131", "113123", "113321", "133121", "313121", "211331",
    "231131", "213113", "213311", "213131", "311123", "311321", "331121", "312113", "312311", "332111",
    "314111", "221411", "431111", "111224", "111422", "121124", "121421", "141122", "141221", "112214",
    "112412", "122114", "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111",
    "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311", "113141",
    "114131", "311141", "411131", "211412", "211214", "211232",
};
// Seven module widths, bar first, appended after the check character; moduly turns them into
// elements like any other symbol.
const char *const kCode128Stop = "2331112";

// 2 of 5: five flags per digit, 1 = wide.
const char *const kTab25[10] = {"00110", "10001", "01001", "11000", "00101",
                                "10100", "01100", "00011", "10010", "01010"};

// Code 39: characters in value order and their nine elements (1 = wide), bar first.
const char kCode39Znaki[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";
// Indexed by a character's position in kCode39Znaki, so that position is also the value the
// modulo-43 check sum adds up.
const char *const kCode39[43] = {
    "000110100", "100100001", "001100001", "101100000", "000110001", "100110000", "001110000",
    "000100101", "100100100", "001100100", "100001001", "001001001", "101001000", "000011001",
    "100011000", "001011000", "000001101", "100001100", "001001100", "000011100", "100000011",
    "001000011", "101000010", "000010011", "100010010", "001010010", "000000111", "100000110",
    "001000110", "000010110", "110000001", "011000001", "111000000", "010010001", "110010000",
    "011010000", "010000101", "110000100", "011000100", "010101000", "010100010", "010001010",
    "000101010",
};
// The start and stop character, placed around the data in every Code 39 symbol.
const char *const kCode39Gwiazdka = "010010100";

// Full ASCII for Code 39 (and, with its own shift characters, for Code 93).
const char *const kPelneAscii[128] = {
    "%U", "$A", "$B", "$C", "$D", "$E", "$F", "$G", "$H", "$I", "$J", "$K", "$L", "$M", "$N", "$O",
    "$P", "$Q", "$R", "$S", "$T", "$U", "$V", "$W", "$X", "$Y", "$Z", "%A", "%B", "%C", "%D", "%E",
    " ", "/A", "/B", "/C", "/D", "/E", "/F", "/G", "/H", "/I", "/J", "/K", "/L", "-", ".", "/O",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "/Z", "%F", "%G", "%H", "%I", "%J",
    "%V", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O",
    "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z", "%K", "%L", "%M", "%N", "%O",
    "%W", "+A", "+B", "+C", "+D", "+E", "+F", "+G", "+H", "+I", "+J", "+K", "+L", "+M", "+N", "+O",
    "+P", "+Q", "+R", "+S", "+T", "+U", "+V", "+W", "+X", "+Y", "+Z", "%P", "%Q", "%R", "%S", "%T",
};

// Code 93: values 0-46 ("[", "]", "{", "}" are the shifts ($), (%), (/), (+)).
const char kCode93Znaki[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%[]{}";
const char *const kCode93[47] = {
    "131112", "111213", "111312", "111411", "121113", "121212", "121311", "111114", "131211", "141111",
    "211113", "211212", "211311", "221112", "221211", "231111", "112113", "112212", "112311", "122112",
    "132111", "111123", "111222", "111321", "121122", "131121", "212112", "212211", "211122", "211221",
    "221121", "222111", "112122", "112221", "122121", "123111", "121131", "311112", "311211", "321111",
    "112131", "113121", "211131", "121221", "312111", "311121", "122211",
};

// PostNet: five bars per digit, 1 = full height.
const char *const kPostNet[10] = {"11000", "00011", "00101", "00110", "01001",
                                  "01010", "01100", "10001", "10010", "10100"};

// Codabar: seven elements per character (1 = wide), bar first.
const char kCodabarZnaki[] = "0123456789-$:/.+ABCD";
const char *const kCodabar[20] = {
    "0000011", "0000110", "0001001", "1100000", "0010010", "1000010", "0100001", "0100100",
    "0110000", "1001000", "0001100", "0011000", "1000101", "1010001", "1010100", "0010101",
    "0011010", "0101001", "0001011", "0001110",
};

// EAN / UPC digit sets A (odd parity) and C (right half); B is C reversed.
const char *const kEanA[10] = {"2605", "1615", "1516", "0805", "0526", "0625", "0508", "0706", "0607", "2506"};
// The right-half set; set B is made by reversing these strings through zPrawejDoLewej.
const char *const kEanC[10] = {"7150", "6160", "6061", "5350", "5071", "5170", "5053", "5251", "5152", "7051"};
// Chosen by the first EAN-13 digit: letter i gives the set for digit i+2, and 'B' means the
// reversed set C.
const char *const kEan13Parzystosc[10] = {"AAAAAA", "AABABB", "AABBAB", "AABBBA", "ABAABB",
                                          "ABBAAB", "ABBBAA", "ABABAB", "ABABBA", "ABBABA"};
// Parity per UPC-E digit, chosen by the check digit; 'E' selects set B. The five-digit supplement
// reuses it, keyed by its own check value.
const char *const kUpcE[10] = {"EEEooo", "EEoEoo", "EEooEo", "EEoooE", "EoEEoo",
                               "EooEEo", "EoooEE", "EoEoEo", "EoEooE", "EooEoE"};

// Characters above 255 become a zero byte. The Code 39, Code 93 and Codabar lookups test for zero
// before strchr, because strchr finds the string's terminator for a zero byte.
QByteArray bajty(const QString &tekst)
{
    QByteArray out;
    out.reserve(tekst.size());
    for (QChar c : tekst)
        out.append(c.unicode() < 256 ? char(c.unicode()) : char(0));
    return out;
}

int cyfra(char c) { return c - '0'; }

QString zPrawejDoLewej(const QString &s)   // Qt has no reverse for QString in 6.4
{
    QString r;
    for (auto it = s.crbegin(); it != s.crend(); ++it)
        r.append(*it);
    return r;
}

// Module digits, bar first, to element characters.
std::string moduly(const std::string &digits)
{
    std::string out;
    out.reserve(digits.size());
    for (size_t i = 0; i < digits.size(); ++i) {
        const int d = digits[i] - '0';
        // A bar's module count 1-4 becomes '5'-'8' and a space's becomes '0'-'3'. For example the
        // stop "2331112" becomes "6270506".
        out.push_back(i % 2 == 0 ? char('0' + d + 4) : char('0' + d - 1));
    }
    return out;
}

// Nine (or seven) wide/narrow flags, bar first, to elements.
std::string flagi(const char *pattern)
{
    std::string out;
    for (int i = 0; pattern[i]; ++i) {
        const bool wide = pattern[i] == '1';
        // Bars become '6' for wide and '5' for narrow; spaces become '1' for wide and '0' for
        // narrow.
        out.push_back(i % 2 == 0 ? (wide ? '6' : '5') : (wide ? '1' : '0'));
    }
    return out;
}

QString dopelnij(const QString &tekst, int n)
{
    // Pads with leading zeros up to n characters; longer text is returned whole, never cut.
    return tekst.size() < n ? QString(n - tekst.size(), QLatin1Char('0')) + tekst : tekst;
}

// Modulo-10 check digit with weights 3, 1, 3 ... from the rightmost digit.
int cyfraKontrolna310(const QString &cyfry)
{
    int suma = 0;
    int waga = 3;
    // Example: "123" gives 3*3 + 2*1 + 1*3 = 14, so the check digit is 10 - 4 = 6.
    for (int i = int(cyfry.size()) - 1; i >= 0; --i) {
        const QChar c = cyfry.at(i);
        // QChar::isDigit also accepts digits of other scripts; the extra bound keeps only '0'-'9'.
        if (!c.isDigit() || c.unicode() > '9')
            throw EHBarcode(QStringLiteral("'%1' is not a valid integer value").arg(c));
        suma += (c.unicode() - '0') * waga;
        waga = waga == 3 ? 1 : 3;
    }
    return suma % 10 == 0 ? 0 : 10 - suma % 10;
}

std::string code25Interleaved(const QByteArray &t)
{
    // Start pattern "5050" and stop "605". Digits are taken in pairs, so an unpaired last digit
    // adds nothing.
    std::string out = "5050";
    for (int i = 0; i + 1 < t.size(); i += 2) {
        const char *a = kTab25[cyfra(t[i])];
        const char *b = kTab25[cyfra(t[i + 1])];
        for (int k = 0; k < 5; ++k) {
            // Interleaving: the first digit of a pair sets the five bar widths and the second sets
            // the five spaces between them.
            out.push_back(a[k] == '1' ? '6' : '5');
            out.push_back(b[k] == '1' ? '1' : '0');
        }
    }
    return out + "605";
}

std::string code25Industrial(const QByteArray &t)
{
    // Every flag is a bar (wide '6' or narrow '5') followed by a narrow space, so the spaces carry
    // no data.
    std::string out = "606050";
    for (char c : t)
        for (int k = 0; k < 5; ++k)
            out += kTab25[cyfra(c)][k] == '1' ? "60" : "50";
    return out + "605060";
}

std::string code25Matrix(const QByteArray &t)
{
    std::string out = "705050";
    for (char c : t) {
        for (int k = 0; k < 5; ++k) {
            const bool wide = kTab25[cyfra(c)][k] == '1';
            // The five flags alternate bar, space, bar, space, bar; a narrow space then separates
            // one character from the next.
            out.push_back(k % 2 == 0 ? (wide ? '6' : '5') : (wide ? '1' : '0'));
        }
        out.push_back('0');
    }
    return out + "70505";
}

std::string code39(const QByteArray &t, TCheckSum checkSum)
{
    std::string out = flagi(kCode39Gwiazdka) + "0";
    int suma = 0;
    for (char c : t) {
        // Characters outside the Code 39 set, zero bytes included, are skipped and add nothing to
        // the check sum.
        const char *p = c ? std::strchr(kCode39Znaki, c) : nullptr;
        if (!p)
            continue;   // characters outside the set are left out
        const int v = int(p - kCode39Znaki);
        suma += v;
        out += flagi(kCode39[v]) + "0";
    }
    // The check character is the sum of character values modulo 43. For example "AB" gives 10 + 11
    // = 21, which is the character 'L'.
    if (checkSum == csModulo10)
        out += flagi(kCode39[suma % 43]) + "0";
    return out + flagi(kCode39Gwiazdka);
}

QByteArray pelneAscii(const QByteArray &t, bool code93)
{
    QByteArray out;
    for (char ch : t) {
        const auto c = static_cast<unsigned char>(ch);
        if (c > 127)
            continue;
        // Each ASCII byte becomes one or two Code 39 characters; for example 'a' (97) becomes
        // "+A". For Code 93 the two-character forms take the shift characters instead, so 'a'
        // becomes "}A".
        QByteArray z(kPelneAscii[c]);
        if (code93 && z.size() == 2) {
            switch (z[0]) {
            case '$': z[0] = '['; break;
            case '%': z[0] = ']'; break;
            case '/': z[0] = '{'; break;
            case '+': z[0] = '}'; break;
            }
        }
        out += z;
    }
    return out;
}

std::string code93(const QByteArray &t, const QString &tekst)
{
    std::vector<int> wartosci;
    for (char c : t) {
        const char *p = c ? std::strchr(kCode93Znaki, c) : nullptr;
        if (!p)
            throw EHBarcode(QStringLiteral("%1 : %2").arg(tekst, QStringLiteral("Code_93 bad data.")));
        wartosci.push_back(int(p - kCode93Znaki));
    }
    int c = 0;
    // Check character C weights values 1, 2 ... 20 from the rightmost and then starts again at 1.
    for (int i = int(wartosci.size()) - 1, w = 1; i >= 0; --i) {
        c = (c + wartosci[i] * w) % 47;   // stays small for any length
        w = w == 20 ? 1 : w + 1;
    }
    c %= 47;
    int k = c;
    // Check character K starts from C at weight 1, so C counts as the last data value; the data
    // weights then run 2 ... 15 and wrap.
    for (int i = int(wartosci.size()) - 1, w = 2; i >= 0; --i) {
        k = (k + wartosci[i] * w) % 47;
        w = w == 15 ? 1 : w + 1;
    }
    k %= 47;
    // The start and stop patterns in module widths; moduly converts the whole string at the end.
    std::string digits = "111141";
    for (int v : wartosci)
        digits += kCode93[v];
    digits += kCode93[c];
    digits += kCode93[k];
    digits += "1111411";
    return moduly(digits);
}

std::string codeMsi(const QByteArray &t)
{
    // Digits at even positions (from the left) as one number, doubled.
    QByteArray parzyste;
    // Example "1234": the odd positions give 1 + 3 = 4, and the doubled "24" is 48, giving 4 + 8.
    // The total is 16, so the check digit is 4.
    int suma = 0;
    for (int i = 0; i < t.size(); ++i) {
        if (i % 2 == 1)
            parzyste.append(t[i]);
        else
            suma += cyfra(t[i]);
    }
    // Doubled digit by digit: the number may be longer than any integer type.
    int przeniesienie = 0;
    for (qsizetype i = parzyste.size() - 1; i >= 0; --i) {
        const int d = 2 * cyfra(parzyste[i]) + przeniesienie;
        suma += d % 10;
        przeniesienie = d / 10;
    }
    suma += przeniesienie;
    const int kontrolna = suma % 10 == 0 ? 0 : 10 - suma % 10;
    std::string out = "60";
    QByteArray wszystkie = t;
    wszystkie.append(char('0' + kontrolna));
    for (char c : wszystkie) {
        const int d = cyfra(c);
        // Four bits per digit, most significant first: a 1 is a wide bar and narrow space, a 0 a
        // narrow bar and wide space.
        for (int bit = 3; bit >= 0; --bit)
            out += (d >> bit) & 1 ? "60" : "51";
    }
    return out + "515";
}

std::string codePostNet(const QByteArray &t)
{
    // A full-height frame bar opens and closes the symbol. No check digit is added here.
    std::string out = "51";
    for (char c : t)
        for (int k = 0; k < 5; ++k)
            out += kPostNet[cyfra(c)][k] == '1' ? "51" : "A1";
    return out + "5";
}

std::string codeCodabar(const QByteArray &t)
{
    auto wzor = [](char c) -> const char * {
        const char *p = c ? std::strchr(kCodabarZnaki, c) : nullptr;
        return p ? kCodabar[p - kCodabarZnaki] : nullptr;
    };
    // Always starts with Codabar 'A' and stops with 'B'; each character is followed by a narrow
    // space.
    std::string out = flagi(wzor('A')) + "0";
    for (char c : t)
        if (const char *p = wzor(c))
            out += flagi(p) + "0";   // characters outside the set are left out
    return out + flagi(wzor('B'));
}

std::string ean(const QString &cyfry, int lewa, const char *zestawy)
{
    // Guard "505", left half, centre "05050", right half, guard "505"; lewa digits on each side.
    std::string out = "505";
    for (int i = 0; i < lewa; ++i) {
        const int d = cyfry.at(i).unicode() - '0';
        // A 'B' in the parity string uses the reversed right-half pattern; without one every left
        // digit uses set A.
        if (zestawy && zestawy[i] == 'B')
            out += zPrawejDoLewej(QString::fromLatin1(kEanC[d])).toStdString();
        else
            out += kEanA[d];
    }
    out += "05050";
    for (int i = lewa; i < 2 * lewa; ++i)
        out += kEanC[cyfry.at(i).unicode() - '0'];
    return out + "505";
}

std::string zestawAB(int d, bool parzysty)
{
    return parzysty ? zPrawejDoLewej(QString::fromLatin1(kEanC[d])).toStdString() : std::string(kEanA[d]);
}

std::string upcE(const QString &cyfry, bool zamien)
{
    const int kontrolna = cyfry.at(6).unicode() - '0';
    std::string out = "505";
    for (int i = 0; i < 6; ++i) {
        // UPC-E1 takes the opposite parity to UPC-E0 for the same check digit.
        const bool parzysty = (kUpcE[kontrolna][i] == 'E') != zamien;
        out += zestawAB(cyfry.at(i).unicode() - '0', parzysty);
    }
    return out + "050505";
}

int supp5Kontrolna(const QString &c)
{
    auto d = [&](int i) { return c.at(i).unicode() - '0'; };
    // Example "12345": 3*(1+3+5) + 9*(2+4) = 81, so the value is 1.
    return (3 * (d(0) + d(2) + d(4)) + 9 * (d(1) + d(3))) % 10;
}

std::string supplement(const QString &cyfry, const char *zestawy)
{
    // The supplement's own start, then the digits with "05" between them and no stop.
    std::string out = "506";
    for (int i = 0; i < cyfry.size(); ++i) {
        if (i > 0)
            out += "05";
        out += zestawAB(cyfry.at(i).unicode() - '0', zestawy[i] == 'E');
    }
    return out;
}

void ustawSzerokosci(HKodowanie &k, int modul, double ratio)
{
    k.W[0] = modul;
    // Example: module 3, ratio 2.5 gives 7.5, rounded to 8; then W[2] = 12 and W[3] = 16. Module 1
    // and ratio 2.5 give 2.5, which rounds to 2.
    k.W[1] = int(std::nearbyint(modul * ratio));   // halves to the even neighbour
    k.W[2] = (3 * k.W[1]) / 2;
    k.W[3] = 2 * k.W[1];
}

int rozmiarElementu(const HKodowanie &k, char e)
{
    // Element '4' and characters past '8' or 'D' fall through to the error. This is how
    // H_EncodeBar's final loop catches bad elements.
    if (e >= '0' && e <= '3')
        return k.W[e - '0'];
    if (e >= '5' && e <= '8')
        return k.W[e - '5'];
    if (e >= 'A' && e <= 'D')
        return k.W[e - 'A'];
    throw EHBarcode(QStringLiteral("Internal Error."));
}

int szerokosc(const HKodowanie &k)
{
    int w = 0;
    for (char e : k.elementy)
        w += rozmiarElementu(k, e);
    return w;
}

int zaokraglij(double v)   // Rounds halves to the even neighbour, as the readable line has always been placed
{
    return int(std::nearbyint(v));
}

} // namespace

std::string H_EncodeCode128(TBarType typ, QString &tekst, TCheckSum checkSum)
{
    // Start codes 103, 104 and 105 select sets A, B and C; the start value also opens the check
    // sum at weight 0.
    const bool setA = typ == bcCode128A || typ == bcCodeEAN128A;
    const bool setC = typ == bcCode128C || typ == bcCodeEAN128C;
    const bool ean128 = typ >= bcCodeEAN128A;
    int start = setA ? 103 : setC ? 105 : 104;
    std::string digits = kCode128[start];
    int suma = start;
    int waga = 1;
    // EAN-128 puts FNC1 (value 102) right after the start, so the first data value gets weight 2.
    if (ean128) {
        digits += kCode128[102];
        suma += 102;
        waga = 2;
        // The check digit is appended to tekst itself, so the caller also shows it.
        if (checkSum == csModulo10)
            tekst += QString::number(cyfraKontrolna310(tekst));
    }
    if (setC) {
        // Set C encodes pairs, so an odd-length text gets a leading '0', which the caller also
        // shows.
        if (tekst.size() % 2 == 1)
            tekst.prepend(QLatin1Char('0'));
        for (int i = 0; i + 1 < tekst.size(); i += 2) {
            const QString para = tekst.mid(i, 2);
            int v = 0;
            bool ok = false;
            const int n = para.toInt(&ok);
            // Only two digit characters count as a number. "CB", "CA" and "F1" give the shift and
            // FNC1 values, and any other pair encodes 0.
            if (ok && para.at(0).isDigit() && para.at(1).isDigit())
                v = n;
            else if (para == QLatin1String("CB"))
                v = 100;
            else if (para == QLatin1String("CA"))
                v = 101;
            else if (para == QLatin1String("F1"))
                v = 102;
            digits += kCode128[v];
            // Check sum: start value plus each value times its position, kept modulo 103.
            suma = (suma + v * (waga++ % 103)) % 103;   // stays small for any length
        }
    } else {
        const QByteArray t = bajty(tekst);
        for (char ch : t) {
            const int c = static_cast<unsigned char>(ch);
            int v = 0;   // not found: a blank
            // Bytes 195-202 give the special values 95-102. Set A takes bytes 32-95 and set B
            // takes 32-126; any other byte encodes as a space.
            if (c >= 195 && c <= 202)
                v = c - 100;
            else if (c >= 32 && c <= (setA ? 95 : 126))
                v = c - 32;
            digits += kCode128[v];
            suma = (suma + v * (waga++ % 103)) % 103;   // stays small for any length
        }
    }
    // Example for Code128B "A": 104 + 33*1 = 137, and 137 modulo 103 gives a check value of 34.
    digits += kCode128[suma % 103];
    digits += kCode128Stop;
    return moduly(digits);
}

HKodowanie H_EncodeBar(TBarType typ, const QString &tekst, int modul, double ratio, TCheckSum checkSum)
{
    // Checked first, because kTypy is indexed by typ.
    if (typ < 0 || typ >= kLiczbaTypow)
        throw EHBarcode(QStringLiteral("Wrong barcode type."));
    // A zero module would draw nothing at all; the narrowest bar is one pixel.
    if (modul < 1)
        modul = 1;
    switch (typ) {
    case bcCode_2_5_interleaved: case bcCode_2_5_industrial: case bcCode39: case bcCode39Extended:
    case bcCodeCodabar: case bcCodeEAN8: case bcCodeEAN13: case bcCodeUPC_A: case bcCodeUPC_E0:
    case bcCodeUPC_E1: case bcCodeUPC_Supp2: case bcCodeUPC_Supp5:
        // Two-width symbologies keep their wide element between 2 and 3 modules (Code 2 of 5
        // matrix between 2.25 and 3); every other type takes the ratio as given.
        ratio = std::clamp(ratio, 2.0, 3.0);
        break;
    case bcCode_2_5_matrix:
        ratio = std::clamp(ratio, 2.25, 3.0);
        break;
    default:
        break;
    }
    HKodowanie k;
    k.tekst = tekst;
    ustawSzerokosci(k, modul, ratio);
    // Digits-only types reject any other character, including one beyond Latin-1, before encoding.
    if (kTypy[typ].tylkoCyfry) {
        for (QChar c : tekst)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                throw EHBarcode(QStringLiteral("%1 : %2").arg(tekst, QStringLiteral("Barcode must be numeric.")));
    }
    const QByteArray t = bajty(tekst);
    switch (typ) {
    case bcCode_2_5_interleaved: k.elementy = code25Interleaved(t); break;
    case bcCode_2_5_industrial: k.elementy = code25Industrial(t); break;
    case bcCode_2_5_matrix: k.elementy = code25Matrix(t); break;
    case bcCode39: k.elementy = code39(t, checkSum); break;
    case bcCode39Extended: k.elementy = code39(pelneAscii(t, false), checkSum); break;
    case bcCode93: k.elementy = code93(t, tekst); break;
    case bcCode93Extended: k.elementy = code93(pelneAscii(t, true), tekst); break;
    case bcCodeMSI: k.elementy = codeMsi(t); break;
    case bcCodePostNet: k.elementy = codePostNet(t); break;
    case bcCodeCodabar: k.elementy = codeCodabar(t); break;
    // With a computed check digit the first n - 1 digits count and a check digit
    // given in the text is replaced, as for the UPC types.
    case bcCodeEAN8: {
        // Only the first 8 digits (or 7 plus the computed check) are encoded; extra characters are
        // ignored.
        QString c = dopelnij(tekst, checkSum == csModulo10 ? 7 : 8);
        if (checkSum == csModulo10)
            c = c.left(7) + QString::number(cyfraKontrolna310(c.left(7)));
        k.elementy = ean(c, 4, nullptr);
        break;
    }
    case bcCodeEAN13: {
        QString c = dopelnij(tekst, checkSum == csModulo10 ? 12 : 13);
        if (checkSum == csModulo10)
            c = c.left(12) + QString::number(cyfraKontrolna310(c.left(12)));
        // The first digit is not drawn; it picks the parity of digits 2-7.
        const char *parzystosc = kEan13Parzystosc[c.at(0).unicode() - '0'];
        std::string out = "505";
        for (int i = 1; i <= 6; ++i)
            out += zestawAB(c.at(i).unicode() - '0', parzystosc[i - 1] == 'B');
        out += "05050";
        for (int i = 7; i <= 12; ++i)
            out += kEanC[c.at(i).unicode() - '0'];
        k.elementy = out + "505";
        break;
    }
    case bcCodeUPC_A: {
        // With a computed check digit only 11 digits are needed: padding to 12
        // first would push the last given digit out.
        QString c = dopelnij(tekst, checkSum == csModulo10 ? 11 : 12);
        if (checkSum == csModulo10) {
            c = c.left(11) + QString::number(cyfraKontrolna310(c.left(11)));
            k.tekst = c;
        }
        k.elementy = ean(c, 6, nullptr);
        break;
    }
    case bcCodeUPC_E0: case bcCodeUPC_E1: {
        QString c = dopelnij(tekst, checkSum == csModulo10 ? 6 : 7);
        if (checkSum == csModulo10) {
            c = c.left(6) + QString::number(cyfraKontrolna310(c.left(6)));
            k.tekst = c;
        }
        k.elementy = upcE(c, typ == bcCodeUPC_E1);
        break;
    }
    case bcCodeUPC_Supp2: {
        const QString c = dopelnij(tekst, 2);
        static const char *const zestawy[4] = {"oo", "oE", "Eo", "EE"};
        // Parity is the two-digit value modulo 4; for example "12" gives 0 and uses set A for
        // both. The check digit only goes into the readable text and is not encoded.
        k.elementy = supplement(c.left(2), zestawy[c.left(2).toInt() % 4]);
        if (checkSum == csModulo10)
            k.tekst = c + QString::number((3 * (c.at(0).unicode() - '0') + 9 * (c.at(1).unicode() - '0')) % 10);
        break;
    }
    case bcCodeUPC_Supp5: {
        const QString c = dopelnij(tekst, 5);
        const int kontrolna = supp5Kontrolna(c);
        // The check value is not drawn as a digit; it only chooses the parity pattern of the five
        // digits.
        k.elementy = supplement(c.left(5), kUpcE[kontrolna]);
        if (checkSum == csModulo10)
            k.tekst = c + QString::number(kontrolna);
        break;
    }
    default: {   // Code 128 and EAN-128
        QString pokaz = tekst;
        // The encoder may extend its copy of the text, with a check digit or a leading zero, and
        // that copy becomes the readable line.
        k.elementy = H_EncodeCode128(typ, pokaz, checkSum);
        k.tekst = pokaz;
        break;
    }
    }
    // Walks every element so that an element outside the alphabet throws here, before anything is
    // measured or drawn.
    for (char e : k.elementy)
        rozmiarElementu(k, e);   // every element must be in the alphabet
    return k;
}

int H_GetBarWidth(TBarType typ, const QString &tekst, int modul, double ratio, TCheckSum checkSum)
{
    // Width in pixels of the unrotated symbol, without the readable text.
    return szerokosc(H_EncodeBar(typ, tekst, modul, ratio, checkSum));
}

QString H_GetBarTypeName(TBarType typ)
{
    if (typ < 0 || typ >= kLiczbaTypow)
        throw EHBarcode(QStringLiteral("Wrong barcode type."));
    return QString::fromLatin1(kTypy[typ].nazwa);
}

namespace {

double radiany(double stopnie) { return stopnie / 180.0 * M_PI; }

// Bounding box of a rectangle a wide and b high turned by angle, plus 0.5 and then rounded half to
// even. At 0 degrees a width of 101 gives 101.5, which becomes 102, and a width of 100 gives
// 100.5, which becomes 100.
int rozmiarObroconego(int a, int b, double angle, bool wysokosc)
{
    const double r = radiany(angle);
    const double s = std::fabs(std::sin(r)), c = std::fabs(std::cos(r));
    return zaokraglij((wysokosc ? a * s + b * c : a * c + b * s) + 0.5);
}

} // namespace

int H_GetCanvasHeight(TBarType typ, const QString &tekst, int modul, double ratio, TCheckSum checkSum,
                      int height, double angle)
{
    return rozmiarObroconego(H_GetBarWidth(typ, tekst, modul, ratio, checkSum), height, angle, true);
}

int H_GetCanvasWidth(TBarType typ, const QString &tekst, int modul, double ratio, TCheckSum checkSum,
                     int height, double angle)
{
    return rozmiarObroconego(H_GetBarWidth(typ, tekst, modul, ratio, checkSum), height, angle, false);
}

void H_DrawBar(Canvas &canvas, TBarType typ, const QString &tekst, int modul, double ratio,
               TCheckSum checkSum, int left, int top, int height, const platform::Font &font,
               TTextShow textShow, TTextPosition textPosition, ColorRef colorBar, ColorRef colorSpc,
               ColorRef textColor, double angle)
{
    const HKodowanie k = H_EncodeBar(typ, tekst, modul, ratio, checkSum);
    const int W = szerokosc(k);
    const int H = height;
    const Canvas::State zapis = canvas.state();

    const double a = radiany(angle);
    const double c = std::cos(a), s = std::sin(a);
    QPoint offset(left, top);
    // Shifts the drawing so that the turned symbol's bounding box starts at left and top in each
    // quadrant. At 90 degrees the offset is (0, W), so the start of the bars sits at the bottom.
    if (s >= 0 && c >= 0)
        offset += QPoint(0, zaokraglij(W * s));
    else if (s >= 0)
        offset += QPoint(-zaokraglij(W * c), zaokraglij(W * s - H * c));
    else if (c >= 0)
        offset += QPoint(-zaokraglij(H * s), 0);
    else
        offset += QPoint(-zaokraglij(W * c) - zaokraglij(H * s), -zaokraglij(H * c));
    auto obroc = [&](int x, int y) {
        // Counter-clockwise rotation in a y-down system. At 90 degrees (x, y) goes to (y, -x) plus
        // offset.
        return QPoint(zaokraglij(c * x + s * y), zaokraglij(-s * x + c * y)) + offset;
    };

    canvas.pen().width = 1;
    canvas.pen().style = platform::PenStyle::Solid;
    canvas.brush().style = platform::BrushStyle::Solid;
    int x = 0;
    for (char e : k.elementy) {
        const int w = rozmiarElementu(k, e);
        const bool pasek = e >= '5';
        const ColorRef kolor = pasek ? colorBar : colorSpc;
        // Short bars cover only the lower two fifths of the height.
        const int y0 = (e >= 'A' && e <= 'D') ? 3 * H / 5 : 0;
        const QVector<QPoint> p = {obroc(x, y0), obroc(x, H), obroc(x + w - 1, H), obroc(x + w - 1, y0)};
        // Upright or quarter-turned elements as exact rectangles, others as polygons.
        const bool prosty = (p[0].x() == p[1].x() || p[0].y() == p[1].y()) && (p[1].x() == p[2].x() || p[1].y() == p[2].y());
        if (prosty) {
            int l = p[0].x(), r = p[0].x(), t = p[0].y(), b = p[0].y();
            for (const QPoint &q : p) {
                l = std::min(l, q.x()); r = std::max(r, q.x());
                t = std::min(t, q.y()); b = std::max(b, q.y());
            }
            canvas.brush().color = kolor;
            canvas.fillRect(l, t, r + 1, b + 1);
        } else {
            canvas.pen().color = kolor;
            canvas.brush().color = kolor;
            canvas.polygon(p);
        }
        x += w;
    }

    if (textShow != tsNone) {
        QString napis;
        switch (textShow) {
        case tsBarCode: napis = k.tekst; break;
        case tsBarType: napis = H_GetBarTypeName(typ); break;
        default: napis = H_GetBarTypeName(typ) + QLatin1Char(' ') + k.tekst; break;
        }
        canvas.setFont(font);
        // The escapement is zeroed first so that the text is measured unrotated, along the
        // symbol's own axes.
        canvas.font().escapement = 0;
        const QSize rozmiar = canvas.textExtent(napis);
        int tx = 0, ty = 0;
        switch (textPosition) {
        case tpTopLeft: case tpBottomLeft: tx = 0; break;
        // Right-aligned text ends one pixel inside the symbol's width; centred text splits the
        // spare width evenly.
        case tpTopRight: case tpBottomRight: tx = W - rozmiar.width() - 1; break;
        default: tx = (W - rozmiar.width()) / 2; break;
        }
        const bool dol = textPosition >= tpBottomLeft;
        const bool prawo = textPosition == tpTopRight || textPosition == tpBottomRight;
        ty = dol ? H - rozmiar.height() : 0;
        QPoint punkt = obroc(tx, ty);
        const int stopnie = int(std::lround(angle)) % 360;
        // One-pixel corrections to the text's position, by the angle rounded to whole degrees and
        // sorted into four sectors of 90 degrees.
        if (stopnie <= 45 || stopnie > 315) {
            if (dol)
                punkt.ry() += 1;
            if (prawo)
                punkt.rx() += 1;
        } else if (stopnie > 135 && stopnie <= 225) {
            if (!dol)
                punkt.ry() += 1;
        } else if (stopnie > 225 && stopnie <= 315) {
            punkt.rx() += 1;
        }
        // The escapement is in tenths of a degree, so 90 degrees becomes 900.
        canvas.font().escapement = zaokraglij(angle * 10);
        canvas.brush().style = platform::BrushStyle::Solid;
        canvas.brush().color = textColor;
        canvas.textOut(punkt.x(), punkt.y(), napis);
    }
    // Puts back the pen, brush and font the caller had.
    canvas.setState(zapis);
}

namespace {

int naPiksele(TUnits units, double v, int dpi)
{
    switch (units) {
    // Example: 0.5 mm at 300 dpi is 5.9, which gives 6 pixels. Any unit other than mm or inches is
    // taken as pixels.
    case utMillimeter: return zaokraglij(dpi * v / 25.4);
    case utInch: return zaokraglij(dpi * v);
    }
    return zaokraglij(v);
}

double zPikseli(TUnits units, int px, int dpi)
{
    // The result is rounded to a whole number of millimetres or inches; for example 600 pixels at
    // 300 dpi is 2 inches.
    if (units == utMillimeter)
        return zaokraglij(px * 25.4 / dpi);
    return zaokraglij(double(px) / dpi);
}

bool znanaJednostka(TUnits units) { return units == utMillimeter || units == utInch; }

} // namespace

void H_PrintBar(Canvas &canvas, TUnits units, TBarType typ, const QString &tekst, double modul, double ratio,
                TCheckSum checkSum, double left, double top, double height, const platform::Font &font,
                TTextShow textShow, TTextPosition textPosition, ColorRef colorBar, ColorRef colorSpc,
                ColorRef textColor, double angle)
{
    // Horizontal sizes use the canvas's x resolution and vertical ones its y resolution.
    H_DrawBar(canvas, typ, tekst, naPiksele(units, modul, canvas.dpiX()), ratio, checkSum,
              naPiksele(units, left, canvas.dpiX()), naPiksele(units, top, canvas.dpiY()),
              naPiksele(units, height, canvas.dpiY()), font, textShow, textPosition, colorBar, colorSpc,
              textColor, angle);
}

double H_GetPrnBarWidth(int dpiX, TUnits units, TBarType typ, const QString &tekst, double modul,
                        double ratio, TCheckSum checkSum)
{
    // -1 marks a unit other than millimetres or inches; the same check opens the two canvas-size
    // functions below.
    if (!znanaJednostka(units))
        return -1;
    return zPikseli(units, H_GetBarWidth(typ, tekst, naPiksele(units, modul, dpiX), ratio, checkSum), dpiX);
}

double H_PrnCanvasWidth(int dpiX, TUnits units, TBarType typ, const QString &tekst, double modul,
                        double ratio, TCheckSum checkSum, double height, double angle)
{
    if (!znanaJednostka(units))
        return -1;
    return zPikseli(units, H_GetCanvasWidth(typ, tekst, naPiksele(units, modul, dpiX), ratio, checkSum,
                                            naPiksele(units, height, dpiX), angle), dpiX);
}

double H_PrnCanvasHeight(int dpiX, int dpiY, TUnits units, TBarType typ, const QString &tekst,
                         double modul, double ratio, TCheckSum checkSum, double height, double angle)
{
    if (!znanaJednostka(units))
        return -1;
    return zPikseli(units, H_GetCanvasHeight(typ, tekst, naPiksele(units, modul, dpiX), ratio, checkSum,
                                             naPiksele(units, height, dpiX), angle), dpiY);
}
