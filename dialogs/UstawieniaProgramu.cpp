/*
 * The program-settings dialog has four tabs. FormActivate copies the program globals into the
 * widgets on every show, and Zapisz writes them back after checking the port and the fee. The
 * print tab shows a scaled A4 transfer form with the address-label and advert boxes.
 * TPodgladNadruku reads their positions and the advert path through callbacks into the dialog, and
 * repaints when any of those edits changes. When the local-settings checkbox changes, Zapisz moves
 * the settings file through PrzelaczUstawieniaLokalne, working on the bool that Lokalne() picks.
 */
#include "dialogs/UstawieniaProgramu.h"
#include "platform/Appearance.h"
#include "platform/Canvas.h"
#include "platform/Messages.h"
#include "platform/SafeFile.h"
#include "platform/Widgets.h"
#include "printing/PrzelewBlankiet.h"
#include "printing/RysujPrzelew.h"
#include "store/Faktura.h"
#include "store/PolozenieNadruku.h"
#include "store/PrzelewDane.h"

#include <QCheckBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {

// At 0.75 the A4 page becomes int(210 × 0.75) = 157 by int(297 × 0.75) = 222 pixels.
constexpr double kSkalaPodgladu = 0.75;  // pixels per millimetre
constexpr int kMarginesPodgladu = 5;

// A whole-number edit that takes digits only.
QLineEdit *Liczba(const QString &nazwa, int cyfr, QWidget *rodzic)
{
    QLineEdit *e = platform::namedLineEdit(nazwa, rodzic);
    // The pattern allows an empty text and no sign. An empty field therefore reads as 0 in
    // WartoscMm.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,%1}").arg(cyfr)), e));
    e->setAlignment(Qt::AlignRight);
    e->setFixedWidth(60);
    return e;
}

int WartoscMm(const QLineEdit *e) { return e->text().toInt(); }

// The word to the user on typed label and advert values that took their defaults.
QString UwagaONadruku(const QList<_ZastapionePolozenie> &zastapione)
{
    QStringList linie;
    for (const _ZastapionePolozenie &z : zastapione)
        linie << QStringLiteral("%1: %2 mm → %3 mm").arg(z.opis).arg(z.bylo).arg(z.jest);
    return QStringLiteral("Wpisanych wartości nadruku nie można użyć na kartce A4 (210 × 297 mm); "
                          "w ich miejsce przyjęto domyślne:\n")
           + linie.join(QLatin1Char('\n'))
           + QStringLiteral("\nSprawdź je na stronie „Nadruk [reklama, etykieta adresowa]”.");
}

// The bytes of `zrodlo` written to `cel` through a temporary file beside it,
// renamed into place: a failure leaves `cel` as it was. A new file gets mode
// 0600; a file replaced keeps its own mode, and one the user may not write is
// not replaced.
bool KopiujPlikPrywatnie(const QString &zrodlo, const QString &cel)
{
    QFile wejscie(zrodlo);
    if (!wejscie.open(QIODevice::ReadOnly))
        return false;
    const QByteArray dane = wejscie.readAll();
    // Checking the error catches a read that failed part way, which readAll alone would return as
    // short data.
    if (wejscie.error() != QFileDevice::NoError)
        return false;
    platform::SafeFile wyjscie(cel);
    wyjscie.setNewFileMode(0600);
    // The steps run in order and stop at the first failure. commit runs only after every byte has
    // been written.
    return wyjscie.open() && wyjscie.write(dane) == dane.size() && wyjscie.commit();
}

} // namespace

// Takes the label's x, y and width and the advert's x, y, width and height, all in mm. The label
// is always 45 mm high. For example, ax=20, ay=30, aw=90 give a label at (20, 27) sized 67 × 33
// pixels.
_UkladPodgladu UkladPodgladu(int ax, int ay, int aw, int x, int y, int w, int h)
{
    const int m = kMarginesPodgladu;
    const double s = kSkalaPodgladu;
    auto px = [s](int mm) { return int(mm * s); };
    _UkladPodgladu u;
    // A QRect built from two corners includes both of them, hence the -1. That gives widths of
    // exactly 157 and 222 pixels.
    u.strona = QRect(QPoint(m, m), QPoint(m + int(210 * s) - 1, m + int(297 * s) - 1));
    // Each millimetre value is truncated on its own, so 30 mm becomes 22 px, not 22.5.
    u.etykieta = QRect(m + px(ax), m + px(ay), px(aw), px(45));
    u.reklama = QRect(m + px(x), m + px(y), px(w), px(h));
    return u;
}

QImage ObrazFormularzaPodgladu()
{
    const int dpi = 96;
    // The form is drawn at full A4 size at 96 dpi and shrunk into strona when painted.
    // SmoothPixmapTransform below keeps that shrink readable.
    QImage obraz(A4Szerokosc(dpi), A4Wysokosc(dpi), QImage::Format_RGB32);
    obraz.fill(Qt::white);
    platform::Canvas c(&obraz, dpi, dpi);
    _Blankiet form;
    RysujPrzelewPodglad(form, c, 1, true, dpi, 1.0, obraz.height());
    return obraz;
}

void RysujPodgladNadruku(QPainter &p, const QImage &formularz, const _UkladPodgladu &u, const QString &plikReklamy)
{
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.drawImage(u.strona, formularz);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::NoBrush);
    // A 1-pixel pen draws one pixel past the right and bottom edges, so shrinking by one keeps the
    // frame inside the rectangle.
    p.drawRect(u.strona.adjusted(0, 0, -1, -1));

    auto kreskowane = [&p](const QRect &r, const QColor &kolor) {
        // A box with zero or negative size, for example an advert 0 mm wide, draws no hatching and
        // no frame.
        if (r.width() <= 0 || r.height() <= 0)
            return;
        p.setPen(QPen(kolor, 1));
        p.setBrush(QBrush(kolor, Qt::DiagCrossPattern));
        p.drawRect(r.adjusted(0, 0, -1, -1));
    };
    kreskowane(u.etykieta, Qt::blue);
    kreskowane(u.reklama, Qt::red);
    p.setBrush(Qt::NoBrush);

    // A box of no size is an advert not printed: not even the frame of a picture that cannot be read.
    if (!u.reklama.isEmpty() && !plikReklamy.isEmpty() && QFile::exists(plikReklamy)) {
        platform::Canvas c(&p, 96, 96);
        double skala = 1.0;
        int przesuniecie = 0;
        // The box is given as left, top, right, bottom, where right = left + width.
        RysujObrazWProstokacie(c, {u.reklama.left(), u.reklama.top(), u.reklama.left() + u.reklama.width(),
                                   u.reklama.top() + u.reklama.height()},
                               0, plikReklamy, skala, przesuniecie);
    }
}

// Returns an empty string when nothing needed doing or the switch worked, and a message otherwise.
// lokalne ends up as the state actually in effect.
QString PrzelaczUstawieniaLokalne(bool wlacz, bool &lokalne)
{
    const QString lokalny = gKatalogProgramu + QStringLiteral("kestrino.ini");
    const QString uzytkownika = gKatalogUstawien + QStringLiteral("kestrino.ini");
    const QString folder = QStringLiteral("Sprawdź czy masz prawo zapisu do folderu [") + gKatalogProgramu
                           + QStringLiteral("]");
    // Nothing to switch, so no file is touched.
    if (wlacz == lokalne)
        return QString();
    if (!wlacz) {
        // A local copy that does not exist counts as already removed.
        if (QFile::exists(lokalny) && !QFile::remove(lokalny))
            // The copy stays the file in use: the program would read it again at its next start.
            return QStringLiteral("Nie można usunąć lokalnych ustawień [") + lokalny + QStringLiteral("].\n") + folder;
        // The user's own settings file is not changed when switching back to it.
        gPlikUstawien = uzytkownika;
        lokalne = false;
        return QString();
    }
    // Switching on copies the user's file into the program folder. On failure lokalne is set to
    // false and gPlikUstawien is left unchanged.
    if (!KopiujPlikPrywatnie(uzytkownika, lokalny)) {
        lokalne = false;
        return QStringLiteral("Nie można przenieść lokalnych ustawień.\n") + folder;
    }
    gPlikUstawien = lokalny;
    lokalne = true;
    return QString();
}

TPodgladNadruku::TPodgladNadruku(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FPodgladNadruku"));
    // With all values 0 the page spans 5..161 by 5..226, so the widget is 161 + 1 + 5 = 167 by 226
    // + 1 + 5 = 232 pixels.
    const _UkladPodgladu u = UkladPodgladu(0, 0, 0, 0, 0, 0, 0);
    setFixedSize(u.strona.right() + 1 + kMarginesPodgladu, u.strona.bottom() + 1 + kMarginesPodgladu);
}

void TPodgladNadruku::paintEvent(QPaintEvent *)
{
    // The blank form is rendered once, on the first paint, and kept for every later paint.
    if (FFormularz.isNull())
        FFormularz = ObrazFormularzaPodgladu();
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    // Without the layout callback only white is painted. The advert-path callback may be left
    // unset.
    if (uklad)
        RysujPodgladNadruku(p, FFormularz, uklad(), plikReklamy ? plikReklamy() : QString());
}

TFormUstawieniaProgramu::TFormUstawieniaProgramu(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormUstawieniaProgramu"));
    setWindowTitle(QStringLiteral("Ustawienia programu"));
    setModal(true);
    platform::useWindowFont(this);

    FStrony = new QTabWidget(this);
    FStrony->setObjectName(QStringLiteral("FStrony"));

    // General.
    FStronaOgolne = new QWidget;
    auto *vo = new QVBoxLayout(FStronaOgolne);
    FHasloDomyslneCheck = platform::namedCheckBox(QStringLiteral("FHasloDomyslneCheck"), QStringLiteral("Nie pokazuj okna logowania"),
                               FStronaOgolne);
    // Hidden but still set by FormActivate, so it shows nothing to the user.
    FHasloDomyslneCheck->setVisible(false);
    FKatalogKopiiEdit = platform::namedLineEdit(QStringLiteral("FKatalogKopiiEdit"), FStronaOgolne);
    // Hidden, but its text is loaded and saved again, so gKatalogKopii goes through a save
    // unchanged.
    FKatalogKopiiEdit->setVisible(false);
    FLokalneCheck = platform::namedCheckBox(QStringLiteral("FLokalneCheck"),
                         QStringLiteral("Użyj lokalnych ustawień (włącz jeżeli program został zainstalowany na nośniku "
                                        "PEN-DRIVE )"),
                         FStronaOgolne);
    FSprawdzWersjeCheck = platform::namedCheckBox(QStringLiteral("FSprawdzWersjeCheck"),
                               QStringLiteral("Sprawdzaj czy jest nowa wersja programu przy uruchomieniu programu (co "
                                              "cztery dni)"),
                               FStronaOgolne);
    FZaznaczWlasciweCheck = platform::namedCheckBox(QStringLiteral("FZaznaczWlasciweCheck"),
                                 QStringLiteral("Jeżeli wpłata gotówkowa to zaznacz W na drukach"), FStronaOgolne);
    FOplataEdit = platform::namedLineEdit(QStringLiteral("FOplataEdit"), FStronaOgolne);
    FOplataEdit->setAlignment(Qt::AlignRight);
    FOplataEdit->setFixedWidth(90);
    FTytulWplatyEdit = platform::namedLineEdit(QStringLiteral("FTytulWplatyEdit"), FStronaOgolne);
    FTytul1BarCheck = platform::namedCheckBox(QStringLiteral("FTytul1BarCheck"), QStringLiteral("Tytuł wpłaty 1 jako barcode  "), FStronaOgolne);
    FTytul2BarCheck = platform::namedCheckBox(QStringLiteral("FTytul2BarCheck"), QStringLiteral("Tytuł wpłaty 2 jako barcode  "), FStronaOgolne);
    vo->addWidget(FHasloDomyslneCheck);
    vo->addWidget(FKatalogKopiiEdit);
    vo->addWidget(FLokalneCheck);
    vo->addWidget(FSprawdzWersjeCheck);
    vo->addWidget(FZaznaczWlasciweCheck);
    auto *go = new QGridLayout;
    go->addWidget(new QLabel(QStringLiteral("Domyślna kwota opłaty"), FStronaOgolne), 0, 0);
    go->addWidget(FOplataEdit, 0, 1, Qt::AlignLeft);
    go->addWidget(new QLabel(QStringLiteral("Domyślny tytuł wpłaty"), FStronaOgolne), 1, 0);
    go->addWidget(FTytulWplatyEdit, 1, 1);
    go->setColumnStretch(1, 1);
    vo->addLayout(go);
    auto *kody = new QHBoxLayout;
    kody->addWidget(FTytul1BarCheck);
    kody->addWidget(FTytul2BarCheck);
    kody->addStretch(1);
    vo->addLayout(kody);
    auto *skrocony = new QGroupBox(QStringLiteral("Wydruk skrócony - [boczne potwierdzenie]"), FStronaOgolne);
    auto *vs = new QVBoxLayout(skrocony);
    FSkrocony3Check = platform::namedCheckBox(QStringLiteral("FSkrocony3Check"), QStringLiteral("Drukuj 3 odcinki na jednej kartce A4"), skrocony);
    vs->addWidget(FSkrocony3Check);
    vo->addWidget(skrocony);
    auto *standard = new QGroupBox(QStringLiteral("Wydruk standardowy"), FStronaOgolne);
    auto *vst = new QVBoxLayout(standard);
    FDrukuj4Radio = new QRadioButton(QStringLiteral("Drukuj 4 egzemplarze"), standard);
    FDrukuj4Radio->setObjectName(QStringLiteral("FDrukuj4Radio"));
    FDrukuj2SrodekRadio = new QRadioButton(QStringLiteral("Drukuj 2 egzemplarze na środku kartki"), standard);
    FDrukuj2SrodekRadio->setObjectName(QStringLiteral("FDrukuj2SrodekRadio"));
    FDrukuj2PolA4Radio = new QRadioButton(QStringLiteral("Drukuj 2 egzemplarze na połowie kartki A4"), standard);
    FDrukuj2PolA4Radio->setObjectName(QStringLiteral("FDrukuj2PolA4Radio"));
    vst->addWidget(FDrukuj4Radio);
    vst->addWidget(FDrukuj2SrodekRadio);
    vst->addWidget(FDrukuj2PolA4Radio);
    vo->addWidget(standard);
    vo->addStretch(1);

    // Mail.
    FStronaPoczta = new QWidget;
    auto *gp = new QGridLayout(FStronaPoczta);
    FSerwerEdit = platform::namedLineEdit(QStringLiteral("FSerwerEdit"), FStronaPoczta);
    // Up to 5 digits can be typed, so up to 99999. Zapisz refuses anything above 65535.
    FPortEdit = Liczba(QStringLiteral("FPortEdit"), 5, FStronaPoczta);
    FUzytkownikEdit = platform::namedLineEdit(QStringLiteral("FUzytkownikEdit"), FStronaPoczta);
    FHasloEdit = platform::namedLineEdit(QStringLiteral("FHasloEdit"), FStronaPoczta);
    FHasloEdit->setEchoMode(QLineEdit::Password);
    FNadawcaEdit = platform::namedLineEdit(QStringLiteral("FNadawcaEdit"), FStronaPoczta);
    FEmailEdit = platform::namedLineEdit(QStringLiteral("FEmailEdit"), FStronaPoczta);
    const QList<QPair<QString, QLineEdit *>> poczta{
        {QStringLiteral("Nazwa serwera SMTP"), FSerwerEdit},   {QStringLiteral("Numer portu [25]"), FPortEdit},
        {QStringLiteral("Nazwa użytkownika"), FUzytkownikEdit}, {QStringLiteral("Hasło"), FHasloEdit},
        {QStringLiteral("Zwrotny nazwa nadawcy"), FNadawcaEdit}, {QStringLiteral("Zwrotny adres e-mail"), FEmailEdit},
    };
    for (int i = 0; i < poczta.size(); ++i) {
        gp->addWidget(new QLabel(poczta[i].first, FStronaPoczta), i, 0);
        gp->addWidget(poczta[i].second, i, 1, Qt::AlignLeft);
        // Every mail edit is 300 px wide except the port, which keeps the 60 px that Liczba gives
        // it.
        if (poczta[i].second != FPortEdit)
            poczta[i].second->setFixedWidth(300);
    }
    gp->setRowStretch(poczta.size(), 1);
    gp->setColumnStretch(1, 1);

    // Advert and address label.
    FStronaNadruk = new QWidget;
    auto *hn = new QHBoxLayout(FStronaNadruk);
    FPodgladNadruku = new TPodgladNadruku(FStronaNadruk);
    // The preview reads the edits on every paint through these callbacks, so it keeps no copy of
    // the values.
    FPodgladNadruku->uklad = [this] { return UkladPodgladuZPol(); };
    FPodgladNadruku->plikReklamy = [this] { return FPlikReklamyEdit->text(); };
    hn->addWidget(FPodgladNadruku, 0, Qt::AlignTop);
    auto *vn = new QVBoxLayout;
    hn->addLayout(vn, 1);
    auto *reklama = new QGroupBox(QStringLiteral(" Położenie pliku z reklamą "), FStronaNadruk);
    auto *gr = new QGridLayout(reklama);
    FReklamaXEdit = Liczba(QStringLiteral("FReklamaXEdit"), 4, reklama);
    FReklamaYEdit = Liczba(QStringLiteral("FReklamaYEdit"), 4, reklama);
    FReklamaWEdit = Liczba(QStringLiteral("FReklamaWEdit"), 4, reklama);
    FReklamaHEdit = Liczba(QStringLiteral("FReklamaHEdit"), 4, reklama);
    FPlikReklamyEdit = platform::namedLineEdit(QStringLiteral("FPlikReklamyEdit"), reklama);
    FPlikReklamyButton = new QPushButton(QStringLiteral("..."), reklama);
    FPlikReklamyButton->setObjectName(QStringLiteral("FPlikReklamyButton"));
    // Kept from becoming the default button, so Enter does not open the file chooser.
    FPlikReklamyButton->setAutoDefault(false);
    FPlikReklamyButton->setFixedWidth(28);
    gr->addWidget(new QLabel(QStringLiteral("wartości w mm"), reklama), 0, 0, 1, 2);
    const QList<QPair<QString, QLineEdit *>> mmReklamy{
        {QStringLiteral("Odległość od lewej krawędzi strony"), FReklamaXEdit},
        {QStringLiteral("Odległość od górnej krawędzi strony"), FReklamaYEdit},
        {QStringLiteral("Szerokość"), FReklamaWEdit},
        {QStringLiteral("Wysokość"), FReklamaHEdit},
    };
    for (int i = 0; i < mmReklamy.size(); ++i) {
        gr->addWidget(new QLabel(mmReklamy[i].first, reklama), i + 1, 0);
        gr->addWidget(mmReklamy[i].second, i + 1, 1, Qt::AlignLeft);
    }
    gr->addWidget(new QLabel(QStringLiteral("Plik graficzny z reklamą [jpeg, png, bmp, gif]"), reklama), 5, 0, 1, 2);
    auto *plik = new QHBoxLayout;
    plik->addWidget(FPlikReklamyEdit, 1);
    plik->addWidget(FPlikReklamyButton);
    gr->addLayout(plik, 6, 0, 1, 2);
    gr->setColumnStretch(0, 1);
    vn->addWidget(reklama);
    auto *etykieta = new QGroupBox(QStringLiteral("  Położenie etykiety adresowej  "), FStronaNadruk);
    auto *ge = new QGridLayout(etykieta);
    FAdresatXEdit = Liczba(QStringLiteral("FAdresatXEdit"), 4, etykieta);
    FAdresatYEdit = Liczba(QStringLiteral("FAdresatYEdit"), 4, etykieta);
    FAdresatWEdit = Liczba(QStringLiteral("FAdresatWEdit"), 4, etykieta);
    ge->addWidget(new QLabel(QStringLiteral("wartości w mm"), etykieta), 0, 0, 1, 2);
    const QList<QPair<QString, QLineEdit *>> mmEtykiety{
        {QStringLiteral("Odstęp od lewej krawędzi kartki"), FAdresatXEdit},
        {QStringLiteral("Odstęp od górnej krawędzi kartki"), FAdresatYEdit},
        {QStringLiteral("Szerokość ramki"), FAdresatWEdit},
    };
    for (int i = 0; i < mmEtykiety.size(); ++i) {
        ge->addWidget(new QLabel(mmEtykiety[i].first, etykieta), i + 1, 0);
        ge->addWidget(mmEtykiety[i].second, i + 1, 1, Qt::AlignLeft);
    }
    ge->setColumnStretch(0, 1);
    vn->addWidget(etykieta);
    vn->addStretch(1);
    // Every millimetre edit and the advert path repaint the preview. qOverload picks the update()
    // that takes no arguments.
    for (QLineEdit *e : {FReklamaXEdit, FReklamaYEdit, FReklamaWEdit, FReklamaHEdit, FAdresatXEdit, FAdresatYEdit,
                         FAdresatWEdit, FPlikReklamyEdit})
        connect(e, &QLineEdit::textChanged, FPodgladNadruku, qOverload<>(&QWidget::update));
    connect(FPlikReklamyButton, &QPushButton::clicked, this, &TFormUstawieniaProgramu::WybierzPlikReklamy);

    // Report.
    FStronaRaporty = new QWidget;
    auto *vr = new QVBoxLayout(FStronaRaporty);
    vr->addWidget(new QLabel(QStringLiteral("Nagłówek raportu"), FStronaRaporty));
    FNaglowekRaportuMemo = new QPlainTextEdit(FStronaRaporty);
    FNaglowekRaportuMemo->setObjectName(QStringLiteral("FNaglowekRaportuMemo"));
    // Tab moves the focus instead of typing a tab into the header.
    FNaglowekRaportuMemo->setTabChangesFocus(true);
    vr->addWidget(FNaglowekRaportuMemo, 1);

    FStrony->addTab(FStronaOgolne, QStringLiteral("Ogólne"));
    FStrony->addTab(FStronaPoczta, QStringLiteral("Poczta"));
    FStrony->addTab(FStronaNadruk, QStringLiteral("Nadruk [reklama, etykieta adresowa]"));
    FStrony->addTab(FStronaRaporty, QStringLiteral("Raporty"));
    // Reports is the tab shown first unless FormActivate picks another one from Strona.
    FStrony->setCurrentWidget(FStronaRaporty);

    FZapiszButton = platform::namedButton(QStringLiteral("FZapiszButton"), QStringLiteral("Zapisz"), this);
    FZamknijButton = platform::namedButton(QStringLiteral("FZamknijButton"), QStringLiteral("Zamknij"), this);
    QHBoxLayout *przyciski = platform::buttonRow({FZapiszButton, FZamknijButton});

    auto *v = new QVBoxLayout(this);
    v->addWidget(FStrony, 1);
    v->addLayout(przyciski);
    setFixedSize(600, 470);

    connect(FZapiszButton, &QPushButton::clicked, this, &TFormUstawieniaProgramu::Zapisz);
    connect(FZamknijButton, &QPushButton::clicked, this, &QDialog::reject);
}

bool *TFormUstawieniaProgramu::Lokalne()
{
    // A pointer set in UstawieniaLokalne takes the place of the global, and Zapisz writes through
    // whichever one this returns.
    return UstawieniaLokalne ? UstawieniaLokalne : &gUstawieniaLokalne;
}

_UkladPodgladu TFormUstawieniaProgramu::UkladPodgladuZPol() const
{
    return UkladPodgladu(WartoscMm(FAdresatXEdit), WartoscMm(FAdresatYEdit), WartoscMm(FAdresatWEdit),
                         WartoscMm(FReklamaXEdit), WartoscMm(FReklamaYEdit), WartoscMm(FReklamaWEdit),
                         WartoscMm(FReklamaHEdit));
}

void TFormUstawieniaProgramu::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TFormUstawieniaProgramu::FormActivate()
{
    // Strona 3 opens Poczta, 1 opens Ogólne and 5 opens Nadruk. Any other value keeps the current
    // tab, which is Raporty on the first show.
    switch (Strona) {
    case 3: FStrony->setCurrentWidget(FStronaPoczta); break;
    case 1: FStrony->setCurrentWidget(FStronaOgolne); break;
    case 5: FStrony->setCurrentWidget(FStronaNadruk); break;
    default: break;
    }
    // Every show reloads all widgets from the globals, so edits from a showing closed without
    // Zapisz are lost.
    FHasloDomyslneCheck->setChecked(gHasloDomyslne);
    FKatalogKopiiEdit->setText(gKatalogKopii);
    FLokalneCheck->setChecked(*Lokalne());
    FSprawdzWersjeCheck->setChecked(gNowaWersjaCheck);
    FZaznaczWlasciweCheck->setChecked(gZaznaczWlasciwe);
    FOplataEdit->setText(gKwotaOplaty);
    FTytulWplatyEdit->setText(gTytulWplatyDomyslny);
    FTytul1BarCheck->setChecked(gTytul1JakoBarCode);
    FTytul2BarCheck->setChecked(gTytul2JakoBarCode);
    FSkrocony3Check->setChecked(gWPSkrocony3Potwierdzenia);
    // gWP4Potwierdzenia wins over gWP4PolA4. When both are false the middle-of-page option is
    // chosen, which matches how Zapisz writes the two flags.
    if (gWP4Potwierdzenia)
        FDrukuj4Radio->setChecked(true);
    else if (gWP4PolA4)
        FDrukuj2PolA4Radio->setChecked(true);
    else
        FDrukuj2SrodekRadio->setChecked(true);

    FSerwerEdit->setText(gSMTPSerwer);
    FPortEdit->setText(QString::number(gSMTPPort));
    FUzytkownikEdit->setText(gSMTPUser);
    FHasloEdit->setText(gSMTPPass);
    FNadawcaEdit->setText(gSMTPOd);
    FEmailEdit->setText(gSMTPEmail);

    FReklamaXEdit->setText(QString::number(gReklamaX));
    FReklamaYEdit->setText(QString::number(gReklamaY));
    FReklamaWEdit->setText(QString::number(gReklamaW));
    FReklamaHEdit->setText(QString::number(gReklamaH));
    FPlikReklamyEdit->setText(gReklamaFile);
    FAdresatXEdit->setText(QString::number(gRamkaAX));
    FAdresatYEdit->setText(QString::number(gRamkaAY));
    FAdresatWEdit->setText(QString::number(gRamkaAW));

    QString naglowek = gRaportNaglowek;
    // The header is stored with CRLF line breaks but edited with LF. Zapisz converts it back.
    naglowek.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    FNaglowekRaportuMemo->setPlainText(naglowek);
}

void TFormUstawieniaProgramu::Zapisz()
{
    const int port = FPortEdit->text().toInt();
    // An empty port reads as 0 and is accepted. Only values like 70000 are refused, and the Poczta
    // tab is brought forward so the user sees the field.
    if (port > 65535) {
        platform::showMessage(QStringLiteral("Numer portu serwera SMTP musi być liczbą od 0 do 65535."),
                              platform::Icon::Warning);
        FStrony->setCurrentWidget(FStronaPoczta);
        FPortEdit->setFocus();
        return;
    }
    // Every new transfer takes this fee; the editor refuses one that is no
    // amount or does not fit the form's four fee boxes.
    const QString oplata = OstrzezenieOplaty(QStringLiteral("Domyślna kwota opłaty"), FOplataEdit->text());
    // Both checks come before any global is assigned, so a refused save leaves every setting as it
    // was.
    if (!oplata.isEmpty()) {
        platform::showMessage(oplata, platform::Icon::Warning);
        FStrony->setCurrentWidget(FStronaOgolne);
        FOplataEdit->setFocus();
        return;
    }
    gKatalogKopii = FKatalogKopiiEdit->text();
    gSMTPSerwer = FSerwerEdit->text();
    gSMTPPort = port;
    gSMTPUser = FUzytkownikEdit->text();
    gSMTPPass = FHasloEdit->text();
    gSMTPOd = FNadawcaEdit->text();
    gSMTPEmail = FEmailEdit->text();

    gRamkaAX = WartoscMm(FAdresatXEdit);
    gRamkaAY = WartoscMm(FAdresatYEdit);
    gRamkaAW = WartoscMm(FAdresatWEdit);
    gReklamaX = WartoscMm(FReklamaXEdit);
    gReklamaY = WartoscMm(FReklamaYEdit);
    gReklamaW = WartoscMm(FReklamaWEdit);
    gReklamaH = WartoscMm(FReklamaHEdit);
    // Runs after the typed values are stored. Each value the call reports as replaced is listed in
    // a warning, and the save goes on.
    const QList<_ZastapionePolozenie> zastapione =
        PolozNadrukNaArkuszu(gRamkaAX, gRamkaAY, gRamkaAW, gReklamaX, gReklamaY, gReklamaW, gReklamaH);
    if (!zastapione.isEmpty())
        platform::showMessage(UwagaONadruku(zastapione), platform::Icon::Warning);
    gReklamaFile = FPlikReklamyEdit->text();

    gTytul1JakoBarCode = FTytul1BarCheck->isChecked();
    gTytul2JakoBarCode = FTytul2BarCheck->isChecked();
    gWPSkrocony3Potwierdzenia = FSkrocony3Check->isChecked();

    // When the middle-of-page radio is checked both flags become false, which FormActivate reads
    // back as that radio.
    gWP4Potwierdzenia = FDrukuj4Radio->isChecked();
    gWP4PolA4 = FDrukuj2PolA4Radio->isChecked();

    gNowaWersjaCheck = FSprawdzWersjeCheck->isChecked();
    gZaznaczWlasciwe = FZaznaczWlasciweCheck->isChecked();
    // Converts LF back to CRLF, the form the header is stored in.
    gRaportNaglowek = FNaglowekRaportuMemo->toPlainText().replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    gKwotaOplaty = FOplataEdit->text();
    gTytulWplatyDomyslny = FTytulWplatyEdit->text();

    bool &lokalne = *Lokalne();
    // A failed switch only shows its message. The rest of the settings are still saved and the
    // dialog is accepted.
    if (FLokalneCheck->isChecked() != lokalne) {
        const QString blad = PrzelaczUstawieniaLokalne(FLokalneCheck->isChecked(), lokalne);
        if (!blad.isEmpty())
            platform::showMessage(blad, platform::Icon::Warning);
    }
    // Brings the checkbox back in line with the state actually in effect after a failed switch.
    FLokalneCheck->setChecked(lokalne);
    accept();
}

void TFormUstawieniaProgramu::WybierzPlikReklamy()
{
    platform::FileChoice w;
    w.kind = QStringLiteral("obraz");
    w.title = QStringLiteral("Plik graficzny z reklamą");
    w.filter = QStringLiteral("Obrazy (*.jpg *.jpeg *.png *.bmp *.gif)");
    platform::chooseFileInto(this, FPlikReklamyEdit, w);
}

TFormUstawieniaProgramu &FormUstawieniaProgramu()
{
    // One dialog for the whole program, made on the first call and never deleted.
    static TFormUstawieniaProgramu *okno = new TFormUstawieniaProgramu;
    return *okno;
}
