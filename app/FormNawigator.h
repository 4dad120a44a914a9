#pragma once
// The main window: the ribbon, the register view under it, the start-up steps
// of the first activation, the data file's (re)opening and the confirmed exit.
// What the register shows is TWidokRejestru; what can be done with it is
// TPoleceniaRejestru. The program's own commands (data files, settings,
// printer, help) are actions of this window, offered once something carries
// them out (see TPolecenie).
#include "app/Polecenie.h"

#include <QMainWindow>

class QTabWidget;
class QToolButton;
class TPoleceniaPlikow;
class TPoleceniaRejestru;
class TWidokRejestru;
class TZapytanieOWersje;
struct OdpowiedzHttp;

class TFormPanelGlowny : public QMainWindow {
    Q_OBJECT
public:
    explicit TFormPanelGlowny(QWidget *parent = nullptr);
    ~TFormPanelGlowny() override;

    // The window's designed size, kept wherever the screen's work area holds it
    // with its frame (else the window takes the work area); the program's
    // dialogs are made to fit within it.
    static constexpr QSize Rozmiar{1180, 720};

    QString Wersja;
    bool PierwszaAktywacja = true;

    TWidokRejestru *FRejestr = nullptr;
    TPoleceniaRejestru *FPolecenia = nullptr;
    TPoleceniaPlikow *FPlikiDanych = nullptr; // new, open, backup, restore, password
    // The start-up's version query: it waits for the service while the window
    // paints and answers; the question comes when the reply does.
    TZapytanieOWersje *FZapytanieOWersje = nullptr;

    // Ribbon and its pages.
    QTabWidget *FWstazka = nullptr;
    QWidget *FStronaPlik = nullptr;       // "Plik"
    QWidget *FStronaBazaDanych = nullptr; // "Baza danych"
    QWidget *FStronaPomoc = nullptr;      // "Pomoc"
    QToolButton *FReceptyPrzycisk = nullptr; // hidden: the prescriptions are not offered

    // The program's commands.
    TPolecenie *FNowyPlikAkcja = nullptr;           // "  Nowy plik  "
    TPolecenie *FOtworzAkcja = nullptr;             // "  Otwórz  "
    TPolecenie *FUstawieniaProgramuAkcja = nullptr; // "Ustawienia programu" (pages "Plik" and "Baza danych")
    TPolecenie *FDrukarkaAkcja = nullptr;           // "Drukarka"
    TPolecenie *FZamknijAkcja = nullptr;            // "Zamknij"
    TPolecenie *FDokumentacjaAkcja = nullptr;       // "Dokumentacja"
    TPolecenie *FOProgramieAkcja = nullptr;         // "O programie"
    TPolecenie *FSprawdzWersjeAkcja = nullptr;      // "Sprawdź czy jest nowa wersja"

    // Start-up at the window's first activation: folders, settings, the data
    // file (made from the template on a first run), the list and the
    // version-check decision. Later calls do nothing.
    void StartProgramu();
    // (Re)connects to gPlikDanych and refreshes the window.
    void OtworzBazeDanych();
    // Every command's enabled state from the connection and the list.
    void UstawPolecenia();
    // Checked around every register command: when another copy of the program
    // replaced the open data file or changed its password, says so, opens the
    // file afresh (asking for the password) and gives false.
    bool PlikDanychBezZmian();
    // Asks before closing; true when the program may end (settings written).
    bool MoznaZakonczyc();

    // Settings file: read into the program-wide values and the grid; values
    // it held that could not be used are named in one message.
    void WczytajKonfiguracje();
    // Start-up's version-check decision: writes [Aktualizacja] Sprawdz = today + 4
    // when it is missing; true when the check is on and due.
    bool CzasNaSprawdzenieWersji();
    // The service's reply to the start-up's query: a newer version is offered
    // to the user, whose Yes opens the download page.
    void PoOdpowiedziOWersji(const OdpowiedzHttp &odpowiedz);

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;

private:
    void BudujWstazke();
    TPolecenie *Nowe(const QString &nazwa, const QString &tekst);
    QList<TPolecenie *> FPoleceniaOkna;
};

extern TFormPanelGlowny *FormPanelGlowny;
