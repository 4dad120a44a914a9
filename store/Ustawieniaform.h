#pragma once
// The company-data dialog: the company's name, address, three banks with
// their accounts and its default role on new transfers. It edits
// kvUstawienia in memory; the caller stores the record afterwards.
#include <QDialog>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// What each field may hold. The company's name, postcode with town and street
// go into every new transfer: as the recipient's two lines (200 characters each)
// or, for a payer, as one text of at most 200 characters with the name on its
// first line, so name + line break + postcode and town + blank + street fit in 200.
inline constexpr int kDlugoscNazwyFirmy = 100;
inline constexpr int kDlugoscKoduPoczty = 40;
inline constexpr int kDlugoscAdresuFirmy = 55;   // the street memo with its line ends as CR LF
inline constexpr int kDlugoscRachunku = 40;      // "PL" + 26 digits with blanks between the groups
inline constexpr int kDlugoscNazwyBanku = 100;

class TFormUstawienia : public QDialog {
    Q_OBJECT
public:
    explicit TFormUstawienia(QWidget *parent = nullptr);

    // Fills the controls from kvUstawienia; called right before showing.
    void WczytajDaneFirmy();

    QLineEdit *FNazwaFirmyEdit = nullptr;
    QLineEdit *FAdres1Edit = nullptr;
    QPlainTextEdit *FAdres2Edit = nullptr;
    QLineEdit *FNipEdit = nullptr;
    QLineEdit *FNazwaBanku1Edit = nullptr, *FNumerRachunku1Edit = nullptr;
    QLineEdit *FNazwaBanku2Edit = nullptr, *FNumerRachunku2Edit = nullptr;
    QLineEdit *FNazwaBanku3Edit = nullptr, *FNumerRachunku3Edit = nullptr;
    QComboBox *FRolaCombo = nullptr;
    QPushButton *FZapiszPrzycisk = nullptr;
    QPushButton *FZamknijPrzycisk = nullptr;

public slots:
    void Zapisz();
    // Closing the window or Escape: the modal result 2, nothing changes.
    void reject() override { done(2); }
};

extern TFormUstawienia *FormUstawienia;
