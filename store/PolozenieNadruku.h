#pragma once
// Where the short form's two printed boxes stand on the A4 sheet (210 x 297
// mm): the address label, which the envelope's window shows (a square of its
// width), and the advert picture. The settings file and the settings window
// both hold them in whole millimetres; the short form itself fills the
// sheet's lower part, and the defaults are the places above it made for them.
#include <QList>
#include <QString>

constexpr int kDomyslnaRamkaAX = 125, kDomyslnaRamkaAY = 60, kDomyslnaRamkaAW = 80;
constexpr int kDomyslnaReklamaX = 10, kDomyslnaReklamaY = 10, kDomyslnaReklamaW = 95, kDomyslnaReklamaH = 130;

// One value that could not stand and took its default.
struct _ZastapionePolozenie {
    QString klucz;  // the settings key, "gRamkaAX"
    QString opis;   // the settings window's name of the field, "Etykieta adresowa, odstęp od lewej krawędzi kartki"
    int bylo = 0;
    int jest = 0;
};

// Gives each value that cannot stand its default: a position off the sheet
// (negative, or at or past its far edge), a size below 0 or larger than the
// sheet, and a label width of 0. An advert width or height of 0 stands: that
// advert is not printed. Each value is judged alone. A box placed on the sheet
// that runs past its edge stays as it is: an envelope's window is where it is.
// Returns the values replaced, in the order of the arguments.
QList<_ZastapionePolozenie> PolozNadrukNaArkuszu(int &ax, int &ay, int &aw, int &x, int &y, int &w, int &h);
