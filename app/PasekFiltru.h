#pragma once
// The register's filter bar: kind, payment state, parties, account, title,
// currency, amounts and the date range above the grid. It knows nothing of the
// data file's list: it says when the filter changed and hands its state over
// as a _FiltrListy, from which the condition is made.
#include "app/FiltrListy.h"

#include <QFrame>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QRadioButton;
class QToolButton;

class TPasekFiltru : public QFrame {
    Q_OBJECT
public:
    explicit TPasekFiltru(QWidget *parent = nullptr);

    _FiltrListy Stan() const;
    // Puts every control back to its start value (the quick date range shown,
    // both pickers hidden); each change is announced as usual.
    void Wyczysc();
    // The pickers show the quick period's range, without announcing a change.
    void UstawZakres(const QDate &od, const QDate &do_);
    // Focus to the amount field ("kwota" or "wplata_kwota") whose text was refused.
    void WskazPoleKwoty(const QString &kolumna);

    QComboBox *FRodzajCombo = nullptr;            // "Typ"
    QComboBox *FPlatnoscCombo = nullptr;          // "Płatność"
    QComboBox *FOdbiorcaCombo = nullptr;          // "Odb."
    QComboBox *FZleceniodawcaCombo = nullptr;     // "Zlec."
    QLineEdit *FRachunekEdit = nullptr;           // "Rachunek odb/zlec"
    QComboBox *FTytulemCombo = nullptr;           // "Tytułem"
    QComboBox *FWalutaCombo = nullptr;            // "Waluta"
    QLineEdit *FKwotaEdit = nullptr;              // "Kwota"
    QLineEdit *FWplaconoEdit = nullptr;           // "Wpłacono"
    QRadioButton *FDataWystawieniaRadio = nullptr; // "Data wyst."
    QRadioButton *FTerminPlatnosciRadio = nullptr; // "Termin płat."
    QComboBox *FRodzajZakresuCombo = nullptr;     // quick period or exact range
    QComboBox *FOkresCombo = nullptr;             // the quick periods
    QDateEdit *FDataOdEdit = nullptr;
    QDateEdit *FDataDoEdit = nullptr;
    QToolButton *FUsunFiltrPrzycisk = nullptr;    // "Usuń filtr"
    QToolButton *FWybierzFunkcjePrzycisk = nullptr; // "Wybierz funkcję ..."
    QToolButton *FDrukujListePrzycisk = nullptr;  // "Drukuj listę"

signals:
    // A control changed in a way that asks for the list again.
    void FiltrZmieniony();

private:
    void PoZmianieRodzajuZakresu();
    void PoZmianieDaty();
    // Enter in the title, currency, account or amount fields: the title
    // field's own text joins its list, then the filter changed.
    void PoEnterWPoluTekstu();
    void ZapamietajTekst(QComboBox *combo);
};
