#pragma once
// The contractor editor: adds one person or firm to the register or edits
// the current one, working on the current row of the data module's
// contractor dataset. The register prepares it and shows it modally.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

class TFormNbywcaDodaj : public QDialog {
    Q_OBJECT
public:
    explicit TFormNbywcaDodaj(QWidget *parent = nullptr);

    bool nowy = true;

    // Empties the fields; for an edit (nowy false) fills them from the current row.
    void PrzygotujFormularz(bool nowy);

    QTabWidget *FZakladki = nullptr;
    // "Ogólne"
    QLineEdit *FNazwaEdit = nullptr;      // KONTRAHENT
    QLineEdit *FNipEdit = nullptr;        // NIP
    QLabel *FNipEtykieta = nullptr;
    QLineEdit *FKodPocztaEdit = nullptr;  // ADRES1
    QLineEdit *FSkrotEdit = nullptr;      // KONTRAHENTS
    QLineEdit *FRegonEdit = nullptr;      // REGON
    QLineEdit *FPeselEdit = nullptr;      // PESEL
    QLineEdit *FUlicaEdit = nullptr;      // ADRES2
    QLineEdit *FGrupaEdit = nullptr;      // GRUPA
    QLineEdit *FTytulEdit = nullptr;      // DOM_TYT1
    QLineEdit *FTytulCdEdit = nullptr;    // DOM_TYT2
    QLineEdit *FKwotaEdit = nullptr;      // DOM_KWOTA
    // " Dane dodatkowe "
    QLineEdit *FRachunekEdit = nullptr;   // RACHUNEK
    QLineEdit *FFaxEdit = nullptr;        // FAX
    QLineEdit *FEmailEdit = nullptr;      // EMAIL
    QLineEdit *FWwwEdit = nullptr;        // WWW
    QPlainTextEdit *FAdresWysylkiMemo = nullptr; // ADRESAT
    QLineEdit *FOsobaEdit = nullptr;      // OSOBA_KONTAKT
    QLineEdit *FTelefonEdit = nullptr;    // TELEFON
    QPlainTextEdit *FUwagiMemo = nullptr; // UWAGI
    QPushButton *FZapiszPrzycisk = nullptr;
    QPushButton *FZamknijPrzycisk = nullptr;

public slots:
    // Stores the contractor and closes with 1; a refused value keeps the window open.
    void Zapisz();
    // Black label for an empty or valid NIP, red for an invalid one.
    void PoZmianieNip();
    void reject() override { done(2); }

private:
    // The account as it is stored: an invoice's "PL" prefix dropped from what
    // the user typed; an account left as loaded stays as it was stored.
    QString Rachunek() const;
    QString FRachunekWczytany;
};

// The one editor window, made on first use.
TFormNbywcaDodaj *FormNbywcaDodaj();
