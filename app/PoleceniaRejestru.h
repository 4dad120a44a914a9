#pragma once
// The register's commands: one action per command, shared by the ribbon page
// "Baza danych", the row menu, the filter bar's buttons and the keys. A command
// is carried out by whatever is connected to its action's `triggered`; a
// command that nothing carries out stays disabled (see TPolecenie), so wiring a
// new window to its command is one line:
//     polecenia->FEdytujAkcja->Podlacz(this, &TKtos::EdytujPrzelew);
// UaktualnijPolecenia() sets every command's enabled state from the data file
// and the list's current row; it runs after each refresh, when the current row
// moves and before the row menu opens.
#include "app/Polecenie.h"

#include <QObject>
#include <QPoint>
#include <functional>

class QMenu;
class QWidget;
class TWidokRejestru;

class TPoleceniaRejestru : public QObject {
    Q_OBJECT
public:
    // Shortcuts work while `okno` (the main window) is active.
    TPoleceniaRejestru(TWidokRejestru *widok, QWidget *okno);

    // New documents (ribbon "Nowy dokument" and the row menu's "Nowy").
    TPolecenie *FNowyPrzelewAkcja = nullptr;   // "   Przelew   " / "Blankiet  - przelew"
    TPolecenie *FNowaWplataAkcja = nullptr;    // "  Wpłata gotówkowa  " / "Blankiet  - wpłata gotówkowa"
    TPolecenie *FNowyPodatkowyAkcja = nullptr; // " Podatki  " / "Podatkowy do US"
    TPolecenie *FReceptyAkcja = nullptr;       // "Recepty" (its button is hidden)
    // Registers and company data (ribbon "Kartoteki", "Ustawienia").
    TPolecenie *FBazaOsobIFirmAkcja = nullptr; // "Baza osób i firm"
    TPolecenie *FDaneFirmyAkcja = nullptr;     // " Dane firmy "
    // The row menu.
    TPolecenie *FEdytujAkcja = nullptr;           // "Edytuj ...", Ctrl+E
    TPolecenie *FUsunAkcja = nullptr;             // "Usuń"
    TPolecenie *FUsunWszystkieZListyAkcja = nullptr; // "Usuń wszystkie z listy /zgodnie z filtrem/"
    TPolecenie *FUsunZaznaczoneAkcja = nullptr;   // "Usuń wszystkie zaznaczone pozycje"
    TPolecenie *FZaplaconoDzisiajAkcja = nullptr; // "Zapłacono" / "Dzisiaj"
    TPolecenie *FZaplaconoWczorajAkcja = nullptr; // "Zapłacono" / "Wczoraj"
    TPolecenie *FEdytujRozliczenieAkcja = nullptr; // "Edytuj rozliczenie ..."
    TPolecenie *FUtworzPodobnyAkcja = nullptr;    // "Utwórz podobny ..."
    TPolecenie *FPodgladWydrukuAkcja = nullptr;   // "Podgląd wydruku", Ctrl+D
    TPolecenie *FRaportOdbiorcaAkcja = nullptr;   // "Raport: Lista przelewów - Odbiorca"
    TPolecenie *FRaportZleceniodawcaAkcja = nullptr; // "Raport: Lista przelewów - Zleceniodawca"
    TPolecenie *FWyslijEmailAkcja = nullptr;      // "Wyślij e-mail ..."
    // The filter bar's buttons.
    TPolecenie *FWybierzFunkcjeAkcja = nullptr;   // "Wybierz funkcję ..."
    TPolecenie *FDrukujListeAkcja = nullptr;      // "Drukuj listę", hint "Drukuj"
    // F5: the list queried again.
    TPolecenie *FOdswiezAkcja = nullptr;

    QMenu *FMenuWiersza = nullptr;

    void UaktualnijPolecenia();
    // Opens the row menu at a screen position.
    void PokazMenuWiersza(const QPoint &globalPos);
    QList<TPolecenie *> Wszystkie() const { return FWszystkie; }

public slots:
    // New documents; the list is queried again afterwards.
    void NowyPrzelew() { NowyBlankiet(false); }
    void NowaWplata() { NowyBlankiet(true); }
    void NowyPodatkowy();
    // The current row in its editor, then the list again with that row current.
    void EdytujPrzelew();
    // The current row as a new document issued today.
    void UtworzPodobny();
    // The current row in the print preview, unchanged.
    void PodgladWydruku();
    // Deletes: the current row (asked, default "Nie"); every listed row or the
    // selected rows (asked "Uwaga"), in one transaction, then the filter reset.
    void UsunPrzelew();
    void UsunWszystkieZListy();
    void UsunZaznaczone();
    // Payments of the current row; the summary line is recomputed.
    void ZaplaconoDzisiaj() { Zaplacono(0); }
    void ZaplaconoWczoraj() { Zaplacono(1); }
    void EdytujRozliczenie();
    // The list report of the listed rows; "Drukuj listę" picks the variant by
    // the company's default role.
    void RaportOdbiorca() { RaportListy(true); }
    void RaportZleceniodawca() { RaportListy(false); }
    void DrukujListe();
    void DaneFirmy();
    // The row menu under the filter bar's "Wybierz funkcję ..." button.
    void WybierzFunkcje();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TPolecenie *Nowe(const QString &nazwa, const QString &tekst, const QString &skrot = QString());
    void PodlaczPolecenia();
    // A command that writes into the data file runs only when one is open and has
    // not been reported damaged; otherwise the user is told so at once.
    bool MoznaZapisywac();
    std::function<void()> Zapisujace(void (TPoleceniaRejestru::*polecenie)());
    void NowyBlankiet(bool gotowka);
    void Zaplacono(int dniWstecz);
    void RaportListy(bool poOdbiorcy);
    // The current row's key, -1 without one.
    int BiezacyIdp() const;
    // Runs a command; a database error is reported instead of ending the program.
    template <typename F> void Wykonaj(F &&krok);

    TWidokRejestru *FWidok;
    QList<TPolecenie *> FWszystkie;
};
