/*
 * Holds the program-wide settings in memory, each starting at its default until the settings file
 * fills it, plus small helpers that read them: the company's role in an order, the layout test and
 * the tax-number checksum.
 */
#include "store/Faktura.h"
#include "store/PolozenieNadruku.h"

TkvUstawienia kvUstawienia;

QString gKatalogProgramu;
QString gKatalogUstawien;
QString gKatalogDokumentow;
QString gPlikDanych;
QString gPlikUstawien;
bool gUstawieniaLokalne = false;
QString gKatalogKopii;
bool gHasloDomyslne = false;

QString DomyslneHasloBazy() { return QStringLiteral("vobek"); }
QString gHasloBazy = DomyslneHasloBazy();

QString gRaportNaglowek;
bool gNowaWersjaCheck = false;
bool gZaznaczWlasciwe = false;
QString gKwotaOplaty;
QString gTytulWplatyDomyslny;
bool gTytul1JakoBarCode = false;
bool gTytul2JakoBarCode = false;
bool gWPSkrocony3Potwierdzenia = false;
bool gWP4Potwierdzenia = false;
bool gWP4PolA4 = false;
// The label and the advert start where a settings file without them puts
// them: a box of no size is no setting the program accepts.
int gRamkaAX = kDomyslnaRamkaAX, gRamkaAY = kDomyslnaRamkaAY, gRamkaAW = kDomyslnaRamkaAW;
int gReklamaX = kDomyslnaReklamaX, gReklamaY = kDomyslnaReklamaY, gReklamaW = kDomyslnaReklamaW,
    gReklamaH = kDomyslnaReklamaH;
QString gReklamaFile;
QString gSMTPSerwer, gSMTPUser, gSMTPPass;
int gSMTPPort = 0;
QString gSMTPOd;
QString gSMTPEmail;

// Any role value other than 10 reads as the company not paying.
bool FirmaJestZleceniodawca(const TkvUstawienia &ustawienia) { return ustawienia.DomyslnaRola == 10; }

void UstawDomyslnaRole(TkvUstawienia &ustawienia, bool platnik) { ustawienia.DomyslnaRola = platnik ? 10 : 0; }

bool UkladCzteryLubPolA4() { return gWP4Potwierdzenia || gWP4PolA4; }

bool SprawdzNIP(const QString &nip)
{
    QString t = nip;
    t.remove(QLatin1Char('-'));
    t.remove(QLatin1Char(' '));
    // Under ten characters, after dashes and spaces go, fails; twelve characters lose their first
    // two; any other length from ten up is judged by its first ten.
    if (t.size() < 10)
        return false;
    if (t.size() == 12)
        t = t.mid(2, 10);
    static const int wagi[9] = {6, 5, 7, 2, 3, 4, 5, 6, 7};
    int d[10];
    for (int i = 0; i < 10; ++i)
        d[i] = t.at(i).unicode() - u'0';
    int s = 0;
    for (int i = 0; i < 9; ++i)
        s += wagi[i] * d[i];
    // The weighted sum of the first nine digits mod 11, with 10 counted as 0, must equal the
    // tenth: 1234563218 gives 118, and 118 % 11 = 8, a match.
    int c = s % 11;
    if (c == 10)
        c = 0;
    return c == d[9];
}
