/*
 * Edits one row of the shared doctor dataset DataModuleFak->Lekarze. The caller sets or clears the
 * Domyslne* presets, calls PrzygotujFormularz(nowy) and then exec. Preparing fills the fields from
 * the presets and, when editing, from the dataset's current row after rereading it, so the
 * register's selected row decides which doctor is edited. Zapisz checks text lengths against the
 * dataset's fields, opens the dataset if needed, appends or edits the row, sets the four fields
 * and posts, cancelling on any failure. It closes with 1 only after a successful post; Zamknij and
 * reject give 2.
 */
#include "prescriptions/LekarzEdycja.h"

#include "platform/Appearance.h"
#include "platform/Messages.h"
#include "platform/Widgets.h"
#include "prescriptions/OknoRecept.h"
#include "store/BazaDanych.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

TFormLekarzDodaj::TFormLekarzDodaj(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormLekarzDodaj"));
    setWindowTitle(QStringLiteral("Dane lekarza"));
    setModal(true);
    platform::useWindowFont(this);

    auto *strony = new QTabWidget(this);
    auto *ogolne = new QWidget;
    strony->addTab(ogolne, QStringLiteral("Ogólne"));
    auto *g = new QGridLayout(ogolne);
    // Each edit gets its object name from the given name, as the member it is stored in.
    auto edycja = [ogolne](const char *nazwa) { return platform::namedLineEdit(QString::fromLatin1(nazwa), ogolne); };
    FNazwa1Edit = edycja("FNazwa1Edit");
    FNazwa2Edit = edycja("FNazwa2Edit");
    FPeselEdit = edycja("FPeselEdit");
    FNumerUmowyEdit = edycja("FNumerUmowyEdit");
    g->addWidget(new QLabel(QStringLiteral("Nazwa"), ogolne), 0, 0);
    g->addWidget(FNazwa1Edit, 0, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Nazwa c.d."), ogolne), 1, 0);
    g->addWidget(FNazwa2Edit, 1, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("PESEL"), ogolne), 2, 0);
    g->addWidget(FPeselEdit, 2, 1, 1, 2);
    // The number's caption spans row 3. The edit sits in column 1 of row 4 with its length hint
    // beside it, and the stretch of row 5 keeps the rows at the top.
    g->addWidget(new QLabel(QStringLiteral("Numer prawa wykonywania zawodu"), ogolne), 3, 0, 1, 3);
    g->addWidget(FNumerUmowyEdit, 4, 1);
    g->addWidget(new QLabel(QStringLiteral("(7 znaków lub 10)"), ogolne), 4, 2);
    g->setColumnStretch(1, 1);
    g->setRowStretch(5, 1);

    FZapiszButton = platform::namedButton(QStringLiteral("FZapiszButton"), QStringLiteral("Zapisz"), this);
    FZamknijButton = platform::namedButton(QStringLiteral("FZamknijButton"), QStringLiteral("Zamknij"), this);
    QHBoxLayout *przyciski = platform::buttonRow({FZapiszButton, FZamknijButton});
    auto *v = new QVBoxLayout(this);
    v->addWidget(strony);
    v->addLayout(przyciski);
    setFixedSize(440, 250);

    connect(FZapiszButton, &QPushButton::clicked, this, &TFormLekarzDodaj::Zapisz);
    connect(FZamknijButton, &QPushButton::clicked, this, [this] { done(2); });
}

void TFormLekarzDodaj::WyczyscDomyslne()
{
    DomyslnaNazwa1.clear();
    DomyslnaNazwa2.clear();
    DomyslnyPesel.clear();
}

void TFormLekarzDodaj::PrzygotujFormularz(bool nowyLekarz)
{
    // Stored for Zapisz, which appends when it is true and edits the current row otherwise.
    nowy = nowyLekarz;
    setWindowTitle(nowy ? QStringLiteral("Nowy lekarz") : QStringLiteral("Edycja lekarza"));
    // The number has no preset, so a new doctor always starts with it empty; the names and PESEL
    // take the presets, which are empty after WyczyscDomyslne.
    FNumerUmowyEdit->clear();
    FNazwa1Edit->setText(DomyslnaNazwa1);
    FNazwa2Edit->setText(DomyslnaNazwa2);
    FPeselEdit->setText(DomyslnyPesel);
    platform::Dataset &lekarze = DataModuleFak->Lekarze;
    // The stored values replace the presets only when there is a current row. With the dataset
    // closed or empty, even an edit shows just the presets.
    if (!nowy && lekarze.isActive() && !lekarze.isEmpty()) {
        // The editor starts from the row as stored now, not as the list read
        // it; saving then refuses what another copy changed meanwhile.
        try {
            lekarze.rereadCurrent();
        } catch (const platform::DatabaseError &) {
            // Unreadable now: the list's copy is shown, and saving will tell.
        }
        // These four field names match the ones Zapisz writes and checks.
        FNumerUmowyEdit->setText(lekarze[QStringLiteral("numer_umowy")].asString());
        FNazwa1Edit->setText(lekarze[QStringLiteral("nazwa1")].asString());
        FNazwa2Edit->setText(lekarze[QStringLiteral("nazwa2")].asString());
        FPeselEdit->setText(lekarze[QStringLiteral("kodLekarza")].asString());
    }
}

void TFormLekarzDodaj::FormActivate()
{
    (FPeselEdit->text().isEmpty() ? FPeselEdit : FNumerUmowyEdit)->setFocus();
}

void TFormLekarzDodaj::showEvent(QShowEvent *event)
{
    // The base handler runs first, so that focus is set on a dialog that is already visible.
    QDialog::showEvent(event);
    FormActivate();
}

void TFormLekarzDodaj::Zapisz()
{
    platform::Dataset &lekarze = DataModuleFak->Lekarze;
    // Checked first, so that a message names the field as the user sees it.
    const QString zaDlugi = platform::checkTextLengths(
        lekarze, {{FNazwa1Edit, QStringLiteral("Nazwa"), QStringLiteral("nazwa1"), FNazwa1Edit->text()},
                  {FNazwa2Edit, QStringLiteral("Nazwa c.d."), QStringLiteral("nazwa2"), FNazwa2Edit->text()},
                  {FPeselEdit, QStringLiteral("PESEL"), QStringLiteral("kodLekarza"), FPeselEdit->text()},
                  {FNumerUmowyEdit, QStringLiteral("Numer prawa wykonywania zawodu"), QStringLiteral("numer_umowy"),
                   FNumerUmowyEdit->text()}});
    if (!zaDlugi.isEmpty()) {
        platform::showMessage(zaDlugi, platform::Icon::Warning);
        return;
    }
    try {
        // A doctor added from the print window before the register ever
        // listed anybody: the list is opened with its current statement first.
        if (!lekarze.isActive())
            lekarze.open();
        if (nowy)
            lekarze.append();
        else
            lekarze.edit();
        // The inner handler takes the dataset back out of append or edit state on any failure, so
        // the shared list is not left half-edited. It then rethrows to the outer handler, which
        // reports the error.
        try {
            lekarze[QStringLiteral("numer_umowy")].setValue(FNumerUmowyEdit->text());
            lekarze[QStringLiteral("nazwa1")].setValue(FNazwa1Edit->text());
            lekarze[QStringLiteral("nazwa2")].setValue(FNazwa2Edit->text());
            lekarze[QStringLiteral("kodLekarza")].setValue(FPeselEdit->text());
            lekarze.post();
        } catch (...) {
            lekarze.cancel();
            throw;
        }
    } catch (const std::exception &e) {
        platform::showMessage(recepty::TekstBledu(e), platform::Icon::Error);
        return;
    }
    // Reached only after post succeeded.
    done(1);
}

TFormLekarzDodaj &FormLekarzDodaj()
{
    // Made once on first use and shared by the register and the print window, which is why its
    // presets must be set or cleared before each use.
    static TFormLekarzDodaj *okno = new TFormLekarzDodaj;
    return *okno;
}
