#pragma once
// The login dialog: asks for the password of a data file that the program's
// own database password does not open.
#include <QDialog>
#include <functional>
#include <optional>

class QLineEdit;
class QPushButton;
namespace platform {
class HtmlLabel;
}

class TFormLogin : public QDialog {
    Q_OBJECT
public:
    explicit TFormLogin(QWidget *parent = nullptr);

    QString Haslo; // the password entered with "Zaloguj"

    platform::HtmlLabel *FOpisLabel = nullptr;
    QLineEdit *FHasloEdit = nullptr;
    QPushButton *FZalogujButton = nullptr;

public slots:
    void Zaloguj();

protected:
    void showEvent(QShowEvent *event) override;
};

// The one login dialog, made on first use.
TFormLogin &FormLogin();

// Asks for a data file's password: the text typed, or nullopt when the user
// closed the dialog. Tests install their own answer; an empty one restores the dialog.
using PytanieOHaslo = std::function<std::optional<QString>()>;
PytanieOHaslo UstawPytanieOHaslo(PytanieOHaslo pytanie);
std::optional<QString> ZapytajOHaslo();
