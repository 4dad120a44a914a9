/*
 * Spells a 64-bit whole number in Polish words by taking it apart three digits at a time from the
 * lowest group up. Each group is built from the hundreds, tens, teens and units tables, followed
 * by its group name in the grammatical form its last digits need, and is prepended to what the
 * lower groups gave.
 */
#include "store/Slownie.h"

namespace {
// The word tables are indexed by a single digit; index 0 is empty, so a zero digit adds nothing,
// and every word carries its own trailing blank.
const char *const kJednosci[10] = {"", "jeden ", "dwa ", "trzy ", "cztery ", "pięć ", "sześć ", "siedem ", "osiem ", "dziewięć "};
const char *const kNascie[10] = {"", "jedenaście ", "dwanaście ", "trzynaście ", "czternaście ", "piętnaście ", "szesnaście ", "siedemnaście ", "osiemnaście ", "dziewiętnaście "};
const char *const kDziesiatki[10] = {"", "dziesięć ", "dwadzieścia ", "trzydzieści ", "czterdzieści ", "pięćdziesiąt ", "sześćdziesiąt ", "siedemdziesiąt ", "osiemdziesiąt ", "dziewięćdziesiąt "};
const char *const kSetki[10] = {"", "sto ", "dwieście ", "trzysta ", "czterysta ", "pięćset ", "sześćset ", "siedemset ", "osiemset ", "dziewięćset "};
// One row per power of a thousand, columns being the form after exactly one, after 2 to 4 and all
// others. Seven rows reach the trylion group, enough for the 19 digits of the largest int64_t.
const char *const kGrupy[7][3] = {
    {"", "", ""},
    {"tysiąc ", "tysiące ", "tysięcy "},
    {"milion ", "miliony ", "milionów "},
    {"miliard ", "miliardy ", "miliardów "},
    {"bilion ", "biliony ", "bilionów "},
    {"biliard ", "biliardy ", "biliardów "},
    {"trylion ", "tryliony ", "trylionów "},
};
} // namespace

QString Slownie(int64_t n)
{
    const QString prefiks = n < 0 ? QStringLiteral("minus ") : QString();
    if (n == 0)
        return QStringLiteral("zero");
    QString wynik;
    int poziom = 0;
    while (n != 0) {
        // In C++ the remainder of a negative n is negative; its magnitude is below 1000, so
        // negating it cannot overflow even for the smallest int64_t, and n /= 1000 then moves
        // toward zero.
        const int64_t a = n < 0 ? -(n % 1000) : n % 1000; // |n| mod 1000 without overflow
        int h = static_cast<int>(a / 100);
        int t = static_cast<int>((a % 100) / 10);
        int u = static_cast<int>(a % 10);
        int nascie = 0;
        // 11 to 19 are single words from kNascie, so tens and units are cleared; 10 itself stays
        // in the tens table.
        if (t == 1 && u > 0) {
            nascie = u;
            t = 0;
            u = 0;
        }
        // A lone 1 takes the singular (1000 is "jeden tysiąc"), while 21 takes form 2
        // ("dwadzieścia jeden tysięcy"). Units 2 to 4 take form 1 even after tens (22000 gives
        // "dwadzieścia dwa tysiące"); teens have their units cleared above and fall to form 2
        // ("dwanaście tysięcy").
        int forma;
        if (u == 1)
            forma = (h == 0 && t == 0 && nascie == 0) ? 0 : 2;
        else if (u >= 2 && u <= 4)
            forma = 1;
        else
            forma = 2;
        // A group of 000 adds nothing, not even its group name: 1000000 gives "jeden milion "
        // alone.
        if (h + t + nascie + u > 0) {
            const QString kawalek = QString::fromUtf8(kSetki[h]) + QString::fromUtf8(kDziesiatki[t])
                                    + QString::fromUtf8(kNascie[nascie]) + QString::fromUtf8(kJednosci[u])
                                    + QString::fromUtf8(kGrupy[poziom][forma]);
            wynik.prepend(kawalek);
        }
        n /= 1000;
        ++poziom;
    }
    return prefiks + wynik;
}
