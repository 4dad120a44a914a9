#pragma once
// The company-data dialog: the company's name, address, three banks with
// their accounts and its default role on new transfers. It edits
// kvUstawienia in memory; the caller stores the record afterwards.
#include <QDialog>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class TFormUstawienia : public QDialog {
    Q_OBJECT
public:
    explicit TFormUstawienia(QWidget *parent = nullptr);

    // Fills the controls from kvUstawienia; called right before showing.
    void WczytajDaneFirmy();

    QLineEdit *AdvEditNazwaFirmy = nullptr;
    QLineEdit *AdvEditAdres1 = nullptr;
    QPlainTextEdit *AdvEditAdres2 = nullptr;
    QLineEdit *AdvEditNIP = nullptr;
    QLineEdit *AdvEditNK1 = nullptr, *AdvEditNR1 = nullptr;
    QLineEdit *AdvEditNK2 = nullptr, *AdvEditNR2 = nullptr;
    QLineEdit *AdvEditNK3 = nullptr, *AdvEditNR3 = nullptr;
    QComboBox *AdvComboBoxRola = nullptr;
    QPushButton *ButtonZapisz = nullptr;
    QPushButton *Button4 = nullptr;

public slots:
    void ButtonZapiszClick();
    // Closing the window or Escape: the modal result 2, nothing changes.
    void reject() override { done(2); }
};

extern TFormUstawienia *FormUstawienia;
