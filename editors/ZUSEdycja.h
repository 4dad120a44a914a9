#pragma once
// The tax-office transfer editor: the tax office as recipient, the payer with
// the payer's identifier, the form symbol, the tax period and the liability.
// It checks the entries, composes the period code and the first title line,
// stores the order and shows it in the preview or writes it as PDF. The main
// window also uses it unseen to preview a tax-office or social-insurance order
// of the list unchanged (print-only mode).
//
// The checks and the building of the order are plain functions below, so
// they are tested without a window.
#include "store/PrzelewDane.h"

#include "editors/GenerowanieDrukow.h"

#include <QDialog>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
namespace platform {
class HtmlLabel;
}

// What the dialog's controls hold, as the user left them.
struct _WpisPodatkowy {
    QString urzad;                // recipient name
    QString urzadCd;              // recipient name, second line
    QString kontoUrzedu;
    QString kwota;                // the amount as typed
    QString waluta;
    bool gotowka = false;         // "Wpłata gotówkowa"
    QString kontoPlatnika;
    QString platnik;              // name and address, one line each
    QString typIdentyfikatora;    // the whole item text; empty when none is chosen
    QString identyfikator;
    QString symbol;
    QString rok;
    QString typOkresu;            // the whole item text; empty when none is chosen
    QString numerOkresu;
    QString decyzja;
};

// The entry a failed check points at.
enum class PolePodatkowe { TypIdentyfikatora, Identyfikator, Symbol, Rok, TypOkresu, NumerOkresu, Kwota, KontoUrzedu, KontoPlatnika,
                           Urzad, UrzadCd, Platnik, Decyzja };

struct _BladWpisu {
    PolePodatkowe pole;
    QString komunikat;
};

// The items of the two lists, in their order.
QStringList TypyIdentyfikatora();
QStringList TypyOkresu();
QStringList SymboleFormularzy();
// The list position named by the first character of a stored type text; -1 for none.
int IndeksTypuIdentyfikatora(const QString &typ);
int IndeksTypuOkresu(const QString &typ);

// The checks in the order the user meets them; nullopt when all pass.
// A yearly period needs no number (the caller empties it).
std::optional<_BladWpisu> SprawdzWpisPodatkowy(const _WpisPodatkowy &wpis, int biezacyRok);
// The period code: the two-digit year, the period type's code and the number (24M03, 24R).
QString KodOkresu(const QString &rok, const QString &typOkresu, const QString &numer);
// Puts the checked entries into the order: the fields of a tax-office form,
// the period code and the first title line; other fields keep their values.
void ZbudujPodatkowy(_PrzelewDane &dane, const _WpisPodatkowy &wpis);
// Every text of a built order that will not print whole in its boxes of the
// tax-office form (`pole` of each is a `PolePodatkowe`).
std::vector<_TekstZaDlugi> TekstyZaDlugiePodatkowe(const _PrzelewDane &d);

class TFormDaneDoPrzelewuZUS : public QDialog {
    Q_OBJECT
public:
    explicit TFormDaneDoPrzelewuZUS(QWidget *parent = nullptr);

    _PrzelewDane Dane;
    bool TylkoWydruk = false;

    // The order as stored when the window got it: saving an edit refuses what
    // another copy of the program changed there meanwhile.
    _PrzelewDane FWczytany;

    void UstawDane(const _PrzelewDane &dane)
    {
        Dane = dane;
        FWczytany = dane;
    }
    // tryb 1: preview; anything else: a PDF written to plikPDF. Checks, builds
    // and stores the order first, unless in print-only mode. False when a
    // check or the store failed (the user has been told).
    bool GenerujDruk(int tryb, const QString &plikPDF);
    // The dialog's entries as they stand.
    _WpisPodatkowy Wpis() const;
    // Fills a side from a contractor: payer (true) or tax office (false).
    void UstawKontrahenta(bool platnik, const QString &nazwa, const QString &adres1, const QString &adres2,
                          const QString &rachunek);

    QLineEdit *FUrzadEdit = nullptr;
    QLineEdit *FUrzadCdEdit = nullptr;
    QLineEdit *FKontoUrzeduEdit = nullptr;
    QPushButton *FWybierzUrzadButton = nullptr;
    QLineEdit *FKwotaEdit = nullptr;
    QComboBox *FWalutaCombo = nullptr;
    QCheckBox *FGotowkaCheck = nullptr;
    QLineEdit *FKontoPlatnikaEdit = nullptr;
    QPlainTextEdit *FPlatnikMemo = nullptr;
    QPushButton *FWybierzPlatnikaButton = nullptr;
    QComboBox *FTypIdentyfikatoraCombo = nullptr;
    QLineEdit *FIdentyfikatorEdit = nullptr;
    QComboBox *FSymbolCombo = nullptr;
    QLineEdit *FRokEdit = nullptr;
    QComboBox *FTypOkresuCombo = nullptr;
    QLineEdit *FNumerOkresuEdit = nullptr;
    platform::HtmlLabel *FPomocOkresu = nullptr;
    QLineEdit *FDecyzjaEdit = nullptr;
    QPushButton *FDrukarkaButton = nullptr;
    QPushButton *FUstawieniaWydrukuButton = nullptr;
    QPushButton *FPokazPdfButton = nullptr;
    QPushButton *FPokazButton = nullptr;
    QPushButton *FZamknijButton = nullptr;

public slots:
    void Pokaz();
    void PokazPDF();
    void WybierzUrzad();
    void WybierzPlatnika();
    void PoZmianieGotowki();
    // "Drukarka": the printer setup of the shared printer; "Ustawienia wydruku": the
    // program settings at the print page.
    void UstawieniaDrukarki();
    void UstawieniaWydruku();
    void reject() override { done(2); }

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Fills the controls from Dane; every showing.
    void Aktywuj();
    void WybierzKontrahenta(bool platnik);
    QWidget *Kontrolka(PolePodatkowe pole) const;
};

// The program's one tax-office editor, made on first use.
TFormDaneDoPrzelewuZUS &FormDaneDoPrzelewuZUS();
