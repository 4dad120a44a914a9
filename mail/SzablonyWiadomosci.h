#pragma once
// The register of message templates (table sl_szablony): the user picks a
// template by its subject, changes subject and body, saves a copy under a new
// subject or deletes it. Subjects are unique without regard to letter case.
// Every change is written to the data file at once.
#include <QDialog>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class TFormSzablony : public QDialog {
    Q_OBJECT
public:
    explicit TFormSzablony(QWidget *parent = nullptr);

    int IdSzablonu = -1;        // IDS of the template in the edits; -1 when none
    QString TematDoWybrania;    // subject to select at the next reload; "" when none

    // Starts afresh: nothing selected, edits empty, the list loaded. Runs each
    // time the window is shown.
    void ZacznijOdNowa();
    // Reloads the list and selects the template with this IDS or, with -1,
    // the one whose subject is TematDoWybrania.
    void WczytajSzablony(int id);
    void OdswiezPrzyciski();

    QComboBox *FSzablonCombo = nullptr;
    QLineEdit *FTematEdit = nullptr;
    QPlainTextEdit *FTrescMemo = nullptr;
    QPushButton *FZmienButton = nullptr;
    QPushButton *FZapiszNowyButton = nullptr;
    QPushButton *FUsunButton = nullptr;
    QPushButton *FUstawieniaButton = nullptr;
    QPushButton *FZamknijButton = nullptr;

public slots:
    void PoWyborzeSzablonu();
    void ZapiszJakoNowy();
    void Zmien();
    void Usun();

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Index of a list item whose subject equals the text without regard to letter case; -1 none.
    int PozycjaOTemacie(const QString &temat) const;
    // The memo's text with the CR LF line ends templates are stored with.
    QString TrescDoZapisu() const;
    void PokazSzablon(const QString &temat, const QString &tresc);
};

// The one template register, made on first use.
TFormSzablony &FormSzablony();
