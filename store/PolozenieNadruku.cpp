#include "store/PolozenieNadruku.h"

namespace {

constexpr int kSzerokoscA4 = 210, kWysokoscA4 = 297;

} // namespace

QList<_ZastapionePolozenie> PolozNadrukNaArkuszu(int &ax, int &ay, int &aw, int &x, int &y, int &w, int &h)
{
    QList<_ZastapionePolozenie> zastapione;
    // Moving a stray value only onto the sheet's edge would put the box over
    // the short form, which fills the lower part of the sheet: the default is
    // the one place known to be free.
    auto ustaw = [&zastapione](int &wartosc, bool stoi, int domyslna, const char *klucz, const char *opis) {
        if (stoi)
            return;
        zastapione.append({QString::fromLatin1(klucz), QString::fromUtf8(opis), wartosc, domyslna});
        wartosc = domyslna;
    };
    auto pozycja = [&ustaw](int &wartosc, int arkusz, int domyslna, const char *klucz, const char *opis) {
        ustaw(wartosc, wartosc >= 0 && wartosc < arkusz, domyslna, klucz, opis);
    };
    auto rozmiar = [&ustaw](int &wartosc, int arkusz, int domyslna, const char *klucz, const char *opis) {
        ustaw(wartosc, wartosc > 0 && wartosc <= arkusz, domyslna, klucz, opis);
    };
    // An advert of width or height 0 is one the user does not print (the settings
    // window stores an emptied field so): it stays 0 and nothing of it is drawn.
    auto rozmiarReklamy = [&ustaw](int &wartosc, int arkusz, int domyslna, const char *klucz, const char *opis) {
        ustaw(wartosc, wartosc >= 0 && wartosc <= arkusz, domyslna, klucz, opis);
    };
    pozycja(ax, kSzerokoscA4, kDomyslnaRamkaAX, "gRamkaAX", "Etykieta adresowa, odstęp od lewej krawędzi kartki");
    pozycja(ay, kWysokoscA4, kDomyslnaRamkaAY, "gRamkaAY", "Etykieta adresowa, odstęp od górnej krawędzi kartki");
    rozmiar(aw, kSzerokoscA4, kDomyslnaRamkaAW, "gRamkaAW", "Etykieta adresowa, szerokość ramki");
    pozycja(x, kSzerokoscA4, kDomyslnaReklamaX, "gReklamaX", "Reklama, odległość od lewej krawędzi strony");
    pozycja(y, kWysokoscA4, kDomyslnaReklamaY, "gReklamaY", "Reklama, odległość od górnej krawędzi strony");
    rozmiarReklamy(w, kSzerokoscA4, kDomyslnaReklamaW, "gReklamaW", "Reklama, szerokość");
    rozmiarReklamy(h, kWysokoscA4, kDomyslnaReklamaH, "gReklamaH", "Reklama, wysokość");
    return zastapione;
}
