#include "app/PoleceniaRejestru.h"

#include "app/PasekFiltru.h"
#include "app/WidokRejestru.h"
#include "store/BazaDanych.h"

#include <QMenu>
#include <QToolButton>

TPoleceniaRejestru::TPoleceniaRejestru(TWidokRejestru *widok, QWidget *okno) : QObject(okno), widok_(widok)
{
    setObjectName(QStringLiteral("poleceniaRejestru"));
    FNowyPrzelewAkcja = Nowe(QStringLiteral("nowyPrzelew"), QStringLiteral("Blankiet  - przelew"));
    FNowyPrzelewAkcja->setIconText(QStringLiteral("   Przelew   "));
    FNowaWplataAkcja = Nowe(QStringLiteral("nowaWplata"), QStringLiteral("Blankiet  - wpłata gotówkowa"));
    FNowaWplataAkcja->setIconText(QStringLiteral("  Wpłata gotówkowa  "));
    FNowyPodatkowyAkcja = Nowe(QStringLiteral("nowyPodatkowy"), QStringLiteral("Podatkowy do US"));
    FNowyPodatkowyAkcja->setIconText(QStringLiteral(" Podatki  "));
    FReceptyAkcja = Nowe(QStringLiteral("recepty"), QStringLiteral("Recepty"));
    FBazaOsobIFirmAkcja = Nowe(QStringLiteral("bazaOsobIFirm"), QStringLiteral("Baza osób i firm"));
    FDaneFirmyAkcja = Nowe(QStringLiteral("daneFirmy"), QStringLiteral(" Dane firmy "));

    FEdytujAkcja = Nowe(QStringLiteral("edytuj"), QStringLiteral("Edytuj ..."), QStringLiteral("Ctrl+E"));
    FUsunAkcja = Nowe(QStringLiteral("usun"), QStringLiteral("Usuń"));
    FUsunWszystkieZListyAkcja =
        Nowe(QStringLiteral("usunWszystkieZListy"), QStringLiteral("Usuń wszystkie z listy /zgodnie z filtrem/"));
    FUsunZaznaczoneAkcja = Nowe(QStringLiteral("usunZaznaczone"), QStringLiteral("Usuń wszystkie zaznaczone pozycje"));
    FZaplaconoDzisiajAkcja = Nowe(QStringLiteral("zaplaconoDzisiaj"), QStringLiteral("Dzisiaj"));
    FZaplaconoWczorajAkcja = Nowe(QStringLiteral("zaplaconoWczoraj"), QStringLiteral("Wczoraj"));
    FEdytujRozliczenieAkcja = Nowe(QStringLiteral("edytujRozliczenie"), QStringLiteral("Edytuj rozliczenie ..."));
    FUtworzPodobnyAkcja = Nowe(QStringLiteral("utworzPodobny"), QStringLiteral("Utwórz podobny ..."));
    FPodgladWydrukuAkcja = Nowe(QStringLiteral("podgladWydruku"), QStringLiteral("Podgląd wydruku"), QStringLiteral("Ctrl+D"));
    FRaportOdbiorcaAkcja = Nowe(QStringLiteral("raportOdbiorca"), QStringLiteral("Raport: Lista przelewów - Odbiorca"));
    FRaportZleceniodawcaAkcja =
        Nowe(QStringLiteral("raportZleceniodawca"), QStringLiteral("Raport: Lista przelewów - Zleceniodawca"));
    FWyslijEmailAkcja = Nowe(QStringLiteral("wyslijEmail"), QStringLiteral("Wyślij e-mail ..."));
    FWybierzFunkcjeAkcja = Nowe(QStringLiteral("wybierzFunkcje"), QStringLiteral("Wybierz funkcję ..."));
    FDrukujListeAkcja = Nowe(QStringLiteral("drukujListe"), QStringLiteral("Drukuj listę"));
    FDrukujListeAkcja->setToolTip(QStringLiteral("Drukuj"));
    FOdswiezAkcja = Nowe(QStringLiteral("odswiez"), QStringLiteral("Odśwież"), QStringLiteral("F5"));

    // The row menu, in its groups.
    FMenuWiersza = new QMenu(okno);
    FMenuWiersza->setObjectName(QStringLiteral("menuWiersza"));
    QMenu *nowy = FMenuWiersza->addMenu(QStringLiteral("Nowy"));
    nowy->setObjectName(QStringLiteral("menuNowy"));
    nowy->addActions({FNowyPrzelewAkcja, FNowaWplataAkcja, FNowyPodatkowyAkcja});
    FMenuWiersza->addSeparator();
    FMenuWiersza->addActions({FEdytujAkcja, FUsunAkcja, FUsunWszystkieZListyAkcja, FUsunZaznaczoneAkcja});
    FMenuWiersza->addSeparator();
    QMenu *zaplacono = FMenuWiersza->addMenu(QStringLiteral("Zapłacono"));
    zaplacono->setObjectName(QStringLiteral("menuZaplacono"));
    zaplacono->addActions({FZaplaconoDzisiajAkcja, FZaplaconoWczorajAkcja});
    FMenuWiersza->addAction(FEdytujRozliczenieAkcja);
    FMenuWiersza->addSeparator();
    FMenuWiersza->addActions({FUtworzPodobnyAkcja, FPodgladWydrukuAkcja});
    FMenuWiersza->addSeparator();
    FMenuWiersza->addActions({FRaportOdbiorcaAkcja, FRaportZleceniodawcaAkcja});
    FMenuWiersza->addSeparator();
    FMenuWiersza->addAction(FWyslijEmailAkcja);
    connect(FMenuWiersza, &QMenu::aboutToShow, this, &TPoleceniaRejestru::UaktualnijPolecenia);

    // Keys reach the commands wherever the focus is in the main window.
    for (TPolecenie *a : wszystkie_)
        if (!a->shortcut().isEmpty())
            okno->addAction(a);

    TPasekFiltru *pasek = widok_->FPasekFiltru;
    pasek->FWybierzFunkcjePrzycisk->setDefaultAction(FWybierzFunkcjeAkcja);
    pasek->FDrukujListePrzycisk->setDefaultAction(FDrukujListeAkcja);

    FOdswiezAkcja->Podlacz(widok_, &TWidokRejestru::OdswiezListe);
    connect(widok_, &TWidokRejestru::MenuWierszaWywolane, this, &TPoleceniaRejestru::PokazMenuWiersza);
    connect(widok_, &TWidokRejestru::ListaZmieniona, this, &TPoleceniaRejestru::UaktualnijPolecenia);
    UaktualnijPolecenia();
}

TPolecenie *TPoleceniaRejestru::Nowe(const QString &nazwa, const QString &tekst, const QString &skrot)
{
    auto *a = new TPolecenie(tekst, this);
    a->setObjectName(nazwa);
    if (!skrot.isEmpty())
        a->setShortcut(QKeySequence(skrot));
    wszystkie_.append(a);
    return a;
}

void TPoleceniaRejestru::UaktualnijPolecenia()
{
    const bool polaczona = DataModuleFak && DataModuleFak->Baza.isOpen();
    const bool jestWiersz = widok_->JestListaPrzelewow();
    for (TPolecenie *a : wszystkie_)
        a->Udostepnij(true);
    // Documents and registers need an open data file; " Podatki  " does not ask.
    for (TPolecenie *a : {FNowyPrzelewAkcja, FNowaWplataAkcja, FBazaOsobIFirmAkcja, FDaneFirmyAkcja})
        a->Udostepnij(polaczona);
    // Commands on the current row need one.
    for (TPolecenie *a : {FEdytujAkcja, FUsunAkcja, FUtworzPodobnyAkcja, FPodgladWydrukuAkcja})
        a->Udostepnij(jestWiersz);
}

void TPoleceniaRejestru::PokazMenuWiersza(const QPoint &globalPos)
{
    UaktualnijPolecenia();
    FMenuWiersza->popup(globalPos);
}
