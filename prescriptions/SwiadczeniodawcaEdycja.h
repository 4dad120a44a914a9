#pragma once
// TFormSwiadczeniodawcaDodaj: the health-care provider's data printed on the
// prescriptions: the contract number and three name lines, kept in the one
// row of DANE_JEDNOSTKI whose kod is 100.
#include <QDialog>

class QLineEdit;
class QPushButton;

class TFormSwiadczeniodawcaDodaj : public QDialog {
    Q_OBJECT
public:
    explicit TFormSwiadczeniodawcaDodaj(QWidget *parent = nullptr);

    // Fills the edits from the provider's row; empty when there is none.
    void WczytajDaneSwiadczeniodawcy();

    QLineEdit *FNazwa1Edit;
    QLineEdit *FNazwa2Edit;
    QLineEdit *FNazwa3Edit;
    QLineEdit *FNumerUmowyEdit;
    QPushButton *FZapiszButton;
    QPushButton *FZamknijButton;

public slots:
    // Stores the row (inserting it when missing) and closes with result 1.
    // A line too long for the prescription or a database error is reported
    // and the dialog stays open.
    void Zapisz();
    void reject() override { done(2); }

private:
    // Every line prints whole on the prescription; otherwise the user is told
    // which field is too long and it gets the focus.
    bool WierszeMieszczaSie();
};

// The one provider dialog, made on first use.
TFormSwiadczeniodawcaDodaj &FormSwiadczeniodawcaDodaj();
