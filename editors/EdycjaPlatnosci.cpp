/*
 * Implements the payment settlement dialog and the plain functions behind it. WierszPlatnosci
 * copies the list's current row into a struct, TekstDokumentu turns that into the summary markup,
 * CzytajPlatnosc checks the three entries, and ZapiszPlatnosc writes them back into the same row.
 * Each time the window is shown it rereads the row and fills itself through Wczytaj. Zapisz then
 * checks the entries, stores them while the window stays open, copies the result into the public
 * members and closes with 1; Zamknij and reject close with 2. TPoleDatyZBrakiem keeps a real date
 * under "brak", so clearing "brak" brings the earlier date back.
 */
#include "editors/EdycjaPlatnosci.h"

#include "editors/PoleKwoty.h"
#include "platform/Clock.h"
#include "platform/Dataset.h"
#include "platform/HtmlLabel.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "platform/Widgets.h"
#include "store/BazaDanych.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {
// The same cap applies in two places: the remarks memo cuts typing at it, and CzytajPlatnosc cuts
// the stored remark to it.
constexpr int kMaksUwag = 250;   // the width of wplata_uwagi
// Display format of the payment date entry.
const QString kFormatDaty = QStringLiteral("dd-MM-yyyy");
// Day numbers below 10 mean "no date"; the picker offers nothing earlier.
const QDate kNajwczesniej(1900, 1, 10);
// Upper bound shared by the picker's range and the date check in CzytajPlatnosc.
const QDate kNajpozniej(9999, 12, 31);

// The lines of a stored multi-line text, as a memo holds them: CR LF, LF or
// CR end a line, and a line break at the very end starts no line of its own.
QStringList Linie(const QString &tekst)
{
    // Example: "a\r\nb\n" becomes "a\nb\n", loses its final break and splits into ["a", "b"].
    QString t = tekst;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Empty text gives no lines, while a lone "\n" gives one empty line, because chopping it
    // leaves "" and splitting that yields [""].
    if (t.isEmpty())
        return {};
    if (t.endsWith(QLatin1Char('\n')))
        t.chop(1);
    return t.split(QLatin1Char('\n'));
}
} // namespace

// Reads the dataset's current row by column name; dates stay as the dataset's day numbers.
_WierszPlatnosci WierszPlatnosci(platform::Dataset &q)
{
    _WierszPlatnosci w;
    w.data_wystawienia = q[QStringLiteral("data_wystawienia")].asDateTime();
    w.typ_dok = int(q[QStringLiteral("typ_dok")].asInteger());
    w.wplata = int(q[QStringLiteral("wplata")].asInteger());
    w.odbiorca = q[QStringLiteral("odbiorca")].asString();
    w.odbiorca_cd = q[QStringLiteral("odbiorca_cd")].asString();
    w.zlec = q[QStringLiteral("zlec")].asString();
    w.zlec_cd = q[QStringLiteral("zlec_cd")].asString();
    w.kwota = q[QStringLiteral("kwota")].asFloat();
    w.bnk_tytulem = q[QStringLiteral("bnk_tytulem")].asString();
    w.bnk_tytulem_cd = q[QStringLiteral("bnk_tytulem_cd")].asString();
    w.wplata_kwota = q[QStringLiteral("wplata_kwota")].asFloat();
    w.wplata_data = q[QStringLiteral("wplata_data")].asDateTime();
    w.wplata_uwagi = q[QStringLiteral("wplata_uwagi")].asString();
    return w;
}

// Builds the summary line by line. A typ_dok or wplata other than 1 or 2 adds no line, and each
// text of the order is escaped before it goes into the markup.
QString TekstDokumentu(const _WierszPlatnosci &w)
{
    using platform::htmlEscape;
    const QString ind100 = QStringLiteral("<IND x=\"100\">");
    const QString ind150 = QStringLiteral("<IND x=\"150\">");
    const QString br = QStringLiteral("<BR>");
    QString h = QStringLiteral("Data wystawienia:") + ind100 + platform::formatDate(w.data_wystawienia) + br;
    if (w.typ_dok == 1)
        h += QStringLiteral("Typ dokumentu:") + ind100 + QStringLiteral("Blankiet") + br;
    else if (w.typ_dok == 2)
        h += QStringLiteral("Typ dokumentu:") + ind100 + QStringLiteral("ZUS") + br;
    if (w.wplata == 1)
        h += ind100 + QStringLiteral("wpłata gotówkowa") + br;
    else if (w.wplata == 2)
        h += ind100 + QStringLiteral("przelew") + br;
    h += QStringLiteral("<BR>Odbiorca:") + ind100 + htmlEscape(w.odbiorca) + br;
    h += ind100 + htmlEscape(w.odbiorca_cd) + br;
    // The continuation is always appended, even when empty. For example, zlec "Firma\r\nul. X"
    // with an empty zlec_cd gives three indented lines, and only the first carries the
    // "Zleceniodawca:" label.
    QStringList platnik = Linie(w.zlec);
    platnik.append(w.zlec_cd);
    for (int i = 0; i < platnik.size(); ++i)
        h += (i == 0 ? QStringLiteral("<BR>Zleceniodawca:") + ind100 : ind100) + htmlEscape(platnik.at(i)) + br;
    h += QStringLiteral("<BR><BR>Do zapłaty: ") + ind150 + platform::formatMoney(w.kwota) + br;
    h += QStringLiteral("<BR>Tytułem: ") + ind150 + htmlEscape(w.bnk_tytulem) + br;
    h += ind150 + htmlEscape(w.bnk_tytulem_cd) + br;
    return h;
}

// The checks run in a fixed order (amount is readable, amount not negative, amount not above the
// limit, date) and the first failure returns its message with no payment.
_WynikPlatnosci CzytajPlatnosc(const QString &kwota, std::optional<QDate> data, const QString &uwagi)
{
    const auto v = CzytajKwote(kwota);
    if (!v)
        return {std::nullopt, QStringLiteral("Błędna wartość w polu [Zapłacono]. Wpisz kwotę, np. 1 234,50")};
    if (*v < 0)
        return {std::nullopt, QStringLiteral("Kwota wpłaty nie może być ujemna.")};
    if (*v > 999999999.99)
        return {std::nullopt, QStringLiteral("Kwota wpłaty jest za duża (najwyżej 999 999 999,99).")};
    // A missing date (nullopt) passes and means "no payment date". Only this message contains
    // "data", and Zapisz uses that word to put the focus on the date entry.
    if (data && (!data->isValid() || *data < kNajwczesniej || *data > kNajpozniej))
        return {std::nullopt, QStringLiteral("Błędna data wpłaty. Wybierz datę z kalendarza.")};
    _Platnosc p;
    // ZapiszPlatnosc compares the stored amount after passing it through the same roundToGrosz, so
    // an unchanged amount is recognised.
    p.kwota = platform::roundToGrosz(*v);
    p.data = data;
    p.uwagi = uwagi.left(kMaksUwag);
    return {p, QString()};
}

// Puts the current row into edit mode, sets only the columns that differ, then posts. Any
// exception cancels the edit before it is passed on to the caller.
void ZapiszPlatnosc(platform::Dataset &q, const _Platnosc &p)
{
    q.edit();
    try {
        // Only what differs from the row as read is written: another copy's
        // change of the other columns stays, and an untouched stored value
        // (a time of day, line ends, a NULL) is not rewritten in another form.
        const platform::Field kwota = q[QStringLiteral("wplata_kwota")];
        // Example: a stored 10.004 rounds to the same value as an entered 10.00, so the column is
        // left untouched.
        if (platform::roundToGrosz(kwota.asFloat()) != p.kwota)
            kwota.setValue(p.kwota);
        const platform::Field data = q[QStringLiteral("wplata_data")];
        // The integer part of the day number is the day; any fraction, which is a time of day, is
        // ignored in both comparisons below.
        const double dzien = data.asDateTime();
        if (!p.data) {
            // Only a stored real date (day number 10 or above) is set to NULL; a stored value
            // under 10 already means "no date" and is left as it is.
            if (std::trunc(dzien) >= 10)
                data.setNull();
        } else if (std::trunc(dzien) != platform::dayNumber(*p.data)) {
            data.setValue(platform::dayNumber(*p.data));
        }
        const platform::Field uwagi = q[QStringLiteral("wplata_uwagi")];
        if (platform::memoLines(uwagi.asString()) != platform::memoLines(p.uwagi))
            uwagi.setValue(p.uwagi);
        q.post();
    } catch (...) {
        // The edit is cancelled so the row does not stay half edited when the error reaches the
        // caller.
        q.cancel();
        throw;
    }
}

// Unlike ZapiszPlatnosc, this writes both columns unconditionally: the stored kwota is copied into
// wplata_kwota and the given day into wplata_data.
void ZaplaconoCalosc(platform::Dataset &q, const QDate &dzien)
{
    // The amount paid is the amount as stored now, not as the list read it.
    q.rereadCurrent();
    q.edit();
    try {
        q[QStringLiteral("wplata_kwota")].setValue(q[QStringLiteral("kwota")].asFloat());
        q[QStringLiteral("wplata_data")].setValue(platform::dayNumber(dzien));
        q.post();
    } catch (...) {
        q.cancel();
        throw;
    }
}

// ---------------------------------------------------------------------------
// The date entry with "brak"

TPoleDatyZBrakiem::TPoleDatyZBrakiem(QWidget *parent) : QDateEdit(parent)
{
    setDisplayFormat(kFormatDaty);
    setCalendarPopup(true);
    setDateRange(kNajwczesniej, kNajpozniej);
    // Clicking the day that is already set changes no date, so dateChanged would not fire;
    // handling clicked clears "brak" in that case too.
    connect(calendarWidget(), &QCalendarWidget::clicked, this, [this] {
        UstawBrak(false);
        emit DataWybrana();
    });
    // Typing or stepping to another date also clears "brak" and reports the choice.
    connect(this, &QDateEdit::dateChanged, this, [this] {
        UstawBrak(false);
        emit DataWybrana();
    });
}

// Only a real change of the flag rewrites the visible text, and it goes through textFromDateTime,
// so the date underneath stays as it was.
void TPoleDatyZBrakiem::UstawBrak(bool brak)
{
    if (FBrak == brak)
        return;
    FBrak = brak;
    lineEdit()->setText(textFromDateTime(dateTime()));
}

// While "brak" is on, the entry shows the word instead of the date.
QString TPoleDatyZBrakiem::textFromDateTime(const QDateTime &dt) const
{
    return FBrak ? QStringLiteral("brak") : QDateEdit::textFromDateTime(dt);
}

QDateTime TPoleDatyZBrakiem::dateTimeFromText(const QString &text) const
{
    // While "brak" is on, the text "brak" reads back as the kept date, so the word never changes
    // the value.
    return FBrak ? dateTime() : QDateEdit::dateTimeFromText(text);
}

QValidator::State TPoleDatyZBrakiem::validate(QString &input, int &pos) const
{
    // "brak" would fail the date format's validation, so it is accepted as it stands while the
    // flag is on.
    return FBrak ? QValidator::Acceptable : QDateEdit::validate(input, pos);
}

void TPoleDatyZBrakiem::keyPressEvent(QKeyEvent *event)
{
    // Any typed character starts from the date kept underneath.
    if (FBrak && !event->text().isEmpty() && event->text().at(0).isPrint()) {
        UstawBrak(false);
        // Selecting all lets the typed character replace the restored date text instead of being
        // inserted into it.
        lineEdit()->selectAll();
    }
    QDateEdit::keyPressEvent(event);
}

void TPoleDatyZBrakiem::stepBy(int steps)
{
    // The first arrow or wheel step only brings the kept date back; it does not move it.
    if (FBrak) {
        UstawBrak(false);
        return;
    }
    QDateEdit::stepBy(steps);
}

// ---------------------------------------------------------------------------
// The window

TFormEdycjaPlatnosci::TFormEdycjaPlatnosci(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormEdycjaPlatnosci"));
    setWindowTitle(QStringLiteral("Edycja płatności"));
    setModal(true);

    FSzczegolyGroup = new QGroupBox(QStringLiteral("  Szczegóły dokumentu  "), this);
    auto *gs = new QVBoxLayout(FSzczegolyGroup);
    FDaneDokumentu = new platform::HtmlLabel(FSzczegolyGroup);
    FDaneDokumentu->setObjectName(QStringLiteral("FDaneDokumentu"));
    // The frame keeps its size: a long name or title ends in "…" at its edge.
    FDaneDokumentu->setElideAtRightEdge(true);
    auto *ramka = new QFrame(FSzczegolyGroup);
    ramka->setFrameShape(QFrame::Box);
    auto *vr = new QVBoxLayout(ramka);
    vr->setContentsMargins(4, 4, 4, 4);
    vr->addWidget(FDaneDokumentu, 0, Qt::AlignTop);
    vr->addStretch(1);
    // The summary frame has a fixed size, which is why the label elides long lines.
    ramka->setFixedSize(420, 250);
    gs->addWidget(ramka);

    FZaplaconoEdit = NowePoleKwoty(QStringLiteral("FZaplaconoEdit"), this);
    FZaplaconoEdit->setFixedWidth(120);
    FCaloscButton = new QPushButton(QStringLiteral("Wpłacono całość"), this);
    FCaloscButton->setObjectName(QStringLiteral("FCaloscButton"));
    FCaloscButton->setAutoDefault(false);
    // The caption with room on both sides, as the other buttons have.
    FCaloscButton->setMinimumWidth(FCaloscButton->fontMetrics().horizontalAdvance(FCaloscButton->text()) + 24);
    FDataWplatyEdit = new TPoleDatyZBrakiem(this);
    FDataWplatyEdit->setObjectName(QStringLiteral("FDataWplatyEdit"));
    FDataWplatyEdit->setFixedWidth(120);
    FUsunDateButton = new QToolButton(this);
    FUsunDateButton->setObjectName(QStringLiteral("FUsunDateButton"));
    FUsunDateButton->setIcon(style()->standardIcon(QStyle::SP_DialogDiscardButton));
    FUsunDateButton->setToolTip(QStringLiteral("Usuń datę wpłaty"));
    FUwagiMemo = new QPlainTextEdit(this);
    FUwagiMemo->setObjectName(QStringLiteral("FUwagiMemo"));
    FUwagiMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    FUwagiMemo->setTabChangesFocus(true);
    FUwagiMemo->setFixedHeight(60);

    auto *g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Zapłacono"), this), 0, 0);
    g->addWidget(FZaplaconoEdit, 0, 1);
    g->addWidget(FCaloscButton, 0, 2, Qt::AlignLeft);
    g->addWidget(new QLabel(QStringLiteral("Data wpłaty"), this), 1, 0);
    g->addWidget(FDataWplatyEdit, 1, 1);
    g->addWidget(FUsunDateButton, 1, 2, Qt::AlignLeft);
    g->addWidget(new QLabel(QStringLiteral("Uwagi"), this), 2, 0, Qt::AlignTop);
    g->addWidget(FUwagiMemo, 2, 1, 1, 2);
    g->setColumnStretch(2, 1);

    FZapiszButton = platform::namedButton(QStringLiteral("FZapiszButton"), QStringLiteral("Zapisz"), this);
    FZamknijButton = platform::namedButton(QStringLiteral("FZamknijButton"), QStringLiteral("Zamknij"), this);
    QHBoxLayout *przyciski = platform::buttonRow({FZapiszButton, FZamknijButton});

    auto *v = new QVBoxLayout(this);
    v->addWidget(FSzczegolyGroup);
    v->addLayout(g);
    v->addLayout(przyciski);
    // The window is fixed at the size its layout asks for, so the user cannot resize it.
    setFixedSize(sizeHint());

    connect(FCaloscButton, &QPushButton::clicked, this, &TFormEdycjaPlatnosci::WplaconoCalosc);
    connect(FUsunDateButton, &QToolButton::clicked, this, &TFormEdycjaPlatnosci::UsunDate);
    connect(FDataWplatyEdit, &TPoleDatyZBrakiem::DataWybrana, this, &TFormEdycjaPlatnosci::PoWyborzeDaty);
    // setPlainText fires textChanged again, but the text is within the cap by then, so the handler
    // runs only once more. The cursor is moved to the end because setPlainText resets it.
    connect(FUwagiMemo, &QPlainTextEdit::textChanged, this, [this] {
        const QString t = FUwagiMemo->toPlainText();
        if (t.size() > kMaksUwag) {
            FUwagiMemo->setPlainText(t.left(kMaksUwag));
            FUwagiMemo->moveCursor(QTextCursor::End);
        }
    });
    connect(FZapiszButton, &QPushButton::clicked, this, &TFormEdycjaPlatnosci::Zapisz);
    // Zamknij closes with the same result, 2, as reject.
    connect(FZamknijButton, &QPushButton::clicked, this, [this] { done(2); });
}

void TFormEdycjaPlatnosci::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // With no active list, or an empty one, nothing is loaded and the entries keep what they
    // showed last.
    if (DataModuleFak && DataModuleFak->Przelewy.isActive() && !DataModuleFak->Przelewy.isEmpty()) {
        // The dialog starts from the row as stored now; saving then refuses
        // what another copy of the program changed meanwhile.
        try {
            DataModuleFak->Przelewy.rereadCurrent();
        } catch (const platform::DatabaseError &) {
            // Unreadable now: the list's copy is shown, and saving will tell.
        }
        Wczytaj(WierszPlatnosci(DataModuleFak->Przelewy));
    }
}

void TFormEdycjaPlatnosci::Wczytaj(const _WierszPlatnosci &w)
{
    FDaneDokumentu->setText(TekstDokumentu(w));
    Zaplacono = w.wplata_kwota;
    KwotaCalosci = w.kwota;
    {
        // Blocks signals so that setDate does not fire dateChanged, whose handler would clear the
        // "brak" set below.
        const QSignalBlocker b(FDataWplatyEdit);
        // A day number of 10 or above is a real date. Otherwise today is kept under "brak", so
        // picking a date starts from today.
        if (std::trunc(w.wplata_data) >= 10) {
            FDataWplatyEdit->setDate(platform::dateFromDayNumber(w.wplata_data));
            FDataWplatyEdit->UstawBrak(false);
        } else {
            FDataWplatyEdit->setDate(platform::today());
            FDataWplatyEdit->UstawBrak(true);
        }
    }
    FUwagiMemo->setPlainText(w.wplata_uwagi);
    FZaplaconoEdit->setText(platform::formatMoney(Zaplacono, false));
    FZaplaconoEdit->setEnabled(true);
}

bool TFormEdycjaPlatnosci::BrakDaty() const { return FDataWplatyEdit->Brak(); }

// Only fills the entry with the order's full amount; nothing is stored until Zapisz.
void TFormEdycjaPlatnosci::WplaconoCalosc() { FZaplaconoEdit->setText(platform::formatMoney(KwotaCalosci, false)); }

void TFormEdycjaPlatnosci::UsunDate() { FDataWplatyEdit->UstawBrak(true); }

void TFormEdycjaPlatnosci::PoWyborzeDaty() { FDataWplatyEdit->UstawBrak(false); }

void TFormEdycjaPlatnosci::Zapisz()
{
    // Under "brak" no date is passed, even though the entry still holds one.
    const std::optional<QDate> data = BrakDaty() ? std::nullopt : std::optional<QDate>(FDataWplatyEdit->date());
    const _WynikPlatnosci w = CzytajPlatnosc(FZaplaconoEdit->text(), data, FUwagiMemo->toPlainText());
    if (!w.platnosc) {
        platform::showMessage(w.blad, platform::Icon::Warning);
        (w.blad.contains(QStringLiteral("data")) ? static_cast<QWidget *>(FDataWplatyEdit) : FZaplaconoEdit)->setFocus();
        return;
    }
    // Stored while the window is open: a save refused (the order changed or
    // deleted in another copy meanwhile) leaves the typed entries in it.
    if (DataModuleFak && DataModuleFak->Przelewy.isActive() && !DataModuleFak->Przelewy.isEmpty()) {
        try {
            ZapiszPlatnosc(DataModuleFak->Przelewy, *w.platnosc);
        } catch (const platform::DatabaseError &e) {
            // A Conflict message is shown as it is; other database errors get the "cannot save"
            // prefix.
            platform::showMessage(e.kind() == platform::DatabaseError::Kind::Conflict
                                      ? e.message()
                                      : QStringLiteral("Nie można zapisać rozliczenia: ") + e.message(),
                                  platform::Icon::Error);
            return;
        } catch (const std::exception &e) {
            platform::showMessage(QStringLiteral("Nie można zapisać rozliczenia: ") + QString::fromUtf8(e.what()),
                                  platform::Icon::Error);
            return;
        }
    }
    // The members change only after the checks and the store have succeeded. DataWplaty takes the
    // entry's date even under "brak", and JestDataWplaty tells whether it counts.
    NowaWplata = w.platnosc->kwota;
    JestDataWplaty = w.platnosc->data.has_value();
    DataWplaty = FDataWplatyEdit->date();
    Uwagi = w.platnosc->uwagi;
    done(1);
}

TFormEdycjaPlatnosci &FormEdycjaPlatnosci()
{
    // Created without a parent on the first call; every later call returns the same window.
    static TFormEdycjaPlatnosci *okno = new TFormEdycjaPlatnosci;
    return *okno;
}
