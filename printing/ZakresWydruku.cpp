#include "printing/ZakresWydruku.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TFormPostepWydruku::TFormPostepWydruku(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Wydruk"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    GroupBoxZakres = new QGroupBox(QStringLiteral("  Zakres wydruku  "), this);
    RadioButtonWszystkie = new QRadioButton(QStringLiteral("Wszystkie strony"), GroupBoxZakres);
    RadioButtonBiezaca = new QRadioButton(QStringLiteral("Bieżąca strona"), GroupBoxZakres);
    RadioButtonOdBiezacej = new QRadioButton(QStringLiteral("Od bieżącej strony"), GroupBoxZakres);
    RadioButtonWszystkie->setChecked(true);
    auto *radia = new QVBoxLayout(GroupBoxZakres);
    radia->addWidget(RadioButtonWszystkie);
    radia->addWidget(RadioButtonBiezaca);
    radia->addWidget(RadioButtonOdBiezacej);

    Button3 = new QPushButton(QStringLiteral("Drukuj"), this);
    Button4 = new QPushButton(QStringLiteral("Anuluj"), this);
    Button3->setDefault(true);
    auto *przyciski = new QHBoxLayout;
    przyciski->addStretch();
    przyciski->addWidget(Button3);
    przyciski->addWidget(Button4);
    auto *uklad = new QVBoxLayout(this);
    uklad->addWidget(GroupBoxZakres);
    uklad->addLayout(przyciski);
    uklad->setSizeConstraint(QLayout::SetFixedSize);

    connect(Button3, &QPushButton::clicked, this, &TFormPostepWydruku::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormPostepWydruku::Button3Click()
{
    if (RadioButtonWszystkie->isChecked())
        Zakres = 1;
    else if (RadioButtonBiezaca->isChecked())
        Zakres = 2;
    else if (RadioButtonOdBiezacej->isChecked())
        Zakres = 3;
    accept();
}
