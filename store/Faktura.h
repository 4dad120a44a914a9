#pragma once
// The program's settings in memory: the company's own data (mirror of the one
// USTAWIENIA row) and the program-wide values that the settings file fills at
// start-up and writes at a confirmed exit.
#include <QString>

struct TkvUstawienia {
    QString Nazwa = QStringLiteral("{nazwa}");
    QString Adres1 = QStringLiteral("{ulica}");
    QString Adres2 = QStringLiteral("{adres}");
    QString NIPFirmy = QStringLiteral("{nip}");   // never stored
    int DomyslnaRola = 0;                          // 10 = the company pays
    QString MiejsceWystawienia;
    QString DomyslnyKodVat = QStringLiteral("22");
    QString DomyslnyJM = QStringLiteral("szt.");
    QString DomyslnyTypPlatnosci = QStringLiteral("przelew");
    int DomyslnyTerminPlatnosci = 14;
    int TypWyliczenia = 1;
    int PodatnikMP = 0;
    int SumujPodatek = 1;
    QString NK1 = QStringLiteral("Multibank");
    QString NK2;
    QString NK3;
    QString NR1 = QStringLiteral("00 0000 0000 0000 0000 0000 0000");
    QString NR2;
    QString NR3;
    QString UWAGA;
    QString Stopka;
    int MARGINES_TOP = 0;
    int MARGINES_BOTTOM = 0;
    bool SYMBOL_WALUTY = true;
    QString STOPKA_LOGO;
    QString TLO_LOGO;
    int STOPKA_ALIGN = 2;
    int STOPKA_LOGO_ALIGN = 1;
    QString WYSTAWIL;
};

extern TkvUstawienia kvUstawienia;

// Folders and files (folders end with "/").
extern QString gKatalogProgramu;
extern QString gKatalogUstawien;
extern QString gKatalogDokumentow;
extern QString gPlikDanych;
extern QString gPlikUstawien;
extern bool gUstawieniaLokalne; // gPlikUstawien is the copy in the program folder
extern QString gKatalogKopii;
extern bool gHasloDomyslne;

// Database password of the data files; a setting whose default is the
// program's historical fixed password.
extern QString gHasloBazy;
QString DomyslneHasloBazy();

extern QString gRaportNaglowek;
extern bool gNowaWersjaCheck;
extern bool gZaznaczWlasciwe;
extern QString gKwotaOplaty;
extern QString gTytulWplatyDomyslny;
extern bool gTytul1JakoBarCode;
extern bool gTytul2JakoBarCode;
extern bool gWPSkrocony3Potwierdzenia;
extern bool gWP4Potwierdzenia;
extern bool gWP4PolA4;
extern int gRamkaAX, gRamkaAY, gRamkaAW;
extern int gReklamaX, gReklamaY, gReklamaW, gReklamaH;
extern QString gReklamaFile;
extern QString gSMTPSerwer, gSMTPUser, gSMTPPass;
extern int gSMTPPort;
extern QString gSMTPOd;
extern QString gSMTPEmail;

bool FirmaJestZleceniodawca(const TkvUstawienia &ustawienia);
void UstawDomyslnaRole(TkvUstawienia &ustawienia, bool platnik);
bool UkladCzteryLubPolA4();
bool SprawdzNIP(const QString &nip);
