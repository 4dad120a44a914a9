#pragma once
// The e-mail window: one plain-text message to one recipient with at most one
// attached file, sent over SMTP with the mail settings. Subject and body can
// come from a message template, whose placeholders are filled in.
#include "platform/Background.h"

#include <QComboBox>
#include <QDialog>
#include <functional>
#include <memory>

namespace platform { class BusyCursor; }
namespace poczta { struct WynikWysylki; }

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

// A drop-down list that says when it is about to open, so it can fill itself then.
class TListaRozwijana : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;
    void showPopup() override;
signals:
    void Rozwijana();
};

class TFormSendEmail : public QDialog {
    Q_OBJECT
public:
    explicit TFormSendEmail(QWidget *parent = nullptr);
    ~TFormSendEmail() override;

    // Values of "#NUMER_DOKUMENTU#", "#DATA_DOKUMENTU#" and "#KWOTA_DOKUMENTU#".
    QString NumerDokumentu;
    QString DataDokumentu;
    QString KwotaDokumentu;

    // Resets the window for one message; the caller then shows it modally.
    void PrzygotujWiadomosc(const QString &odbiorca, const QString &temat, const QString &zalacznik);

    QLineEdit *FDoEdit = nullptr;
    QLineEdit *FTematEdit = nullptr;
    QPlainTextEdit *FTrescMemo = nullptr;
    QLineEdit *FZalacznikEdit = nullptr;
    QToolButton *FZalacznikButton = nullptr;
    TListaRozwijana *FSzablonCombo = nullptr;
    QPushButton *FSzablonyButton = nullptr;
    QPushButton *FWybierzButton = nullptr;
    QPushButton *FUstawieniaButton = nullptr;
    QPushButton *FWyslijButton = nullptr;
    QPushButton *FZamknijButton = nullptr;

    // The file-open dialog of the attachment (tests put their own in).
    std::function<QString(QWidget *rodzic, const QString &poprzedni)> WyborPliku;

    // A message is sent beside the window, which goes on meanwhile; the
    // outcome is said when the server is done with it. Closing the window
    // gives up a sending under way; nothing is said of it then.
    void done(int wynik) override;

public slots:
    void Wyslij();
    void WczytajListeSzablonow();
    void PoWyborzeSzablonu();
    void OtworzSzablony();
    void OtworzUstawienia();
    void WybierzOdbiorce();
    void WybierzZalacznik();

private:
    void PoWysylce(const poczta::WynikWysylki &wynik);

    platform::BackgroundTask FWysylka;
    std::unique_ptr<platform::BusyCursor> FZajety; // while a message is being sent
    QString FPlikSzablonow; // the data file the template list was read from
};

// The one e-mail window, made on first use.
TFormSendEmail &FormSendEmail();
