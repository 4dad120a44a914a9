#pragma once
// The password-change dialog: the previous password and the new one typed
// twice; it only collects and checks the texts, the caller re-keys the file.
#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
namespace platform {
class HtmlLabel;
}

// The message that refuses the two new passwords, or "" when they are fine.
QString SprawdzNoweHasla(const QString &nowe1, const QString &nowe2);

class TFormZmianaHasla : public QDialog {
    Q_OBJECT
public:
    explicit TFormZmianaHasla(QWidget *parent = nullptr);

    QString StareHaslo;
    QString NoweHaslo;

    platform::HtmlLabel *FOpisLabel = nullptr;
    QLineEdit *FStareHasloEdit = nullptr;
    QLineEdit *FNoweHaslo1Edit = nullptr;
    QLineEdit *FNoweHaslo2Edit = nullptr;
    QCheckBox *FPokazZnakiCheck = nullptr;
    QPushButton *FZmienButton = nullptr;
    QPushButton *FZamknijButton = nullptr;

public slots:
    void ZmienHaslo();
    void PrzelaczWidocznosc();
};

// The one password-change dialog, made on first use.
TFormZmianaHasla &FormZmianaHasla();
