/*
 * Builds the modal description dialog: a label, a multi-line memo that always shows its vertical
 * scroll bar, a note, and a row of two buttons. The buttons close through done with fixed results:
 * Zapisz with 1 and Zamknij with 2, the same value the class's reject override gives Escape. The
 * memo is neither filled nor read here. FormAddText hands out one instance made on first use.
 */
#include "editors/AddExtraText.h"
#include "platform/Appearance.h"

#include "platform/Widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFormAddText::TFormAddText(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormAddText"));
    setWindowTitle(QStringLiteral("Wstaw opis"));
    setModal(true);
    platform::useWindowFont(this);

    auto *v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("Tekst wyświetlany w sekcji Zleceniodawca"), this));
    MemoText = new QPlainTextEdit(this);
    MemoText->setObjectName(QStringLiteral("MemoText"));
    MemoText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves focus out of the memo instead of inserting a tab character into the description.
    MemoText->setTabChangesFocus(true);
    v->addWidget(MemoText, 1);
    v->addWidget(new QLabel(QStringLiteral("*) Tekst ten będzie wyświetlany zamiast  pól [Tytułem 1 i Tytułem 2]"), this));

    FZapiszButton = platform::namedButton(QStringLiteral("FZapiszButton"), QStringLiteral("Zapisz"), this);
    FZamknijButton = platform::namedButton(QStringLiteral("FZamknijButton"), QStringLiteral("Zamknij"), this);
    QHBoxLayout *h = platform::buttonRow({FZapiszButton, FZamknijButton});
    v->addLayout(h);
    setFixedSize(420, 260);

    // Fixed results instead of accept and reject: callers compare exec() with 1 to keep the text.
    connect(FZapiszButton, &QPushButton::clicked, this, [this] { done(1); });
    connect(FZamknijButton, &QPushButton::clicked, this, [this] { done(2); });
}

TFormAddText &FormAddText()
{
    static TFormAddText *okno = new TFormAddText;
    return *okno;
}
