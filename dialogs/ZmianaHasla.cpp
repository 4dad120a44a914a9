/*
 * Builds the modal password-change dialog and checks what is typed in it. ZmienHaslo runs
 * SprawdzNoweHasla on the two new-password edits. A non-empty message is shown as a warning and
 * the dialog stays open; otherwise the previous and new texts are copied into StareHaslo and
 * NoweHaslo and the dialog accepts, and the caller reads those two fields after exec.
 * PrzelaczWidocznosc switches all three edits between masked and plain text together.
 * FormZmianaHasla hands out one instance, and nothing in this file clears the edits between
 * openings.
 */
#include "dialogs/ZmianaHasla.h"
#include "platform/Appearance.h"

#include "dialogs/Okna.h"
#include "platform/HtmlLabel.h"
#include "platform/Messages.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

QString SprawdzNoweHasla(const QString &nowe1, const QString &nowe2)
{
    // Emptiness is tested before equality, so two empty fields get the empty-password message
    // instead of passing as equal. For example "" and "" give "Nowe hasło nie może być puste!",
    // and "abc" and "abd" give the mismatch message. The previous password is not checked here and
    // may be empty.
    if (nowe1.isEmpty() || nowe2.isEmpty())
        return QStringLiteral("Nowe hasło nie może być puste!");
    if (nowe1 != nowe2)
        return QStringLiteral("wprowadzone hasła muszą być takie same!");
    return QString();
}

TFormZmianaHasla::TFormZmianaHasla(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormZmianaHasla"));
    setWindowTitle(QStringLiteral("Zmiana hasła"));
    setModal(true);
    platform::useWindowFont(this);

    FOpisLabel = new platform::HtmlLabel(this);
    FOpisLabel->setText(QStringLiteral("Jeżeli nie ustawiałeś hasła to pozostaw pole puste."));
    // Each password edit starts masked; PrzelaczWidocznosc later sets all three to one mode at
    // once.
    auto haslo = [this](const QString &nazwa) {
        auto *e = new QLineEdit(this);
        e->setObjectName(nazwa);
        e->setEchoMode(QLineEdit::Password);
        return e;
    };
    FStareHasloEdit = haslo(QStringLiteral("FStareHasloEdit"));
    FNoweHaslo1Edit = haslo(QStringLiteral("FNoweHaslo1Edit"));
    FNoweHaslo2Edit = haslo(QStringLiteral("FNoweHaslo2Edit"));
    FPokazZnakiCheck = new QCheckBox(QStringLiteral("pokaż znaki"), this);
    FPokazZnakiCheck->setObjectName(QStringLiteral("FPokazZnakiCheck"));
    FZmienButton = new QPushButton(QStringLiteral("Zmień hasło"), this);
    FZmienButton->setObjectName(QStringLiteral("FZmienButton"));
    // Zmień is the default button, so Enter in any edit runs ZmienHaslo. Zamknij is kept from
    // becoming the default when it takes focus.
    FZmienButton->setDefault(true);
    FZamknijButton = new QPushButton(QStringLiteral("Zamknij"), this);
    FZamknijButton->setObjectName(QStringLiteral("FZamknijButton"));
    FZamknijButton->setAutoDefault(false);

    auto *v = new QVBoxLayout(this);
    v->addWidget(FOpisLabel);
    auto *g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Poprzednie hasło"), this), 0, 0);
    g->addWidget(FStareHasloEdit, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Nowe hasło"), this), 1, 0);
    g->addWidget(FNoweHaslo1Edit, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Powtórz hasło"), this), 2, 0);
    g->addWidget(FNoweHaslo2Edit, 2, 1);
    g->addWidget(FPokazZnakiCheck, 3, 1);
    v->addLayout(g);
    auto *przyciski = new QHBoxLayout;
    przyciski->addStretch(1);
    przyciski->addWidget(FZmienButton);
    przyciski->addWidget(FZamknijButton);
    v->addLayout(przyciski);
    setFixedSize(330, 200);

    connect(FZmienButton, &QPushButton::clicked, this, &TFormZmianaHasla::ZmienHaslo);
    connect(FZamknijButton, &QPushButton::clicked, this, &QDialog::reject); // Escape does the same
    connect(FPokazZnakiCheck, &QCheckBox::toggled, this, &TFormZmianaHasla::PrzelaczWidocznosc);
}

void TFormZmianaHasla::ZmienHaslo()
{
    const QString blad = SprawdzNoweHasla(FNoweHaslo1Edit->text(), FNoweHaslo2Edit->text());
    if (!blad.isEmpty()) {
        platform::showMessage(blad, platform::Icon::Warning);
        return;
    }
    // StareHaslo and NoweHaslo are written only on success, just before accept. After a refused or
    // closed dialog they still hold the last accepted values.
    StareHaslo = FStareHasloEdit->text();
    NoweHaslo = FNoweHaslo1Edit->text();
    accept();
}

void TFormZmianaHasla::PrzelaczWidocznosc()
{
    // One mode for all three edits: the checkbox shows or hides the previous password together
    // with the new ones.
    const auto tryb = FPokazZnakiCheck->isChecked() ? QLineEdit::Normal : QLineEdit::Password;
    for (QLineEdit *e : {FStareHasloEdit, FNoweHaslo1Edit, FNoweHaslo2Edit})
        e->setEchoMode(tryb);
}

TFormZmianaHasla &FormZmianaHasla()
{
    // Made with no parent on the first call; every later call returns the same dialog.
    static TFormZmianaHasla *okno = new TFormZmianaHasla;
    return *okno;
}
