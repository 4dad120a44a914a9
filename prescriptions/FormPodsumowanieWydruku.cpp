/*
 * A modal summary shown before printing a pad file. The caller fills it first: UstawPodsumowanie
 * puts the surname, given names, PESEL and the two counts into bold labels. DodajPozycjeBloczka,
 * called once with `wyczysc` set, empties the list, and each later call appends one unticked,
 * checkable row per pad. After exec returns 1 (Drukuj), BloczekZaznaczony reads the ticks by
 * 1-based pad number. The dialog is made once by FormPodsumowanieW and reused, so its list keeps
 * the last file's rows until the caller clears it.
 */
#include "prescriptions/FormPodsumowanieWydruku.h"

#include "platform/Appearance.h"
#include "platform/Widgets.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

TFormPodsumowanieW::TFormPodsumowanieW(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormPodsumowanieW"));
    setWindowTitle(QStringLiteral("Informacja o wydruku"));
    setModal(true);
    platform::useWindowFont(this);

    auto *strony = new QTabWidget(this);
    auto *ogolne = new QWidget;
    strony->addTab(ogolne, QStringLiteral("Ogólne"));
    auto *g = new QGridLayout(ogolne);
    // Makes a bold value label, vertically centred; the horizontal alignment given here later also
    // decides how many grid columns the label spans.
    auto wartosc = [ogolne](const char *nazwa, Qt::Alignment wyrownanie) {
        auto *l = new QLabel(ogolne);
        l->setObjectName(QString::fromLatin1(nazwa));
        l->setAlignment(wyrownanie | Qt::AlignVCenter);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        return l;
    };
    FNazwiskoLabel = wartosc("FNazwiskoLabel", Qt::AlignLeft);
    FImieLabel = wartosc("FImieLabel", Qt::AlignLeft);
    FPeselLabel = wartosc("FPeselLabel", Qt::AlignLeft);
    FLiczbaBloczkowLabel = wartosc("FLiczbaBloczkowLabel", Qt::AlignRight);
    FLiczbaReceptLabel = wartosc("FLiczbaReceptLabel", Qt::AlignRight);
    // Caption and value label for each row; the position in this array is the grid row, so the
    // five rows take rows 0 to 4.
    const struct {
        const char *podpis;
        QLabel *etykieta;
    } wiersze[] = {{"Nazwisko", FNazwiskoLabel},
                   {"Imię", FImieLabel},
                   {"PESEL", FPeselLabel},
                   {"Liczba bloczków", FLiczbaBloczkowLabel},
                   {"Liczba recept", FLiczbaReceptLabel}};
    int w = 0;
    // Traced: "Nazwisko" goes to row 0, with its caption in column 0 and its value in column 1;
    // "Liczba recept" goes to row 4.
    for (const auto &r : wiersze) {
        g->addWidget(new QLabel(QString::fromUtf8(r.podpis), ogolne), w, 0);
        // The counts stand right-aligned in a narrow box, the names take the width.
        g->addWidget(r.etykieta, w, 1, 1, r.etykieta->alignment() & Qt::AlignRight ? 1 : 2);
        ++w;
    }
    // After the five rows w is 5, so the caption takes row 5 and the list row 6, both across all
    // three columns.
    g->addWidget(new QLabel(QStringLiteral("Zaznacz bloczki do wydruku"), ogolne), w++, 0, 1, 3);
    FBloczkiList = new QListWidget(ogolne);
    FBloczkiList->setObjectName(QStringLiteral("FBloczkiList"));
    g->addWidget(FBloczkiList, w, 0, 1, 3);
    // Column 2 takes all spare width and column 1 keeps at least 90 px, so a right-aligned count
    // that spans one column stays in a narrow box.
    g->setColumnStretch(2, 1);
    g->setColumnMinimumWidth(1, 90);

    FDrukujButton = platform::namedButton(QStringLiteral("FDrukujButton"), QStringLiteral("Drukuj"), this);
    FZamknijButton = platform::namedButton(QStringLiteral("FZamknijButton"), QStringLiteral("Zamknij"), this);
    QHBoxLayout *przyciski = platform::buttonRow({FDrukujButton, FZamknijButton});
    auto *v = new QVBoxLayout(this);
    v->addWidget(strony);
    v->addLayout(przyciski);
    setFixedSize(360, 400);

    // Drukuj gives result 1, the only result the caller treats as "print". Zamknij and reject()
    // give 2, so Escape and the close box act like Zamknij.
    connect(FDrukujButton, &QPushButton::clicked, this, [this] { done(1); });
    connect(FZamknijButton, &QPushButton::clicked, this, [this] { done(2); });
}

void TFormPodsumowanieW::UstawPodsumowanie(const QString &nazwisko, const QString &imiona, const QString &pesel,
                                           int liczbaBloczkow, int liczbaRecept)
{
    FNazwiskoLabel->setText(nazwisko);
    FImieLabel->setText(imiona);
    FPeselLabel->setText(pesel);
    FLiczbaBloczkowLabel->setText(QString::number(liczbaBloczkow));
    FLiczbaReceptLabel->setText(QString::number(liczbaRecept));
}

void TFormPodsumowanieW::DodajPozycjeBloczka(int numer, int liczba, bool wyczysc)
{
    // With `wyczysc` set, `numer` and `liczba` are ignored and nothing is added.
    if (wyczysc) {
        FBloczkiList->clear();
        return;
    }
    // For example, numer 3 and liczba 25 give "Bloczek 3 [25]".
    auto *pozycja = new QListWidgetItem(QStringLiteral("Bloczek %1 [%2]").arg(numer).arg(liczba), FBloczkiList);
    pozycja->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    pozycja->setCheckState(Qt::Unchecked);
}

bool TFormPodsumowanieW::BloczekZaznaczony(int numer) const
{
    // Row i of the list holds pad i+1 only because the caller adds pads in order from 1. For
    // example, numer 0, or numer 4 with three rows, gives false.
    if (numer < 1 || numer > FBloczkiList->count())
        return false;
    return FBloczkiList->item(numer - 1)->checkState() == Qt::Checked;
}

TFormPodsumowanieW &FormPodsumowanieW()
{
    // Created on the first call without a parent and kept for the whole run, so labels and list
    // rows persist between showings.
    static TFormPodsumowanieW *okno = new TFormPodsumowanieW;
    return *okno;
}
