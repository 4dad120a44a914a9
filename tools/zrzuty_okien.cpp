// Pictures of every window of the program at its own size, over a temporary
// home folder and a data file holding Polish names, to look at by eye whether
// every caption reads whole. A developer's aid, run by hand under a display:
//   DISPLAY=:N QT_QPA_PLATFORM=xcb build/zrzuty_okien FOLDER [DATA_FILE_COPY]
// Each window is saved as FOLDER/<name>.png (the transfer editor once more as
// the whole screen shows it); the filled data file is copied to DATA_FILE_COPY
// when given. Nothing leaves this computer:
// the version check is switched off and nothing is opened outside. It also
// shows the messages of the newer checks (texts too long, settings replaced at
// start-up, refused backups and restores, a failed open), Qt's file and
// printer dialogs, the e-mail window while sending to a silent server on
// 127.0.0.1, and writes a short-form and a three-a-sheet PDF with the longest
// payer and title (render them with pdftoppm -r 96 -png).
#include "app/FormNawigator.h"
#include "app/Konfiguracja.h"
#include "app/PlikiDanych.h"
#include "app/PoleceniaRejestru.h"
#include "app/WidokRejestru.h"
#include "dialogs/Logowanie.h"
#include "dialogs/UstawieniaProgramu.h"
#include "dialogs/ZmianaHasla.h"
#include "dialogs/oprogramie.h"
#include "editors/AddExtraText.h"
#include "editors/BlankietEdycja.h"
#include "editors/EdycjaPlatnosci.h"
#include "editors/ZUSEdycja.h"
#include "mail/SendEmail.h"
#include "mail/SzablonyWiadomosci.h"
#include "platform/Appearance.h"
#include "platform/Messages.h"
#include "platform/Opener.h"
#include "prescriptions/FormPodsumowanieWydruku.h"
#include "prescriptions/LekarzEdycja.h"
#include "prescriptions/LekarzeLista.h"
#include "prescriptions/ReceptyDruk.h"
#include "prescriptions/SwiadczeniodawcaEdycja.h"
#include "printing/Blankiet.h"
#include "store/Pomoc.h"
#include "platform/Widgets.h"
#include "registers/ImportCSV.h"
#include "registers/NabywcaEdycja.h"
#include "registers/NabywcyLista.h"
#include "store/BazaDanych.h"
#include "store/Faktura.h"
#include "store/Ustawieniaform.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QAbstractButton>
#include <QComboBox>
#include <QCursor>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTabBar>
#include <QLineEdit>
#include <QScreen>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <arpa/inet.h>
#include <cstdio>
#include <functional>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

QString gFolder;

// Lets the window be mapped and painted before it is grabbed.
void Czekaj(QWidget *okno)
{
    QDeadlineTimer koniec(3000);
    while (!koniec.hasExpired() && !(okno->windowHandle() && okno->windowHandle()->isExposed()))
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    QDeadlineTimer chwila(300);
    while (!chwila.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Names the captions narrower or lower than their text asks (a cut letter or
// accent, or an elided caption), to look at closely in the picture.
void Ciasne(QWidget *okno)
{
    for (QWidget *w : okno->findChildren<QWidget *>()) {
        if (!w->isVisible() || w->window() != okno)
            continue;
        if (const auto *pasek = qobject_cast<QTabBar *>(w)) {
            for (int i = 0; i < pasek->count(); ++i) {
                const int trzeba = pasek->fontMetrics().horizontalAdvance(pasek->tabText(i)) + 8;
                if (pasek->isTabVisible(i) && pasek->tabRect(i).width() < trzeba)
                    std::printf("  tight: tab \"%s\" is %d wide, its caption %d\n", qPrintable(pasek->tabText(i)),
                                pasek->tabRect(i).width(), trzeba);
            }
            continue;
        }
        if (const auto *naglowek = qobject_cast<QHeaderView *>(w)) {
            const QAbstractItemModel *m = naglowek->model();
            for (int i = 0; m && i < naglowek->count(); ++i) {
                if (naglowek->isSectionHidden(i))
                    continue;
                QStyleOptionHeader opcje;
                opcje.initFrom(naglowek);
                opcje.text = m->headerData(i, naglowek->orientation()).toString();
                opcje.fontMetrics = naglowek->fontMetrics();
                const QString &tekst = opcje.text;
                const int trzeba =
                    naglowek->style()->sizeFromContents(QStyle::CT_HeaderSection, &opcje, QSize(), naglowek).width();
                if (naglowek->orientation() == Qt::Horizontal && naglowek->sectionSize(i) < trzeba)
                    std::printf("  tight: column \"%s\" is %d wide, its caption %d\n", qPrintable(tekst),
                                naglowek->sectionSize(i), trzeba);
            }
            continue;
        }
        if (const auto *lista = qobject_cast<QComboBox *>(w)) {
            if (!lista->isEditable() && lista->width() < lista->sizeHint().width())
                std::printf("  tight: combo %s \"%s\" is %d wide, asks %d\n", qPrintable(lista->objectName()),
                            qPrintable(lista->currentText()), lista->width(), lista->sizeHint().width());
            continue;
        }
        if (const auto *grupa = qobject_cast<QGroupBox *>(w)) {
            if (grupa->width() < grupa->fontMetrics().horizontalAdvance(grupa->title()) + 16)
                std::printf("  tight: group \"%s\"\n", qPrintable(grupa->title()));
            continue;
        }
        const auto *etykieta = qobject_cast<QLabel *>(w);
        const bool napis = (etykieta && !etykieta->wordWrap() && !etykieta->text().isEmpty()
                            && etykieta->pixmap().isNull())
                           || qobject_cast<QAbstractButton *>(w);
        if (!napis)
            continue;
        const QSize chce = w->sizeHint();
        if (w->width() < chce.width() || w->height() < chce.height())
            std::printf("  tight: %s %s \"%s\" is %dx%d, asks %dx%d\n", w->metaObject()->className(),
                        qPrintable(w->objectName()),
                        qPrintable(etykieta ? etykieta->text() : static_cast<QAbstractButton *>(w)->text()),
                        w->width(), w->height(), chce.width(), chce.height());
    }
}

void Zapisz(QWidget *okno, const QString &nazwa)
{
    Czekaj(okno);
    Ciasne(okno);
    const QString plik = gFolder + QLatin1Char('/') + nazwa + QStringLiteral(".png");
    const bool ok = okno->grab().save(plik);
    // The frame as the window manager drew it, and whether it lies in the
    // screen's work area (the screen less its panels).
    const QRect ramka = okno->frameGeometry();
    const QRect obszar = okno->screen()->availableGeometry();
    std::printf("%s %dx%d frame %d,%d %dx%d%s %s\n", qPrintable(plik), okno->width(), okno->height(), ramka.x(),
                ramka.y(), ramka.width(), ramka.height(), obszar.contains(ramka) ? "" : " OUTSIDE THE WORK AREA",
                ok ? "" : "(NOT SAVED)");
}

// A window shown on its own, without blocking; `potem` turns it to the page
// to be seen once it has filled itself on showing.
void Pokaz(QWidget *okno, const QString &nazwa, const std::function<void()> &potem = {})
{
    okno->show();
    okno->raise();
    if (potem)
        potem();
    Zapisz(okno, nazwa);
    okno->hide();
}

// Runs `polecenie`, which opens a modal window of class `klasa`; that window
// is saved (after `przed`, when given, set it up) and closed.
void Modalnie(const char *klasa, const QString &nazwa, const std::function<void()> &polecenie,
              const std::function<void(QWidget *)> &przed = {})
{
    auto *zegar = new QTimer;
    zegar->setInterval(20);
    QObject::connect(zegar, &QTimer::timeout, [zegar, klasa, nazwa, przed] {
        QWidget *w = QApplication::activeModalWidget();
        if (w && w->inherits(klasa)) {
            zegar->stop();
            zegar->deleteLater();
            if (przed) {
                Czekaj(w);
                przed(w);
            }
            Zapisz(w, nazwa);
            if (auto *d = qobject_cast<QDialog *>(w))
                d->reject();
            else
                w->close();
        }
    });
    zegar->start();
    polecenie();
}

void Sql(const QString &tekst)
{
    if (!DataModuleFak->WykonajSQL(tekst, false))
        std::fprintf(stderr, "SQL failed: %s\n", qPrintable(tekst));
}

// Polish words repeated to `dlugosc` characters, as a long name or title is typed.
QString Dlugi(const QString &poczatek, int dlugosc)
{
    return (poczatek + QStringLiteral(" Żółć Źdźbło Łąka Gęślarska Spółdzielnia Świętokrzyska"))
        .repeated(10)
        .left(dlugosc)
        .trimmed();
}

void WypelnijDane()
{
    const QString zamowienia[][5] = {
        {"Żółkiewska Łucja Sp. z o.o.", "ul. Świętego Ducha 12, 80-834 Gdańsk", "Faktura ŻÓŁ/01/2026", "1234,56", "1"},
        {"Świętego Józefa Parafia", "pl. Źródlany 3, 90-001 ŁÓDŹ", "Ofiara ŚWIĘTA", "250,00", "1"},
        {"Źdźisława Ćwiklińska", "ul. Ęłącka 7, 00-950 Warszawa", "Czynsz GRUDZIEŃ", "1800,00", "1"},
        {"URZĄD SKARBOWY ŁÓDŹ-BAŁUTY", "ul. Św. Teresy 105, 91-222 ŁÓDŹ", "VAT-7 ŁÓDŹ", "3456,78", "3"},
    };
    int dzien0 = 46089; // 9 March 2026
    for (const auto &z : zamowienia) {
        const int dzien = ++dzien0;
        Sql(QStringLiteral("insert into przelewy (typ_dok, wplata, data_wystawienia, odbiorca, odbiorca_cd, "
                           "odbiorca_konto, zlec, zlec_cd, zlec_konto, bnk_tytulem, kwota, wplata_kwota, oplata, "
                           "waluta, zus_nip, identyfikator_typ, identyfikator_numer, us_okres, zus_typ_wplaty, zus_numer, zus_deklaracja, "
                           "us_formularz, termin_platnosci_data) values (")
            + z[4] + QStringLiteral(", 2, %1, '").arg(dzien) + z[0] + QStringLiteral("', '") + z[1]
            + QStringLiteral("', '12345678901234567890123456', 'ŁÓDŹ Świętego Sp. j.', 'ul. Żółta 1, ŁÓDŹ', "
                             "'98765432109876543210987654', '")
            + z[2] + QStringLiteral("', ") + QString(z[3]).replace(QLatin1Char(','), QLatin1Char('.'))
            + QStringLiteral(", 0, 0, 'PLN', '1234563218', 'N', '1234563218', '2026', 'M', '03', '26M03', 'VAT7', ")
            + QString::number(dzien + 14) + QStringLiteral(")"));
    }
    Sql(QStringLiteral("insert into SL_KONTRAHENT (GRUPA, KONTRAHENTS, KONTRAHENT, ADRES1, ADRES2, UWAGI, TELEFON, "
                       "OSOBA_KONTAKT, EMAIL, WWW, RACHUNEK, NIP, ADRESAT, DOM_TYT1, DOM_TYT2, DOM_KWOTA) values "
                       "('ŁÓDŹ', 'ŻÓŁKIEWSKA', 'Żółkiewska Łucja Sp. z o.o.', '90-001 ŁÓDŹ', 'ul. Świętego Ducha 12', "
                       "'Źdźisława dzwoni w ŚRODY', '42 123 45 67', 'Źdźisława Ćwiklińska', 'biuro@zolkiewska.pl', "
                       "'www.zolkiewska.pl', '12345678901234567890123456', '1234563218', "
                       "'Żółkiewska Łucja\nul. Świętego Ducha 12\n90-001 ŁÓDŹ', 'Czynsz ŚWIĘTY', 'GRUDZIEŃ', 120)"));
    Sql(QStringLiteral("insert into SL_KONTRAHENT (GRUPA, KONTRAHENTS, KONTRAHENT, ADRES1, ADRES2) values "
                       "('ŚLĄSK', 'ŚWIĘTEGO', 'Świętego Józefa Parafia', '40-001 Katowice', 'ul. Źródlana 3')"));
    Sql(QStringLiteral("insert into LEKARZE (kodLekarza, nazwa1, nazwa2, numer_umowy) values "
                       "('85010112345', 'Źdźisława Żółkiewska', 'ŁÓDŹ, ul. Świętego Ducha 12', '1234567')"));
    Sql(QStringLiteral("update USTAWIENIA set Nazwa = 'ŁÓDŹ Świętego Żółkiewska Sp. j.', Adres1 = '90-001 ŁÓDŹ', "
                       "Adres2 = 'ul. Źdźisława 1'"));
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FOLDER [DATA_FILE_COPY]\n", argv[0]);
        return 2;
    }
    // A home of its own, so the user's settings and data stay untouched.
    QTemporaryDir dom;
    qputenv("HOME", dom.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (dom.path() + QStringLiteral("/.config")).toUtf8());
    qputenv("XDG_DATA_HOME", (dom.path() + QStringLiteral("/.local/share")).toUtf8());
    qunsetenv("XDG_DOCUMENTS_DIR");
    const QString katalogUstawien = dom.path() + QStringLiteral("/.config/ravmont/kestrino/");
    QDir().mkpath(katalogUstawien);
    {
        QFile ini(katalogUstawien + QStringLiteral("kestrino.ini"));
        if (ini.open(QIODevice::WriteOnly))
            ini.write("[Ustawienia]\nNowaWersjaCheck=0\n[Aktualizacja]\nSprawdz=99999\n");
    }

    platform::preparePolishSystemDates();
    QApplication aplikacja(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kestrino"));
    gFolder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(gFolder);
    platform::applyProgramLook();
    platform::setOpenHandler([](const QString &co) {
        std::printf("not opened: %s\n", qPrintable(co));
        return true;
    });

    auto *dane = new TDataModuleFak(&aplikacja);
    auto *glowne = new TFormPanelGlowny;
    auto *daneFirmy = new TFormUstawienia(glowne);
    glowne->StartProgramu();
    if (!dane->Baza.isOpen()) {
        std::fprintf(stderr, "no data file (is tempdb beside the program?)\n");
        return 1;
    }
    WypelnijDane();
    glowne->OtworzBazeDanych(); // the company's data read again
    glowne->FRejestr->OdswiezListe();
    glowne->show();
    Zapisz(glowne, QStringLiteral("01_glowne"));
    auto *suwak = glowne->FRejestr->FSiatka->horizontalScrollBar();
    suwak->setValue(suwak->maximum());
    Zapisz(glowne, QStringLiteral("01b_glowne_kolumny_z_prawej"));
    suwak->setValue(0);
    for (QWidget *strona : {glowne->FStronaPlik, glowne->FStronaPomoc}) {
        glowne->FWstazka->setCurrentWidget(strona);
        Zapisz(glowne, QStringLiteral("01c_glowne_") + strona->objectName());
    }
    glowne->FWstazka->setCurrentWidget(glowne->FStronaBazaDanych);
    glowne->FRejestr->FSiatka->selectRow(0);

    // The transfer editor: a new order, then the first stored one.
    TFormDaneDoPrzelewu &przelew = FormDaneDoPrzelewu();
    przelew.UstawDane(NowyPrzelew(false));
    Pokaz(&przelew, QStringLiteral("02_przelew_nowy"));
    Pokaz(&przelew, QStringLiteral("02b_przelew_grupa"),
          [&przelew] { przelew.FStronyZleceniodawcy->setCurrentWidget(przelew.FStronaGrupy); });
    przelew.UstawDane(NowyPrzelew(true));
    Pokaz(&przelew, QStringLiteral("02c_wplata_gotowkowa"));
    {
        // The longest amount in words, on the label's second line; then the
        // whole screen, to see the window where it opens (on a display the
        // size of a laptop's, the bottom row must stay above a panel).
        przelew.UstawDane(NowyPrzelew(false));
        przelew.show();
        przelew.raise();
        przelew.FKwotaEdit->setValue(-1777777777.77);
        Zapisz(&przelew, QStringLiteral("02d_przelew_kwota_w_dwoch_wierszach"));
        const QString ekran = gFolder + QStringLiteral("/02e_przelew_na_ekranie.png");
        const bool ok = przelew.screen()->grabWindow(0).save(ekran);
        std::printf("%s %dx%d at %d,%d %s\n", qPrintable(ekran), przelew.screen()->size().width(),
                    przelew.screen()->size().height(), przelew.x(), przelew.y(), ok ? "" : "(NOT SAVED)");
        przelew.hide();
    }
    przelew.UstawDane(*dane->PobierzPrzelew(1));
    przelew.NowyDokument = false;
    Pokaz(&przelew, QStringLiteral("03_przelew_edycja"));
    przelew.ListaDoZapisu = false;

    TFormDaneDoPrzelewuZUS &podatkowy = FormDaneDoPrzelewuZUS();
    podatkowy.UstawDane(*dane->PobierzPrzelew(4));
    Pokaz(&podatkowy, QStringLiteral("04_podatkowy"));
    {
        // An office name longer than the data file holds, refused by its caption.
        podatkowy.show(); // showing fills the window from the order
        Czekaj(&podatkowy);
        const QString urzad = podatkowy.FUrzadEdit->text();
        podatkowy.FUrzadEdit->setText(Dlugi(QStringLiteral("URZĄD SKARBOWY"), 204));
        Modalnie("QMessageBox", QStringLiteral("04b_podatkowy_za_dlugi"),
                 [&podatkowy] { podatkowy.GenerujDruk(1, QString()); });
        podatkowy.hide();
        podatkowy.FUrzadEdit->setText(urzad);
    }

    Pokaz(&FormEdycjaPlatnosci(), QStringLiteral("05_rozliczenie"));
    {
        // An order whose recipient, address and title are as long as the data
        // file holds: the settlement window ends each at its frame's edge.
        Sql(QStringLiteral("insert into przelewy (typ_dok, wplata, data_wystawienia, odbiorca, odbiorca_cd, "
                           "odbiorca_konto, zlec, zlec_cd, bnk_tytulem, bnk_tytulem_cd, kwota, oplata, waluta) "
                           "values (1, 2, 46100, '")
            + Dlugi(QStringLiteral("Odbiorca"), 200) + QStringLiteral("', '") + Dlugi(QStringLiteral("ul."), 200)
            + QStringLiteral("', '12345678901234567890123456', '") + Dlugi(QStringLiteral("Zleceniodawca"), 200)
            + QStringLiteral("', 'ul. Żółta 1, ŁÓDŹ', '") + Dlugi(QStringLiteral("Tytułem"), 200) + QStringLiteral("', '")
            + Dlugi(QStringLiteral("cd."), 200) + QStringLiteral("', 12345678.9, 12345.67, 'PLN')"));
        glowne->FRejestr->OdswiezListe();
        glowne->FRejestr->FSiatka->selectRow(0);
        Pokaz(&FormEdycjaPlatnosci(), QStringLiteral("05b_rozliczenie_dlugie_teksty"));
        glowne->FRejestr->FSiatka->selectRow(1);
    }

    TFormUstawieniaProgramu &ustawienia = FormUstawieniaProgramu();
    for (int strona = 0; strona < 4; ++strona) {
        Pokaz(&ustawienia, QStringLiteral("06_ustawienia_%1").arg(strona),
              [&ustawienia, strona] { ustawienia.FStrony->setCurrentIndex(strona); });
    }
    {
        // A hand-edited settings file with the boxes off the sheet and a grid
        // layout of columns 1 pixel wide: the start-up's one word on the values
        // replaced, then the settings window with the defaults taken.
        const QString plik = dom.path() + QStringLiteral("/kestrino-zle.ini");
        QFile f(plik);
        if (f.open(QIODevice::WriteOnly))
            f.write("[Ustawienia]\ngRamkaAX=-50\ngRamkaAY=350\ngReklamaX=-30\ngReklamaY=400\ngReklamaW=-5\n"
                    "[GRID_Przelewy]\nSETTINGS_18=18#1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1#"
                    "0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17#1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1\n");
        f.close();
        Modalnie("QMessageBox", QStringLiteral("06b_ustawienia_zastapione_przy_starcie"), [plik] {
            QList<_ZastapioneUstawienie> zastapione;
            ::WczytajKonfiguracje(plik, &zastapione);
            platform::showMessage(UwagaOZastapionychUstawieniach(plik, zastapione), platform::Icon::Warning);
        });
        ustawienia.show();
        Czekaj(&ustawienia);
        ustawienia.FStrony->setCurrentIndex(2);
        Zapisz(&ustawienia, QStringLiteral("06c_ustawienia_nadruk_poprawiony"));
        ustawienia.hide();
        ::WczytajKonfiguracje(gPlikUstawien);
    }

    daneFirmy->WczytajDaneFirmy();
    Pokaz(daneFirmy, QStringLiteral("07_dane_firmy"));
    {
        // Company data stored longer than the limits: one message names them all.
        daneFirmy->show();
        Czekaj(daneFirmy);
        const auto zapisane = kvUstawienia;
        kvUstawienia.Nazwa = Dlugi(QStringLiteral("ŁÓDŹ"), 111);
        kvUstawienia.Adres1 = Dlugi(QStringLiteral("90-001"), 52);
        kvUstawienia.Adres2 = Dlugi(QStringLiteral("ul."), 78);
        kvUstawienia.NK1 = Dlugi(QStringLiteral("Bank"), 110);
        kvUstawienia.NR1 = QStringLiteral("PL27 1140 2004 0000 3002 0135 5387 0000 0000 01");
        daneFirmy->WczytajDaneFirmy();
        Modalnie("QMessageBox", QStringLiteral("07b_dane_firmy_za_dlugie"), [daneFirmy] { daneFirmy->Zapisz(); });
        daneFirmy->hide();
        kvUstawienia = zapisane;
        daneFirmy->WczytajDaneFirmy();
    }

    TFormBazaNabywcow *nabywcy = FormBazaNabywcow();
    nabywcy->UstawTrybWyboru(false);
    Pokaz(nabywcy, QStringLiteral("08_kontrahenci"));
    Pokaz(nabywcy, QStringLiteral("08b_kontrahenci_kolumny_z_prawej"), [nabywcy] {
        QScrollBar *s = nabywcy->FSiatka->horizontalScrollBar();
        s->setValue(s->maximum());
    });
    nabywcy->UstawTrybWyboru(true); // as the editors pick a contractor
    Pokaz(nabywcy, QStringLiteral("08c_kontrahenci_wybor"));
    nabywcy->UstawTrybWyboru(false);
    dane->Nabywcy.first();
    TFormNbywcaDodaj *nabywca = FormNbywcaDodaj();
    nabywca->PrzygotujFormularz(false);
    Pokaz(nabywca, QStringLiteral("09_kontrahent"));
    Pokaz(nabywca, QStringLiteral("09b_kontrahent_dodatkowe"), [nabywca] { nabywca->FZakladki->setCurrentIndex(1); });
    nabywca->FZakladki->setCurrentIndex(0);

    TFormImportCSV *import = FormImportCSV();
    import->PrzygotujImport(&dane->Nabywcy, QStringLiteral("Kartoteka osób / firm"));
    {
        // A file whose header names Polish columns; what the loading says is printed, not shown.
        const QString csv = dom.path() + QStringLiteral("/kontrahenci ŁÓDŹ.csv");
        QFile f(csv);
        if (f.open(QIODevice::WriteOnly))
            f.write(QStringLiteral("KONTRAHENT,NIP,Ulica ŚWIĘTEGO,ŻÓŁKIEWSKA Źdźisława\n"
                                   "Żółkiewska,1234563218,Świętego 1,x\n").toUtf8());
        f.close();
        const platform::Answerer poprzedni = platform::setAnswerer([](const platform::Message &m) {
            std::printf("message: %s\n", qPrintable(m.text));
            return platform::Button::Ok;
        });
        Pokaz(import, QStringLiteral("10_import"), [import, csv] {
            import->FPlikEdit->setText(csv);
            import->WczytajNaglowek();
            import->Automapowanie();
        });
        platform::setAnswerer(poprzedni);
    }

    TFormSendEmail &poczta = FormSendEmail();
    poczta.PrzygotujWiadomosc(QStringLiteral("biuro@zolkiewska.pl"), QStringLiteral("Faktura ŻÓŁ/01 – ŁÓDŹ Świętego"),
                              dom.path() + QStringLiteral("/Źdźisława ŁÓDŹ faktura.pdf"));
    Pokaz(&poczta, QStringLiteral("11_poczta"));
    {
        // While a message is being sent: a server on this computer that takes
        // the connection and never greets, so the sending stays under way. The
        // window must go on painting, under the busy cursor (which a picture
        // does not show: it is printed).
        const int gniazdo = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in adres{};
        adres.sin_family = AF_INET;
        adres.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t dlugosc = sizeof adres;
        if (gniazdo >= 0 && ::bind(gniazdo, reinterpret_cast<sockaddr *>(&adres), sizeof adres) == 0
            && ::listen(gniazdo, 4) == 0
            && ::getsockname(gniazdo, reinterpret_cast<sockaddr *>(&adres), &dlugosc) == 0) {
            gSMTPSerwer = QStringLiteral("127.0.0.1");
            gSMTPPort = ntohs(adres.sin_port);
            gSMTPEmail = QStringLiteral("biuro@kestrino.pl");
            QFile zalacznik(poczta.FZalacznikEdit->text());
            if (zalacznik.open(QIODevice::WriteOnly))
                zalacznik.write("%PDF-1.4\n");
            zalacznik.close();
            poczta.show();
            Czekaj(&poczta);
            poczta.Wyslij();
            Czekaj(&poczta);
            poczta.FTematEdit->setText(poczta.FTematEdit->text() + QStringLiteral(" (wpisane w czasie wysyłania)"));
            Zapisz(&poczta, QStringLiteral("11b_poczta_w_czasie_wysylania"));
            std::printf("while sending: cursor %s\n",
                        QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor
                            ? "busy"
                            : "NOT busy");
            poczta.close(); // gives the sending up
            Czekaj(&poczta);
            std::printf("after closing: cursor %s\n", QApplication::overrideCursor() ? "STILL SET" : "normal");
        }
        if (gniazdo >= 0)
            ::close(gniazdo);
    }

    Pokaz(&FormSzablony(), QStringLiteral("12_szablony"));
    FormBazaLekarzy().UstawTrybWyboru(); // as the prescriptions window opens it
    Pokaz(&FormBazaLekarzy(), QStringLiteral("14_lekarze"));
    TFormLekarzDodaj &lekarz = FormLekarzDodaj();
    lekarz.PrzygotujFormularz(true);
    lekarz.FNazwa1Edit->setText(QStringLiteral("Źdźisława Żółkiewska"));
    lekarz.FNazwa2Edit->setText(QStringLiteral("ŁÓDŹ, ul. Świętego Ducha 12"));
    Pokaz(&lekarz, QStringLiteral("15_lekarz"));
    TFormSwiadczeniodawcaDodaj &swiadczeniodawca = FormSwiadczeniodawcaDodaj();
    swiadczeniodawca.WczytajDaneSwiadczeniodawcy();
    swiadczeniodawca.FNazwa1Edit->setText(QStringLiteral("ŻÓŁKIEWSKA Przychodnia Świętego Łukasza"));
    swiadczeniodawca.FNazwa2Edit->setText(QStringLiteral("ul. Źródlana 3, 90-001 ŁÓDŹ"));
    Pokaz(&swiadczeniodawca, QStringLiteral("16_swiadczeniodawca"));
    swiadczeniodawca.Zapisz(); // the prescriptions window heads its page with it
    Pokaz(&FormDrukRecept(), QStringLiteral("13_recepty"));
    TFormPodsumowanieW &podsumowanie = FormPodsumowanieW();
    podsumowanie.UstawPodsumowanie(QStringLiteral("ŻÓŁKIEWSKA"), QStringLiteral("Źdźisława Łucja"),
                                   QStringLiteral("85010112345"), 2, 100);
    podsumowanie.DodajPozycjeBloczka(0, 0, true);
    podsumowanie.DodajPozycjeBloczka(1, 50, false);
    podsumowanie.DodajPozycjeBloczka(2, 50, false);
    Pokaz(&podsumowanie, QStringLiteral("17_podsumowanie"));

    Pokaz(&Formoprogramie(), QStringLiteral("18_oprogramie"));
    Pokaz(&FormLogin(), QStringLiteral("19_logowanie"));
    Pokaz(&FormZmianaHasla(), QStringLiteral("20_zmiana_hasla"));
    FormAddText().MemoText->setPlainText(QStringLiteral("ŻÓŁKIEWSKA – opis do faktury, ŁÓDŹ, ul. Świętego Ducha"));
    Pokaz(&FormAddText(), QStringLiteral("21_opis"));

    // The preview of the first order, as the register's "Podgląd" opens it.
    Modalnie("TfrmPreview", QStringLiteral("22_podglad"), [glowne] { glowne->FPolecenia->PodgladWydruku(); });

    // Message boxes through the real path.
    Modalnie("QMessageBox", QStringLiteral("23_komunikat"), [] {
        platform::showMessage(QStringLiteral("Brak pliku z danymi: [") + QDir::homePath()
                              + QStringLiteral("/Dokumenty/ŻÓŁKIEWSKA Źdźisława/ŁÓDŹ Świętego/kopie zapasowe/"
                                               "druki_dane_ŚWIĘTEGO_2026.kes]"));
    });
    Modalnie("QMessageBox", QStringLiteral("24_pytanie"), [] {
        platform::askYesNo(QStringLiteral("Czy usunąć zlecenie dla „Żółkiewska Łucja Sp. z o.o.” (ŁÓDŹ, Świętego)?"));
    });
    Modalnie("QMessageBox", QStringLiteral("25_blad"), [] {
        platform::showMessage(QStringLiteral("Źdźisława: ŁÓDŹ – Świętego. Nie można zapisać pliku."),
                              platform::Icon::Error);
    });
    Modalnie("QMessageBox", QStringLiteral("26_pytanie_anuluj"), [] {
        platform::askYesNoCancel(QStringLiteral("Zapisać zmiany w ŻÓŁKIEWSKA przed zamknięciem?"));
    });

    // Qt's own dialogs: a file dialog over files of several sizes (Polish
    // sizes), and the printer dialog with its options shown.
    {
        const QString katalog = dom.path() + QStringLiteral("/pliki ŁÓDŹ");
        QDir().mkpath(katalog);
        for (const int rozmiar : {1, 3, 22, 397, 14336, 3 * 1024 * 1024}) {
            QFile f(katalog + QStringLiteral("/plik_%1.csv").arg(rozmiar));
            if (f.open(QIODevice::WriteOnly))
                f.write(QByteArray(rozmiar, 'x'));
        }
        auto *pole = new QLineEdit(glowne);
        platform::FileChoice wybor;
        wybor.mode = platform::FileChoice::OpenExisting;
        wybor.kind = QStringLiteral("csv");
        wybor.title = QStringLiteral("Wybierz plik CSV");
        wybor.folder = katalog;
        wybor.filter = QStringLiteral("Plik CSV (*.csv);;Wszystkie pliki (*)");
        Modalnie("QFileDialog", QStringLiteral("27_okno_pliku"), [glowne, pole, wybor] {
            platform::chooseFileInto(glowne, pole, wybor);
        }, [](QWidget *) { QApplication::processEvents(); });
        delete pole;
        Modalnie("QPrintDialog", QStringLiteral("28_drukarka_opcje"), [glowne] { UstawieniaDrukarki(glowne); },
                 [](QWidget *okno) {
                     // "Opcje >>" unfolds the options; their second page holds
                     // the pages and two-sided printing.
                     for (QAbstractButton *b : okno->findChildren<QAbstractButton *>())
                         if (b->text().remove(QLatin1Char('&')).startsWith(QStringLiteral("Opcje")))
                             b->click();
                     for (QTabWidget *strony : okno->findChildren<QTabWidget *>())
                         strony->setCurrentIndex(strony->count() - 1);
                     Czekaj(okno);
                 });
    }

    // What the data-file commands say when they refuse: a backup chosen over
    // the open data file itself, and a restore from a damaged backup.
    {
        const QString uszkodzona = dom.path() + QStringLiteral("/uszkodzona ŁÓDŹ.bkes");
        QFile::copy(gPlikDanych, uszkodzona);
        QFile f(uszkodzona);
        if (f.open(QIODevice::ReadWrite) && f.size() > 4096) {
            f.seek(f.size() - 2000);
            f.write(QByteArray(50, '\x5a'));
        }
        f.close();
        QString wybrany;
        const WyborPliku poprzedni = UstawWyborPliku([&wybrany](const TWyborPliku &) { return wybrany; });
        wybrany = gPlikDanych;
        Modalnie("QMessageBox", QStringLiteral("29_kopia_na_plik_danych"), [glowne] { glowne->FPlikiDanych->KopiaDanych(); });
        wybrany = uszkodzona;
        Modalnie("QMessageBox", QStringLiteral("30_odtworz_uszkodzona"), [glowne] { glowne->FPlikiDanych->OdtworzDane(); });
        UstawWyborPliku(poprzedni);
    }

    // A failed open (a data file made read-only): the message, then the window
    // with no file named in its caption.
    {
        const QString dobry = gPlikDanych;
        const QString tylkoDoOdczytu = dom.path() + QStringLiteral("/tylko do odczytu.kes");
        QFile::copy(gPlikDanych, tylkoDoOdczytu);
        QFile::setPermissions(tylkoDoOdczytu, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
        gPlikDanych = tylkoDoOdczytu;
        Modalnie("QMessageBox", QStringLiteral("31_otwarcie_nieudane"), [glowne] { glowne->OtworzBazeDanych(); });
        Zapisz(glowne, QStringLiteral("31b_glowne_po_nieudanym_otwarciu"));
        std::printf("window title after a failed open: %s\n", qPrintable(glowne->windowTitle()));
        gPlikDanych = dobry;
        glowne->OtworzBazeDanych();
        std::printf("window title after opening again: %s\n", qPrintable(glowne->windowTitle()));
    }

    // The short form and three copies a sheet, with a 200-character payer and
    // title and a fee the four boxes cannot hold, through the PDF export
    // (render with pdftoppm -r 96 to look at them).
    for (const bool trzy : {false, true}) {
        const bool byloTrzy = gWPSkrocony3Potwierdzenia;
        gWPSkrocony3Potwierdzenia = trzy;
        _PrzelewDane d = *dane->PobierzPrzelew(1);
        d.skrocony = 1;
        d.zlec = Dlugi(QStringLiteral("Zleceniodawca"), 200);
        d.zlec_cd = Dlugi(QStringLiteral("ul."), 200);
        d.bnk_tytulem = Dlugi(QStringLiteral("Tytułem"), 200);
        d.bnk_tytulem_cd = Dlugi(QStringLiteral("cd."), 200);
        d.oplata = QStringLiteral("12345,67");
        TFormPrzelew druk;
        druk.DodajPrzelew(d, true);
        const QString pdf = gFolder + (trzy ? QStringLiteral("/40_trzy_na_kartce.pdf") : QStringLiteral("/40_krotki.pdf"));
        std::printf("%s %s\n", qPrintable(pdf), druk.EksportPDF(pdf, true, true) ? "" : "(NOT WRITTEN)");
        gWPSkrocony3Potwierdzenia = byloTrzy;
    }

    glowne->hide();
    // A copy of the filled data file, to start the program itself over it.
    if (argc > 2) {
        dane->Baza.close();
        QFile::remove(QString::fromLocal8Bit(argv[2]));
        if (!QFile::copy(gPlikDanych, QString::fromLocal8Bit(argv[2])))
            std::fprintf(stderr, "could not copy the data file\n");
    }
    return 0;
}
