#pragma once
// The buyer-data dialog: the data of one buyer (names, address lines, NIP,
// discount, shipping address), typed in or taken from the contractor
// register, written into the caller's buyer record; a typed-in buyer can be
// added to the register on saving.
#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// One buyer as the dialog hands it back.
struct _Nabywca {
    int IdKontrahenta = -1;   // IDK in the register, -1 when the buyer is not there
    QString Skrot;
    QString Nazwa;
    QString KodPoczta;        // postcode and town
    QString Adres;            // street
    QString NIP;
    QString AdresWysylki;
    double Rabat = 0;
    bool Zmieniony = false;
};

class TFormNabywca : public QDialog {
    Q_OBJECT
public:
    explicit TFormNabywca(QWidget *parent = nullptr);

    int IdKontrahenta = -1;
    _Nabywca *Nabywca = nullptr; // written on "Zapisz"; set by the caller

    QLineEdit *FSkrotEdit = nullptr;        // KONTRAHENTS
    QLineEdit *FNazwaEdit = nullptr;        // KONTRAHENT
    QLineEdit *FKodPocztaEdit = nullptr;    // ADRES1
    QPlainTextEdit *FAdresMemo = nullptr;   // ADRES2
    QLineEdit *FNipEdit = nullptr;          // NIP
    QLabel *FNipPoprawnosc = nullptr;
    QLineEdit *FRabatEdit = nullptr;        // RABAT
    QPlainTextEdit *FAdresWysylkiMemo = nullptr; // ADRESAT
    QCheckBox *FDodajDoListyCheck = nullptr;
    QPushButton *FWybierzPrzycisk = nullptr;
    QPushButton *FWyczyscPrzycisk = nullptr;
    QPushButton *FZapiszPrzycisk = nullptr;
    QPushButton *FZamknijPrzycisk = nullptr;

public slots:
    // Takes a buyer from the contractor register (its picker).
    void WybierzZListy();
    void WyczyscPola();
    void PoZmianieNip();
    // Adds a typed-in buyer to the register when asked, writes the record and closes with 1.
    void Zapisz();
    void reject() override { done(2); }

protected:
    void showEvent(QShowEvent *event) override;
};

// The one buyer-data dialog, made on first use.
TFormNabywca *FormNabywca();
