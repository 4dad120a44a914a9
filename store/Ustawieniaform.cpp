#include "store/Ustawieniaform.h"

#include "store/Faktura.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

TFormUstawienia *FormUstawienia = nullptr;

namespace {
QLineEdit *Edycja(const QString &nazwa, QWidget *rodzic)
{
    auto *e = new QLineEdit(rodzic);
    e->setObjectName(nazwa);
    return e;
}

// The memo's lines joined with CR LF, as the record keeps them.
QString TekstZCrLf(const QString &t)
{
    QString s = t;
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return s;
}
} // namespace

TFormUstawienia::TFormUstawienia(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormUstawienia"));
    setWindowTitle(QStringLiteral("Ustawienia"));
    setModal(true);

    auto *strony = new QTabWidget(this);
    auto *ogolne = new QWidget;
    strony->addTab(ogolne, QStringLiteral("Ogólne"));
    auto *g = new QGridLayout(ogolne);

    AdvEditNazwaFirmy = Edycja(QStringLiteral("AdvEditNazwaFirmy"), ogolne);
    AdvEditAdres1 = Edycja(QStringLiteral("AdvEditAdres1"), ogolne);
    AdvEditAdres2 = new QPlainTextEdit(ogolne);
    AdvEditAdres2->setObjectName(QStringLiteral("AdvEditAdres2"));
    AdvEditAdres2->setFixedHeight(60);
    AdvEditAdres2->setTabChangesFocus(true); // a tab character has no place in an address
    AdvEditNIP = Edycja(QStringLiteral("AdvEditNIP"), ogolne);
    AdvEditNIP->setVisible(false);
    g->addWidget(new QLabel(QStringLiteral("Nazwa firmy"), ogolne), 0, 0);
    g->addWidget(AdvEditNazwaFirmy, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Kod, poczta"), ogolne), 1, 0);
    g->addWidget(AdvEditAdres1, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Adres"), ogolne), 2, 0, Qt::AlignTop);
    g->addWidget(AdvEditAdres2, 2, 1);
    g->addWidget(AdvEditNIP, 3, 1);

    auto *rachunki = new QGroupBox(QStringLiteral(" Rachunki bankowe  "), ogolne);
    auto *r = new QGridLayout(rachunki);
    AdvEditNK1 = Edycja(QStringLiteral("AdvEditNK1"), rachunki);
    AdvEditNR1 = Edycja(QStringLiteral("AdvEditNR1"), rachunki);
    AdvEditNK2 = Edycja(QStringLiteral("AdvEditNK2"), rachunki);
    AdvEditNR2 = Edycja(QStringLiteral("AdvEditNR2"), rachunki);
    AdvEditNK3 = Edycja(QStringLiteral("AdvEditNK3"), rachunki);
    AdvEditNR3 = Edycja(QStringLiteral("AdvEditNR3"), rachunki);
    r->addWidget(new QLabel(QStringLiteral("Nazwa"), rachunki), 0, 0);
    r->addWidget(new QLabel(QStringLiteral("Numer rachunku"), rachunki), 0, 1);
    r->addWidget(AdvEditNK1, 1, 0);
    r->addWidget(AdvEditNR1, 1, 1);
    r->addWidget(AdvEditNK2, 2, 0);
    r->addWidget(AdvEditNR2, 2, 1);
    r->addWidget(AdvEditNK3, 3, 0);
    r->addWidget(AdvEditNR3, 3, 1);
    r->setColumnStretch(1, 2);
    r->setColumnStretch(0, 1);
    g->addWidget(rachunki, 4, 0, 1, 2);
    AdvComboBoxRola = new QComboBox(ogolne); // made after the accounts: Tab reaches it below them
    AdvComboBoxRola->setObjectName(QStringLiteral("AdvComboBoxRola"));
    AdvComboBoxRola->addItems({QStringLiteral("Odbiorca"), QStringLiteral("Zleceniodawca")});
    AdvComboBoxRola->setCurrentIndex(0);
    g->addWidget(new QLabel(QStringLiteral("Domyślna rola"), ogolne), 5, 0);
    g->addWidget(AdvComboBoxRola, 5, 1, Qt::AlignLeft);

    ButtonZapisz = new QPushButton(QStringLiteral("Zapisz"), this);
    ButtonZapisz->setObjectName(QStringLiteral("ButtonZapisz"));
    Button4 = new QPushButton(QStringLiteral("Zamknij"), this);
    Button4->setObjectName(QStringLiteral("Button4"));
    // Neither button is the default: Enter in a field must not save the dialog.
    ButtonZapisz->setAutoDefault(false);
    Button4->setAutoDefault(false);
    auto *przyciski = new QHBoxLayout;
    przyciski->addStretch(1);
    przyciski->addWidget(ButtonZapisz);
    przyciski->addWidget(Button4);

    auto *v = new QVBoxLayout(this);
    v->addWidget(strony);
    v->addLayout(przyciski);
    setFixedSize(560, 420); // a dialog border: not resizable

    connect(ButtonZapisz, &QPushButton::clicked, this, &TFormUstawienia::ButtonZapiszClick);
    connect(Button4, &QPushButton::clicked, this, [this] { done(2); });
    FormUstawienia = this;
}

void TFormUstawienia::WczytajDaneFirmy()
{
    AdvEditNazwaFirmy->setText(kvUstawienia.Nazwa);
    AdvEditAdres1->setText(kvUstawienia.Adres1);
    AdvEditAdres2->setPlainText(kvUstawienia.Adres2);
    AdvEditNIP->setText(kvUstawienia.NIPFirmy);
    AdvComboBoxRola->setCurrentIndex(FirmaJestZleceniodawca(kvUstawienia) ? 1 : 0);
    AdvEditNR1->setText(kvUstawienia.NR1);
    AdvEditNR2->setText(kvUstawienia.NR2);
    AdvEditNR3->setText(kvUstawienia.NR3);
    AdvEditNK1->setText(kvUstawienia.NK1);
    AdvEditNK2->setText(kvUstawienia.NK2);
    AdvEditNK3->setText(kvUstawienia.NK3);
}

void TFormUstawienia::ButtonZapiszClick()
{
    kvUstawienia.Nazwa = AdvEditNazwaFirmy->text();
    kvUstawienia.Adres1 = AdvEditAdres1->text();
    kvUstawienia.Adres2 = TekstZCrLf(AdvEditAdres2->toPlainText());
    kvUstawienia.NIPFirmy = AdvEditNIP->text();
    kvUstawienia.NR1 = AdvEditNR1->text();
    kvUstawienia.NR2 = AdvEditNR2->text();
    kvUstawienia.NR3 = AdvEditNR3->text();
    kvUstawienia.NK1 = AdvEditNK1->text();
    kvUstawienia.NK2 = AdvEditNK2->text();
    kvUstawienia.NK3 = AdvEditNK3->text();
    UstawDomyslnaRole(kvUstawienia, AdvComboBoxRola->currentIndex() == 1);
    done(1);
}
