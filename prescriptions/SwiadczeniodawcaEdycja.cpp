/*
 * Edits the provider's row in DANE_JEDNOSTKI, the one whose kod is 100.
 * WczytajDaneSwiadczeniodawcy fills the four edits from that row. Zapisz first checks that every
 * line fits its place on the printed form. It then updates the row, or appends it when it is
 * missing, and closes with result 1. Closing without saving gives result 2. The constructor loads
 * nothing, so the edits show the stored data only after WczytajDaneSwiadczeniodawcy has run.
 */
#include "prescriptions/SwiadczeniodawcaEdycja.h"

#include "platform/Appearance.h"
#include "platform/Messages.h"
#include "platform/Widgets.h"
#include "prescriptions/OknoRecept.h"
#include "printing/RysujRecepte.h"
#include "store/BazaDanych.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// Both loading and saving run this query, so they always work on the same row.
const QString ZapytanieSwiadczeniodawcy = QStringLiteral("select * from DANE_JEDNOSTKI where kod=100");
}

TFormSwiadczeniodawcaDodaj::TFormSwiadczeniodawcaDodaj(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormSwiadczeniodawcaDodaj"));
    setWindowTitle(QStringLiteral("Dane świadczeniodawcy"));
    setModal(true);
    platform::useWindowFont(this);

    auto *strony = new QTabWidget(this);
    auto *ogolne = new QWidget;
    strony->addTab(ogolne, QStringLiteral("Ogólne"));
    auto *g = new QGridLayout(ogolne);
    // Each edit gets its object name and lives on the "Ogólne" page.
    auto edycja = [ogolne](const char *nazwa) { return platform::namedLineEdit(QString::fromLatin1(nazwa), ogolne); };
    FNazwa1Edit = edycja("FNazwa1Edit");
    FNazwa2Edit = edycja("FNazwa2Edit");
    FNazwa3Edit = edycja("FNazwa3Edit");
    FNumerUmowyEdit = edycja("FNumerUmowyEdit");
    g->addWidget(new QLabel(QStringLiteral("Nazwa"), ogolne), 0, 0);
    g->addWidget(FNazwa1Edit, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Nazwa c.d."), ogolne), 1, 0);
    g->addWidget(FNazwa2Edit, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Nazwa c.d."), ogolne), 2, 0);
    g->addWidget(FNazwa3Edit, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Numer kodu ZOZ"), ogolne), 3, 0);
    g->addWidget(FNumerUmowyEdit, 3, 1);
    g->setRowStretch(4, 1);

    // Enter in a field must not store the row.
    FZapiszButton = platform::namedButton(QStringLiteral("FZapiszButton"), QStringLiteral("Zapisz"), this);
    FZamknijButton = platform::namedButton(QStringLiteral("FZamknijButton"), QStringLiteral("Zamknij"), this);
    QHBoxLayout *przyciski = platform::buttonRow({FZapiszButton, FZamknijButton});
    auto *v = new QVBoxLayout(this);
    v->addWidget(strony);
    v->addLayout(przyciski);
    setFixedSize(440, 230);

    connect(FZapiszButton, &QPushButton::clicked, this, &TFormSwiadczeniodawcaDodaj::Zapisz);
    // Result 2 lets the caller tell closing without saving from a successful save, which returns
    // 1.
    connect(FZamknijButton, &QPushButton::clicked, this, [this] { done(2); });
}

void TFormSwiadczeniodawcaDodaj::WczytajDaneSwiadczeniodawcy()
{
    // The edits are cleared first, so a failed query or a missing row leaves them empty instead of
    // showing text from an earlier opening.
    for (QLineEdit *e : {FNumerUmowyEdit, FNazwa1Edit, FNazwa2Edit, FNazwa3Edit})
        e->clear();
    if (!DataModuleFak || !DataModuleFak->WykonajSQL(ZapytanieSwiadczeniodawcy, true))
        return;
    platform::Dataset &q = DataModuleFak->Zapytanie;
    if (q.isEmpty())
        return;
    // Reading a column can throw. Columns read before the failure keep their text, and the error
    // is only reported.
    try {
        FNumerUmowyEdit->setText(q[QStringLiteral("umowa")].asString());
        FNazwa1Edit->setText(q[QStringLiteral("nazwa1")].asString());
        FNazwa2Edit->setText(q[QStringLiteral("nazwa2")].asString());
        FNazwa3Edit->setText(q[QStringLiteral("nazwa3")].asString());
    } catch (const std::exception &e) {
        platform::showMessage(recepty::TekstBledu(e), platform::Icon::Error);
    }
    FNazwa1Edit->setFocus();
}

bool TFormSwiadczeniodawcaDodaj::WierszeMieszczaSie()
{
    // The name lines are printed from the form's left edge after a blank, the
    // contract number right of them, at three quarters of 50 mm.
    const struct {
        QLineEdit *pole;
        const char *etykieta;
        QString wydruk;
        // How far right the printed text starts, passed on to ZnakowWWierszuRecepty along with the
        // printed text.
        int odLewej;
    } wiersze[] = {
        {FNazwa1Edit, "Nazwa", QLatin1Char(' ') + FNazwa1Edit->text(), 0},
        {FNazwa2Edit, "Nazwa c.d.", QLatin1Char(' ') + FNazwa2Edit->text(), 0},
        {FNazwa3Edit, "Nazwa c.d.", QLatin1Char(' ') + FNazwa3Edit->text(), 0},
        {FNumerUmowyEdit, "Numer kodu ZOZ", FNumerUmowyEdit->text(), 38},
    };
    // The fields are checked in this order, and only the first one that is too long is reported.
    for (const auto &w : wiersze) {
        const int miesci = ZnakowWWierszuRecepty(w.wydruk, w.odLewej);
        // A line passes when the count that fits is at least the length of its printed text.
        if (miesci >= int(w.wydruk.size()))
            continue;
        // The count that fits covers the printed text, so the added blank is taken off. For
        // example, if 8 characters fit for " ABCDEFGHIJ" (11 characters, 10 typed), the user may
        // type 8 − 1 = 7. The result never goes below 0.
        const int znakow = std::max(0, miesci - int(w.wydruk.size() - w.pole->text().size()));
        platform::showMessage(QStringLiteral("Tekst w polu \"%1\" nie zmieści się w wierszu recepty i zostałby "
                                             "ucięty. Skróć go (zmieści się znaków: %2).")
                                  .arg(QString::fromUtf8(w.etykieta))
                                  .arg(znakow),
                              platform::Icon::Warning);
        w.pole->setFocus();
        return false;
    }
    return true;
}

void TFormSwiadczeniodawcaDodaj::Zapisz()
{
    // The lengths are checked before the database is touched, so a line that is too long changes
    // nothing.
    if (!WierszeMieszczaSie())
        return;
    try {
        // The query runs again here, so the save works on the row as it is now and not as it was
        // when the dialog opened.
        if (!DataModuleFak || !DataModuleFak->WykonajSQL(ZapytanieSwiadczeniodawcy, true))
            throw platform::DatabaseError(platform::DatabaseError::Kind::General,
                                          QStringLiteral("Nie można wykonać zapytania do bazy danych!"));
        platform::Dataset &q = DataModuleFak->Zapytanie;
        if (q.isEmpty()) {
            q.append();
        } else {
            q.first();
            q.edit();
        }
        try {
            // kod is set on update too, so an appended row is the one the query finds next time.
            q[QStringLiteral("kod")].setValue(100);
            q[QStringLiteral("umowa")].setValue(FNumerUmowyEdit->text());
            q[QStringLiteral("nazwa1")].setValue(FNazwa1Edit->text());
            q[QStringLiteral("nazwa2")].setValue(FNazwa2Edit->text());
            q[QStringLiteral("nazwa3")].setValue(FNazwa3Edit->text());
            q.post();
        } catch (...) {
            // Cancelling takes the dataset out of insert or edit mode before the error goes on to
            // the outer handler, which reports it and keeps the dialog open.
            q.cancel();
            throw;
        }
    } catch (const std::exception &e) {
        platform::showMessage(recepty::TekstBledu(e), platform::Icon::Error);
        return;
    }
    // Reached only after post succeeded.
    done(1);
}

TFormSwiadczeniodawcaDodaj &FormSwiadczeniodawcaDodaj()
{
    // Created on the first call and reused on every later call. It has no parent.
    static TFormSwiadczeniodawcaDodaj *okno = new TFormSwiadczeniodawcaDodaj;
    return *okno;
}
