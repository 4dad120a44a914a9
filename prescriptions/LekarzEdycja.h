#pragma once
// TFormLekarzDodaj: adds or edits one doctor of the doctor register (table
// LEKARZE, through the data module's doctor dataset): the two name lines, the
// PESEL and the practice-right number.
#include <QDialog>

class QLineEdit;
class QPushButton;

class TFormLekarzDodaj : public QDialog {
    Q_OBJECT
public:
    explicit TFormLekarzDodaj(QWidget *parent = nullptr);

    bool nowy = true;               // a new doctor is being entered
    // Values a new doctor starts with (the print window presets them from a pad file).
    QString DomyslnaNazwa1;
    QString DomyslnaNazwa2;
    QString DomyslnyPesel;

    void WyczyscDomyslne();
    // Prepares the dialog before it is shown: new, or the register's current doctor.
    void PrzygotujFormularz(bool nowy);
    // Focus: the PESEL when it is empty, otherwise the number.
    void FormActivate();

    QLineEdit *FNazwa1Edit;
    QLineEdit *FNazwa2Edit;
    QLineEdit *FPeselEdit;
    QLineEdit *FNumerUmowyEdit;
    QPushButton *FZapiszButton;
    QPushButton *FZamknijButton;

public slots:
    // Stores the doctor and closes with result 1; a database error is reported
    // and the dialog stays open with what was typed.
    void Zapisz();
    void reject() override { done(2); }

protected:
    void showEvent(QShowEvent *event) override;
};

// The one doctor editor, made on first use.
TFormLekarzDodaj &FormLekarzDodaj();
