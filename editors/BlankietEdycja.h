#pragma once
// TFormDaneDoPrzelewu: the editor of one transfer / cash payment order. It
// creates new orders (one, a monthly series, or a series for every
// contractor of a group), edits a stored one, and hands them to the print
// job for the preview, the printer or a PDF file. Without being shown it also
// prints a stored order for the register (print-only mode).
//
// Use: UstawDane(order), then exec() to edit; or UstawDane(order),
// TylkoWydruk = true, DrukujOdRazu = ..., GenerujDruki(1, QString(), true) to print.
#include "editors/GenerowanieDrukow.h"
#include "store/PrzelewDane.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
namespace platform { class Dataset; }

class TFormDaneDoPrzelewu : public QDialog {
    Q_OBJECT
public:
    explicit TFormDaneDoPrzelewu(QWidget *parent = nullptr);

    _PrzelewDane Dane;          // the order edited; after a build the last order built
    bool TylkoWydruk = false;   // print Dane as loaded, build and store nothing
    bool DrukujOdRazu = false;  // print at once instead of the preview
    bool NowyDokument = false;  // Dane had no key when the window was shown
    bool ListaDoZapisu = false; // the print job holds new orders: ask on closing

    // The order as stored when the window got it: saving an edit refuses what
    // another copy of the program changed there meanwhile.
    _PrzelewDane FWczytany;

    void UstawDane(_PrzelewDane dane)
    {
        Dane = std::move(dane);
        FWczytany = Dane;
    }
    // Builds the orders and starts the output: tryb 1 the printer (the preview,
    // or printing at once; nothing shown when pokaz is false), any other tryb
    // a PDF file `plikPDF`. False when the values did not pass the checks or
    // storing failed (the user has been told; nothing was printed).
    bool GenerujDruki(int tryb, const QString &plikPDF, bool pokaz);
    void UstawOpis();
    // The chosen contractor (the current row of the contractors' dataset) into
    // the payer's fields (strona 2) or the recipient's (any other).
    void PoWyborzeKontrahenta(int strona, platform::Dataset &nabywcy);
    // "Wybierz z listy": the contractor register as a picker, for the payer
    // (strona 2) or the recipient (any other).
    void WybierzZListy(int strona);
    // The controls as the building reads them.
    _PolaEdytora PolaEdytora() const;

    // Recipient.
    QLineEdit *FNazwaOdbiorcyEdit, *FNazwaOdbiorcyCdEdit, *FKontoOdbiorcyEdit, *FSkrotOdbiorcyEdit;
    QPushButton *FWybierzOdbiorceButton;
    // Payer: one chosen payer, or a group.
    QTabWidget *FStronyZleceniodawcy;
    QWidget *FStronaZleceniodawcy, *FStronaGrupy;
    QLineEdit *FKontoZleceniodawcyEdit, *FSkrotZleceniodawcyEdit;
    QPlainTextEdit *FZleceniodawcaMemo, *FAdresWysylkiMemo;
    QPushButton *FWybierzZleceniodawceButton;
    QComboBox *FGrupaCombo;
    QCheckBox *FPobierzZDanychCheck, *FZamienStronyCheck;
    QLabel *FPomocGrupyLabel;
    // Payment.
    QDoubleSpinBox *FKwotaEdit;
    QLabel *FKwotaSlownieLabel;
    QComboBox *FWalutaCombo;
    QLineEdit *FOplataEdit;
    QCheckBox *FWplataGotowkowaCheck, *FPokazDateCheck, *FSkroconyCheck, *FPokazAdresWysylkiCheck;
    QLabel *FTerminPlatnosciLabel;
    QDateEdit *FTerminPlatnosciEdit;
    QPushButton *FOpisButton;
    QLineEdit *FTytul1Edit, *FTytul2Edit;
    QCheckBox *FBarcode1Check, *FBarcode2Check;
    // Series.
    QGroupBox *FWieleDrukowGroup;
    QLineEdit *FLiczbaDrukowEdit;
    QDateEdit *FPierwszyTerminEdit;
    QComboBox *FCzestotliwoscCombo;
    QPushButton *FSzablonButton;
    // Commands.
    QPushButton *FDrukarkaButton, *FUstawieniaButton, *FPdfButton, *FPodgladButton, *FZapiszButton, *FZamknijButton;

public slots:
    void Podglad();
    void Zapisz();
    void ZapiszJakoPDF();
    void WstawSzablon();
    void EdytujOpis();
    void UstawieniaWydruku();
    void UstawieniaDrukarki();
    void WczytajGrupy();
    void done(int wynik) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormActivate();
    // Asked on every close while new orders wait: false keeps the window open.
    bool FormClose();
    void PoZmianieWplaty();
    void PoZmianieFormatu();
    void PokazKwoteSlownie();
    void ZapamietajKodyKreskowe();
    // Puts the focus on an editor field (`PolePrzelewu`), its page shown.
    void PokazPole(int pole);
};

// The program's one transfer editor, made on first use.
TFormDaneDoPrzelewu &FormDaneDoPrzelewu();

// A new transfer (or cash payment) with the company on its side, as the main
// window's "Przelew" and "Wpłata gotówkowa" commands start it.
_PrzelewDane NowyPrzelew(bool wplataGotowkowa);
