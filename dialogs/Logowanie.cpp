/*
 * Builds the modal password dialog and ZapytajOHaslo, which either calls an answer installed
 * through UstawPytanieOHaslo or shows the one shared dialog. The dialog empties and focuses its
 * field on every show, and Zaloguj stores the typed text in Haslo before accepting. ZapytajOHaslo
 * reads Haslo only after exec returns Accepted.
 */
#include "dialogs/Logowanie.h"
#include "platform/Appearance.h"

#include "dialogs/Okna.h"
#include "platform/HtmlLabel.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

TFormLogin::TFormLogin(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormLogin"));
    setWindowTitle(QStringLiteral("Logowanie do bazy danych"));
    setModal(true);
    platform::useWindowFont(this);

    FOpisLabel = new platform::HtmlLabel(this);
    FOpisLabel->setObjectName(QStringLiteral("FOpisLabel"));
    FOpisLabel->setText(QStringLiteral("Jeżeli nie ustawiałeś hasła to pozostaw pole puste.<BR>Opcje logowania dostępne "
                                       "są w menu <BR><B>Plik</B> -> <B>Ustawienia programu</B>"));
    FHasloEdit = new QLineEdit(this);
    FHasloEdit->setObjectName(QStringLiteral("FHasloEdit"));
    FHasloEdit->setEchoMode(QLineEdit::Password);
    FHasloEdit->setPlaceholderText(QStringLiteral("wpisz hasło"));
    FZalogujButton = new QPushButton(QStringLiteral("Zaloguj"), this);
    FZalogujButton->setObjectName(QStringLiteral("FZalogujButton"));
    FZalogujButton->setDefault(true);

    auto *v = new QVBoxLayout(this);
    v->addWidget(FOpisLabel);
    v->addWidget(new QLabel(QStringLiteral("Hasło dostępu"), this));
    v->addWidget(FHasloEdit);
    v->addWidget(FZalogujButton, 0, Qt::AlignRight);
    setFixedSize(300, 170);

    connect(FZalogujButton, &QPushButton::clicked, this, &TFormLogin::Zaloguj);
}

void TFormLogin::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // FormLogin reuses one dialog object, so clearing on each show stops the previous password
    // from showing up in the next exec.
    FHasloEdit->clear();
    FHasloEdit->setFocus();
    CentrujNaEkranie(this);
}

void TFormLogin::Zaloguj()
{
    Haslo = FHasloEdit->text();
    accept();
}

TFormLogin &FormLogin()
{
    // Made on the first call with no parent and never deleted, so every later call returns the
    // same dialog.
    static TFormLogin *okno = new TFormLogin;
    return *okno;
}

namespace {
PytanieOHaslo &zainstalowane()
{
    // Starts as an empty std::function, so ZapytajOHaslo shows the dialog until something else is
    // installed.
    static PytanieOHaslo p;
    return p;
}
} // namespace

PytanieOHaslo UstawPytanieOHaslo(PytanieOHaslo pytanie)
{
    // Returns the answer that was installed before, so a caller can put it back later. An empty
    // function brings back the dialog because of the test below.
    return std::exchange(zainstalowane(), std::move(pytanie));
}

std::optional<QString> ZapytajOHaslo()
{
    if (zainstalowane())
        return zainstalowane()();
    TFormLogin &okno = FormLogin();
    // Any result other than Accepted, such as Escape or closing the window, gives nullopt.
    if (okno.exec() != QDialog::Accepted)
        return std::nullopt;
    return okno.Haslo;
}
