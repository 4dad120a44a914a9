/*
 * A modal dialog over table sl_szablony: it lists the templates by subject, shows the chosen one
 * in the subject edit and body memo, and writes each insert, update or delete to the data file
 * through DataModuleFak at once. After every successful write WczytajSzablony reloads the whole
 * list and reselects a template: by IDS after a change, by the subject in TematDoWybrania after an
 * insert, none after a delete. IdSzablonu names the template in the edits and, with the subject
 * text, decides which buttons OdswiezPrzyciski enables. Bodies are shown with LF line ends and
 * stored with CR LF.
 */
#include "mail/SzablonyWiadomosci.h"

#include "platform/Messages.h"
#include "platform/Text.h"
#include "store/BazaDanych.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {
const QString kTenSamTemat = QStringLiteral("Szablon o takiej nazwie już istnieje!");
const QString kPustyTemat = QStringLiteral("Tytuł szablonu nie może być pusty!");

// Subjects compare without letter case and without the blanks at their ends,
// so that no two templates look alike in the lists.
QString KluczTematu(const QString &temat) { return temat.trimmed().toUpper(); }
}

TFormSzablony::TFormSzablony(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormSzablony"));
    setWindowTitle(QStringLiteral("Szablony wiadomości"));
    setModal(true);

    FSzablonCombo = new QComboBox(this);
    FSzablonCombo->setObjectName(QStringLiteral("FSzablonCombo"));
    FSzablonCombo->setMaxVisibleItems(20);
    FTematEdit = new QLineEdit(this);
    FTematEdit->setObjectName(QStringLiteral("FTematEdit"));
    FTrescMemo = new QPlainTextEdit(this);
    FTrescMemo->setObjectName(QStringLiteral("FTrescMemo"));
    // Tab moves the focus on instead of putting a tab character into the body.
    FTrescMemo->setTabChangesFocus(true);

    FZmienButton = new QPushButton(QStringLiteral("Zmień"), this);
    FZapiszNowyButton = new QPushButton(QStringLiteral("Zapisz jako nowy"), this);
    FUsunButton = new QPushButton(QStringLiteral("Usuń"), this);
    FUstawieniaButton = new QPushButton(QStringLiteral("Ustawienia ..."), this);
    FZamknijButton = new QPushButton(QStringLiteral("Zamknij"), this);
    // This window has no settings of its own: the button stays, inactive.
    FUstawieniaButton->setEnabled(false);
    // No button becomes the dialog's default, so Enter in the subject edit can neither save nor
    // delete.
    for (QPushButton *b : {FZmienButton, FZapiszNowyButton, FUsunButton, FUstawieniaButton, FZamknijButton})
        b->setAutoDefault(false);

    auto *g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Wybierz szablon"), this), 0, 0);
    g->addWidget(FSzablonCombo, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Tytuł"), this), 1, 0);
    g->addWidget(FTematEdit, 1, 1);
    g->setColumnStretch(1, 1);

    auto *przyciski = new QHBoxLayout;
    przyciski->addWidget(FZmienButton);
    przyciski->addWidget(FZapiszNowyButton);
    przyciski->addWidget(FUsunButton);
    przyciski->addStretch(1);
    przyciski->addWidget(FUstawieniaButton);
    przyciski->addWidget(FZamknijButton);

    auto *v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addWidget(FTrescMemo, 1);
    v->addLayout(przyciski);
    setFixedSize(560, 420);

    // activated fires only on the user's choice, not on the setCurrentIndex calls of
    // WczytajSzablony, so a reload does not run PoWyborzeSzablonu. textChanged keeps the buttons
    // in step with the subject as it is typed.
    connect(FSzablonCombo, &QComboBox::activated, this, &TFormSzablony::PoWyborzeSzablonu);
    connect(FTematEdit, &QLineEdit::textChanged, this, &TFormSzablony::OdswiezPrzyciski);
    connect(FZapiszNowyButton, &QPushButton::clicked, this, &TFormSzablony::ZapiszJakoNowy);
    connect(FZmienButton, &QPushButton::clicked, this, &TFormSzablony::Zmien);
    connect(FUsunButton, &QPushButton::clicked, this, &TFormSzablony::Usun);
    connect(FZamknijButton, &QPushButton::clicked, this, &QDialog::reject);
    // With no template and an empty subject, Zmień, Zapisz jako nowy and Usuń all start disabled.
    OdswiezPrzyciski();
}

void TFormSzablony::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, as when a minimized window is restored;
    // only a show the program asks for resets the dialog, so a restore keeps the user's unsaved
    // edits.
    if (!event->spontaneous())
        ZacznijOdNowa();
}

void TFormSzablony::ZacznijOdNowa()
{
    TematDoWybrania.clear();
    FSzablonCombo->clear();
    FSzablonCombo->setCurrentIndex(-1);
    PokazSzablon(QString(), QString());
    IdSzablonu = -1;
    WczytajSzablony(-1);
    FSzablonCombo->setFocus();
}

void TFormSzablony::PokazSzablon(const QString &temat, const QString &tresc)
{
    // Blocked so that setText does not run OdswiezPrzyciski while IdSzablonu may still name the
    // previous template; every caller refreshes the buttons itself after setting it.
    QSignalBlocker blokada(FTematEdit);
    FTematEdit->setText(temat);
    QString t = tresc;
    // Stored bodies use CR LF; the memo gets LF only, and TrescDoZapisu turns them back on saving.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    FTrescMemo->setPlainText(t);
}

void TFormSzablony::WczytajSzablony(int id)
{
    FSzablonCombo->clear();
    FSzablonCombo->setCurrentIndex(-1);
    IdSzablonu = -1;
    int doWybrania = -1;
    QString temat, tresc;
    // When there is no data module or the query fails, the list stays empty and the edits are
    // cleared below.
    if (DataModuleFak && DataModuleFak->WykonajSQL(QStringLiteral("select * from sl_szablony order by TEMAT"), true)) {
        platform::Dataset &q = DataModuleFak->Zapytanie;
        for (q.first(); !q.eof(); q.next()) {
            const int ids = int(q.fieldByName(QStringLiteral("IDS")).asInteger());
            const QString t = q.fieldByName(QStringLiteral("TEMAT")).asString();
            FSzablonCombo->addItem(t, ids);
            // With id -1 the subject must equal TematDoWybrania exactly, letter case included;
            // ZapiszJakoNowy sets it to the trimmed subject it inserted. Should several rows
            // match, the last one wins. The body is read here, so selecting needs no second query.
            if ((id == -1 && !TematDoWybrania.isEmpty() && t == TematDoWybrania) || ids == id) {
                doWybrania = FSzablonCombo->count() - 1;
                temat = t;
                tresc = q.fieldByName(QStringLiteral("TRESC")).asString();
            }
        }
    }
    if (doWybrania >= 0) {
        FSzablonCombo->setCurrentIndex(doWybrania);
        PokazSzablon(temat, tresc);
        IdSzablonu = FSzablonCombo->itemData(doWybrania).toInt();
    } else {
        FSzablonCombo->setCurrentIndex(-1);
        PokazSzablon(QString(), QString());
    }
    OdswiezPrzyciski();
    // TematDoWybrania applies to one reload only.
    TematDoWybrania.clear();
}

void TFormSzablony::OdswiezPrzyciski()
{
    FUsunButton->setEnabled(IdSzablonu != -1);
    // The subject is tested untrimmed: a subject of blanks enables the save buttons, and the slots
    // then refuse it with kPustyTemat.
    if (FTematEdit->text().isEmpty()) {
        FZmienButton->setEnabled(false);
        FZapiszNowyButton->setEnabled(false);
        return;
    }
    if (FSzablonCombo->count() == 0 || IdSzablonu == -1) {
        FZapiszNowyButton->setEnabled(true);
        FZmienButton->setEnabled(false);
        return;
    }
    FZmienButton->setEnabled(true);
    // A copy needs a subject other than the selected one's: with "Monit" selected, "monit " keeps
    // Zapisz jako nowy disabled, "Monit 2" enables it.
    FZapiszNowyButton->setEnabled(KluczTematu(FTematEdit->text()) != KluczTematu(FSzablonCombo->currentText()));
}

void TFormSzablony::PoWyborzeSzablonu()
{
    const int i = FSzablonCombo->currentIndex();
    // The row is read again by IDS, so the edits show what is stored. If it is gone or the query
    // fails, IdSzablonu and the edits keep their earlier values.
    if (i >= 0 && DataModuleFak
        && DataModuleFak->WykonajSQL(QStringLiteral("select * from sl_szablony where ids=")
                                         + QString::number(FSzablonCombo->itemData(i).toInt()),
                                     true)) {
        platform::Dataset &q = DataModuleFak->Zapytanie;
        q.first();
        if (!q.eof()) {
            IdSzablonu = int(q.fieldByName(QStringLiteral("IDS")).asInteger());
            PokazSzablon(q.fieldByName(QStringLiteral("TEMAT")).asString(),
                         q.fieldByName(QStringLiteral("TRESC")).asString());
        }
    }
    OdswiezPrzyciski();
}

int TFormSzablony::PozycjaOTemacie(const QString &temat) const
{
    const QString duze = KluczTematu(temat);
    for (int i = 0; i < FSzablonCombo->count(); ++i)
        if (KluczTematu(FSzablonCombo->itemText(i)) == duze)
            return i;
    return -1;
}

QString TFormSzablony::TrescDoZapisu() const
{
    return platform::crLfLines(FTrescMemo->toPlainText());
}

void TFormSzablony::ZapiszJakoNowy()
{
    if (!FZapiszNowyButton->isEnabled() || !DataModuleFak)
        return;
    const QString temat = FTematEdit->text().trimmed();
    if (temat.isEmpty()) {
        platform::showMessage(kPustyTemat, platform::Icon::Warning);
        return;
    }
    // Duplicates are checked against the loaded list, not the table, through KluczTematu, so
    // "MONIT" is refused beside "Monit".
    if (PozycjaOTemacie(temat) >= 0) {
        platform::showMessage(kTenSamTemat, platform::Icon::Warning);
        return;
    }
    if (!DataModuleFak->WykonajSQL(QStringLiteral("INSERT INTO SL_SZABLONY ( TEMAT, TRESC ) values (")
                                       + platform::sqlQuote(temat) + QLatin1Char(',')
                                       + platform::sqlQuote(TrescDoZapisu()) + QLatin1Char(')'),
                                   false)) {
        // The edits keep what the user wrote, so nothing is lost.
        platform::showMessage(QStringLiteral("Nie udało się zapisać nowego szablonu w pliku danych."),
                              platform::Icon::Error);
        return;
    }
    // The new row's IDS is not known here, so the reload finds it by subject.
    TematDoWybrania = temat;
    WczytajSzablony(-1);
}

void TFormSzablony::Zmien()
{
    if (!FZmienButton->isEnabled() || !DataModuleFak)
        return;
    const QString temat = FTematEdit->text().trimmed();
    if (temat.isEmpty()) {
        platform::showMessage(kPustyTemat, platform::Icon::Warning);
        return;
    }
    // The template being changed is skipped, so it may take its own subject in other letter case,
    // e.g. "Monit" to "MONIT".
    for (int i = 0; i < FSzablonCombo->count(); ++i)
        if (i != FSzablonCombo->currentIndex() && KluczTematu(FSzablonCombo->itemText(i)) == KluczTematu(temat)) {
            platform::showMessage(kTenSamTemat, platform::Icon::Warning);
            return;
        }
    if (!DataModuleFak->WykonajSQL(QStringLiteral("update SL_SZABLONY set TEMAT = ") + platform::sqlQuote(temat)
                                       + QStringLiteral(", TRESC = ") + platform::sqlQuote(TrescDoZapisu())
                                       + QStringLiteral(" where ids=") + QString::number(IdSzablonu),
                                   false)) {
        platform::showMessage(QStringLiteral("Nie udało się zapisać zmian szablonu w pliku danych."),
                              platform::Icon::Error);
        return;
    }
    // The reload selects the same template by IDS; the list comes back sorted by the new subject.
    WczytajSzablony(IdSzablonu);
}

void TFormSzablony::Usun()
{
    const int i = FSzablonCombo->currentIndex();
    if (i < 0 || !DataModuleFak)
        return;
    if (!DataModuleFak->WykonajSQL(QStringLiteral("delete from sl_szablony where ids=")
                                       + QString::number(FSzablonCombo->itemData(i).toInt()),
                                   false)) {
        platform::showMessage(QStringLiteral("Nie udało się usunąć szablonu z pliku danych."), platform::Icon::Error);
        return;
    }
    // After a delete nothing is selected and the edits are cleared.
    TematDoWybrania.clear();
    WczytajSzablony(-1);
}

TFormSzablony &FormSzablony()
{
    // Made on the first call, without a parent; every later call returns the same window.
    static TFormSzablony *okno = new TFormSzablony;
    return *okno;
}
