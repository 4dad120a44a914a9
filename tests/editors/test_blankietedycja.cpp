// The transfer editor driven as a user drives it, offscreen, over a real data
// file: typing an order, storing it and finding it in the register, editing
// and copying it, a monthly series, a group of contractors, the preview, the
// PDF, print-only mode, and the checks that stop bad values.
#include "editors/BlankietEdycja.h"
#include "editors/AddExtraText.h"
#include "editors/GenerowanieDrukow.h"

#include "app/FormNawigator.h"
#include "platform/Clock.h"
#include "platform/Fonts.h"
#include "platform/Messages.h"
#include "platform/Opener.h"
#include "platform/Printer.h"
#include "platform/Text.h"
#include "printing/Blankiet.h"
#include "printing/PreviewFrm.h"
#include "registers/NabywcyLista.h"
#include "store/Faktura.h"
#include "tests/platform/DbTestUtil.h"
#include "tests/printing/FormTestUtil.h"
#include "tests/support/BazaTestowa.h"
#include "tests/support/Klawiatura.h"
#include "tests/support/Komunikaty.h"
#include "tests/support/Narzedzia.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTimer>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

class EdytorPrzelewu : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(baza.gotowa());
        ASSERT_TRUE(platform::loadFonts());
        platform::setNow(QDateTime(QDate(2025, 1, 20), QTime(10, 0)));
        okno = std::make_unique<TFormDaneDoPrzelewu>();
        ed = okno.get();
        zapisane = {gWP4Potwierdzenia, gWP4PolA4, gWPSkrocony3Potwierdzenia, gTytul1JakoBarCode, gTytul2JakoBarCode};
        gWP4Potwierdzenia = gWPSkrocony3Potwierdzenia = gTytul1JakoBarCode = gTytul2JakoBarCode = false;
        gWP4PolA4 = true;
        gKwotaOplaty = QStringLiteral("1,50");
        gTytulWplatyDomyslny = QString();
        gKatalogDokumentow = baza.katalog.path() + QLatin1Char('/');
        kvUstawienia.Nazwa = QStringLiteral("Biuro Rachunkowe Wrzos");
        kvUstawienia.Adres1 = QStringLiteral("90-001 Łódź");
        kvUstawienia.Adres2 = QStringLiteral("ul. Piotrkowska 10");
        kvUstawienia.NR1 = QStringLiteral("98 7654 3210 9876 5432 1098 7654");
        kvUstawienia.DomyslnaRola = 10;
        komunikaty.odpowiedz = [this](const platform::Message &m) {
            if (m.text.startsWith(QStringLiteral("Utworzono listę")))
                return odpowiedzi.isEmpty() ? platform::Button::Yes : odpowiedzi.takeFirst();
            return platform::Button::Ok;
        };
        poprzedniOtwieracz = platform::setOpenHandler([this](const QString &plik) {
            otwarte << plik;
            return true;
        });
        QPrinter &drukarka = platform::SharedPrinter();
        drukarka.setOutputFormat(QPrinter::PdfFormat);
        drukarka.setOutputFileName(baza.katalog.filePath(QStringLiteral("wydruk.pdf")));
        FormPrzelew().ListaPrzelewow.clear();
    }
    void TearDown() override
    {
        okno.reset();
        platform::setOpenHandler(poprzedniOtwieracz);
        platform::setNow(std::nullopt);
        gWP4Potwierdzenia = zapisane[0];
        gWP4PolA4 = zapisane[1];
        gWPSkrocony3Potwierdzenia = zapisane[2];
        gTytul1JakoBarCode = zapisane[3];
        gTytul2JakoBarCode = zapisane[4];
    }

    void Otworz(const _PrzelewDane &d)
    {
        ed->UstawDane(d);
        ed->show();
        QApplication::setActiveWindow(ed);
        ASSERT_TRUE(QTest::qWaitForWindowActive(ed));
    }
    // Clicks a button whose action shows the preview; returns the preview's page label.
    QString KliknijIZamknijPodglad(QPushButton *przycisk)
    {
        QString etykieta = QStringLiteral("(brak podglądu)");
        QTimer::singleShot(0, [&] {
            if (OknoPodgladu().isVisible()) {
                etykieta = OknoPodgladu().FStronaLabel->text();
                OknoPodgladu().reject();
            }
        });
        QTest::mouseClick(przycisk, Qt::LeftButton);
        QTest::qWait(1);
        return etykieta;
    }
    void WpiszZamowienie()
    {
        testy::Wpisz(ed->FNazwaOdbiorcyEdit, QStringLiteral("Żółta Łąka Sp. z o.o."));
        testy::Wpisz(ed->FNazwaOdbiorcyCdEdit, QStringLiteral("ul. Źródlana 5, 00-950 Gdańsk"));
        testy::Wpisz(ed->FKontoOdbiorcyEdit, QStringLiteral("12 3456 7890 1234 5678 9012 3456"));
        testy::Wpisz(ed->FSkrotOdbiorcyEdit, QStringLiteral("Łąka"));
        testy::Wpisz(ed->FKwotaEdit, QStringLiteral("1234,56"));
        testy::Wpisz(ed->FTytul1Edit, QStringLiteral("Faktura FV 7/2025 gęś"));
        testy::Wpisz(ed->FTytul2Edit, QStringLiteral("za usługi"));
    }
    QString Pole(int idp, const char *kolumna)
    {
        platform::Dataset &q = baza.modul->Zapytanie;
        if (!baza.modul->WykonajSQL(QStringLiteral("select * from przelewy where idp=%1").arg(idp), true) || q.isEmpty())
            return QStringLiteral("(brak)");
        return q[QString::fromLatin1(kolumna)].asString();
    }
    QDate Data(int idp, const char *kolumna)
    {
        platform::Dataset &q = baza.modul->Zapytanie;
        if (!baza.modul->WykonajSQL(QStringLiteral("select * from przelewy where idp=%1").arg(idp), true) || q.isEmpty())
            return {};
        return platform::dateFromDayNumber(q[QString::fromLatin1(kolumna)].asDateTime());
    }
    qint64 Liczba() { return baza.liczba(QStringLiteral("select count(*) from przelewy")); }

    testy::BazaTestowa baza;
    std::unique_ptr<TFormDaneDoPrzelewu> okno;   // made when the clock is set: it takes today's date
    TFormDaneDoPrzelewu *ed = nullptr;
    testy::Komunikaty komunikaty;
    QStringList otwarte;
    QList<platform::Button> odpowiedzi;
    platform::OpenHandler poprzedniOtwieracz;
    QList<bool> zapisane;
};

TEST_F(EdytorPrzelewu, TypedOrderIsStoredAndFoundInTheRegister)
{
    Otworz(NowyPrzelew(false));
    EXPECT_EQ(ed->windowTitle(), QStringLiteral("Generowanie nowych druków"));
    EXPECT_TRUE(ed->FStronyZleceniodawcy->isTabVisible(1));
    EXPECT_TRUE(ed->FWieleDrukowGroup->isVisible());
    EXPECT_FALSE(ed->FTerminPlatnosciEdit->isVisible());
    EXPECT_EQ(ed->FZleceniodawcaMemo->toPlainText(),
              QStringLiteral("Biuro Rachunkowe Wrzos\n90-001 Łódź ul. Piotrkowska 10"));
    EXPECT_EQ(ed->FOplataEdit->text(), QStringLiteral("1,50"));

    WpiszZamowienie();
    EXPECT_DOUBLE_EQ(ed->FKwotaEdit->value(), 1234.56);
    EXPECT_EQ(ed->FKwotaSlownieLabel->text(),
              QStringLiteral("Słownie: jeden tysiąc dwieście trzydzieści cztery  zł 56/100"));
    // Cash payment: the payer's account cannot be typed; short format: the address flag and description can.
    EXPECT_TRUE(ed->FKontoZleceniodawcyEdit->isEnabled());
    QTest::mouseClick(ed->FWplataGotowkowaCheck, Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_FALSE(ed->FKontoZleceniodawcyEdit->isEnabled());
    QTest::mouseClick(ed->FWplataGotowkowaCheck, Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_FALSE(ed->FPokazAdresWysylkiCheck->isEnabled());
    EXPECT_FALSE(ed->FOpisButton->isEnabled());

    QTest::mouseClick(ed->FZapiszButton, Qt::LeftButton);
    EXPECT_FALSE(ed->isVisible());
    EXPECT_EQ(komunikaty, QStringList(QStringLiteral(
                              "Utworzono listę przelewów / wpłat gotówkowych  [1]. Czy chcesz je zapisać?")));
    ASSERT_EQ(Liczba(), 1);

    // The register shows it as typed.
    platform::Dataset &rejestr = baza.modul->Przelewy;
    rejestr.close();
    rejestr.setSql(QStringLiteral("select * from przelewy order by data_wystawienia desc"));
    rejestr.open();
    ASSERT_EQ(rejestr.recordCount(), 1);
    const struct {
        const char *kolumna;
        QString tekst;
    } kolumny[] = {
        {"typ_dok", QStringLiteral("Przelew/Wpłata")},
        {"wplata", QString()},
        {"data_wystawienia", QStringLiteral("20-01-2025")},
        {"obiorca_skrot", QStringLiteral("Łąka")},
        {"odbiorca", QStringLiteral("Żółta Łąka Sp. z o.o.")},
        {"odbiorca_cd", QStringLiteral("ul. Źródlana 5, 00-950 Gdańsk")},
        {"odbiorca_konto", QStringLiteral("12 3456 7890 1234 5678 9012 3456")},
        {"zlec", QStringLiteral("Biuro Rachunkowe Wrzos 90-001 Łódź ul. Piotrkowska 10")},
        {"zlec_konto", QStringLiteral("98 7654 3210 9876 5432 1098 7654")},
        {"kwota", QStringLiteral("1 234,56")},
        {"waluta", QStringLiteral("PLN")},
        {"oplata", QStringLiteral("1,50")},
        {"termin_platnosci_data", QStringLiteral("20-01-2025")},
        {"bnk_tytulem", QStringLiteral("Faktura FV 7/2025 gęś")},
        {"bnk_tytulem_cd", QStringLiteral("za usługi")},
        {"DoZaplaty", QStringLiteral("1 234,56")},
    };
    for (const auto &k : kolumny)
        EXPECT_EQ(rejestr[QString::fromLatin1(k.kolumna)].displayText(), k.tekst) << k.kolumna;
}

// The amount in words takes a second line for a large amount: the window keeps
// its size and every other row its place (the payer's memo never reaches the
// short name or the address), and both lines are shown whole.
TEST_F(EdytorPrzelewu, AmountInWordsOnTwoLinesMovesNoOtherRow)
{
    Otworz(NowyPrzelew(false));
    QLabel *slownie = ed->FKwotaSlownieLabel;
    const int wiersz = slownie->fontMetrics().lineSpacing();
    // The height of the label's text wrapped at the label's width.
    auto wysokoscTekstu = [slownie] {
        return slownie->fontMetrics()
            .boundingRect(QRect(0, 0, slownie->contentsRect().width(), 10000), Qt::TextWordWrap, slownie->text())
            .height();
    };
    auto polozenia = [&] {
        QApplication::processEvents();
        QStringList p;
        for (QWidget *w : ed->findChildren<QWidget *>())
            if (w != slownie && w->isVisible()) {
                const QRect r(w->mapTo(ed, QPoint(0, 0)), w->size());
                p << QStringLiteral("%1 %2: y %3 h %4 x %5 w %6")
                         .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName())
                         .arg(r.y()).arg(r.height()).arg(r.x()).arg(r.width());
            }
        return p;
    };
    ed->FKwotaEdit->setValue(12.5);
    const QStringList jednaLinia = polozenia();
    ASSERT_LT(wysokoscTekstu(), 2 * wiersz) << "not one line";
    const QSize okno = ed->size();
    // The longest words the register's amounts give: a minus, the milliards,
    // and sevens and eights (the longest words of each place).
    for (const double kwota : {777777777.77, -1777777777.77, -1878878878.88, 12.5}) {
        ed->FKwotaEdit->setValue(kwota);
        SCOPED_TRACE(slownie->text().toStdString());
        const QStringList teraz = polozenia();
        if (kwota != 12.5)
            ASSERT_GE(wysokoscTekstu(), 2 * wiersz) << "not two lines";
        EXPECT_EQ(ed->size(), okno);
        ASSERT_EQ(teraz.size(), jednaLinia.size());
        for (int i = 0; i < teraz.size(); ++i)
            EXPECT_EQ(teraz[i].toStdString(), jednaLinia[i].toStdString());
        EXPECT_GE(slownie->contentsRect().height(), wysokoscTekstu());
        // The payer's memo runs into neither the short name's edit beside it nor the address below.
        const auto wOknie = [this](QWidget *w) { return QRect(w->mapTo(ed, QPoint(0, 0)), w->size()); };
        EXPECT_FALSE(wOknie(ed->FZleceniodawcaMemo).intersects(wOknie(ed->FSkrotZleceniodawcyEdit)));
        EXPECT_LT(wOknie(ed->FZleceniodawcaMemo).bottom(), wOknie(ed->FAdresWysylkiMemo).top());
    }
}

TEST_F(EdytorPrzelewu, EditStoresAtOnceAndCopyMakesANewOrder)
{
    Otworz(NowyPrzelew(false));
    WpiszZamowienie();
    QTest::mouseClick(ed->FZapiszButton, Qt::LeftButton);
    ASSERT_EQ(Liczba(), 1);
    const int idp = int(baza.liczba(QStringLiteral("select max(idp) from przelewy")));

    // Edit: one order on its own due date, stored by every build, no question.
    auto zapisany = baza.modul->PobierzPrzelew(idp);
    ASSERT_TRUE(zapisany);
    Otworz(*zapisany);
    EXPECT_EQ(ed->windowTitle(), QStringLiteral("Edycja druku"));
    EXPECT_FALSE(ed->FStronyZleceniodawcy->isTabVisible(1));
    EXPECT_FALSE(ed->FWieleDrukowGroup->isVisible());
    EXPECT_TRUE(ed->FTerminPlatnosciEdit->isVisible());
    EXPECT_EQ(ed->FTerminPlatnosciEdit->date(), QDate(2025, 1, 20));
    EXPECT_EQ(ed->FTytul1Edit->text(), QStringLiteral("Faktura FV 7/2025 gęś"));
    EXPECT_EQ(ed->FKwotaSlownieLabel->text(), QStringLiteral("Słownie: jeden tysiąc dwieście trzydzieści cztery  zł 56/100"));
    ed->FLiczbaDrukowEdit->setText(QStringLiteral("5"));
    ed->FTerminPlatnosciEdit->setDate(QDate(2025, 2, 14));
    testy::Wpisz(ed->FTytul1Edit, QStringLiteral("Faktura {NR}/{ILOSC} do {TERMIN}"));
    EXPECT_EQ(KliknijIZamknijPodglad(ed->FPodgladButton), QStringLiteral("1 z 1"));
    EXPECT_EQ(Liczba(), 1);
    EXPECT_EQ(Pole(idp, "bnk_tytulem"), QStringLiteral("Faktura 1/1 do 14-02-2025"));
    EXPECT_EQ(Data(idp, "termin_platnosci_data"), QDate(2025, 2, 14));
    QTest::mouseClick(ed->FZamknijButton, Qt::LeftButton);
    EXPECT_FALSE(ed->isVisible());
    EXPECT_EQ(komunikaty.size(), 1);

    // An order stored without a due date keeps none when it is edited.
    ASSERT_TRUE(baza.sql(QStringLiteral("update przelewy set termin_platnosci_data=0 where idp=%1").arg(idp)));
    Otworz(*baza.modul->PobierzPrzelew(idp));
    EXPECT_EQ(ed->FTerminPlatnosciEdit->date(), QDate(1899, 12, 30));
    QTest::mouseClick(ed->FZapiszButton, Qt::LeftButton);
    EXPECT_FALSE(ed->isVisible());
    EXPECT_EQ(baza.liczba(QStringLiteral("select count(*) from przelewy where termin_platnosci_data=0")), 1);

    // Copy: the same order as a new document dated today.
    platform::setNow(QDateTime(QDate(2025, 3, 3), QTime(8, 0)));
    auto kopia = baza.modul->PobierzPrzelew(idp);
    kopia->idp = -1;
    kopia->data_wystawienia = platform::dayNumber(platform::today());
    Otworz(*kopia);
    EXPECT_EQ(ed->windowTitle(), QStringLiteral("Generowanie nowych druków"));
    // The series settings keep their last state between openings.
    EXPECT_EQ(ed->FLiczbaDrukowEdit->text(), QStringLiteral("5"));
    testy::Wpisz(ed->FLiczbaDrukowEdit, QStringLiteral("1"));
    QTest::mouseClick(ed->FZapiszButton, Qt::LeftButton);
    EXPECT_EQ(Liczba(), 2);
    const int nowy = int(baza.liczba(QStringLiteral("select max(idp) from przelewy")));
    EXPECT_NE(nowy, idp);
    EXPECT_EQ(Pole(nowy, "odbiorca"), QStringLiteral("Żółta Łąka Sp. z o.o."));
    EXPECT_EQ(Data(nowy, "data_wystawienia"), QDate(2025, 3, 3));
}

TEST_F(EdytorPrzelewu, TwelveMonthlyOrdersPreviewedAndStoredOnClosing)
{
    Otworz(NowyPrzelew(true));
    WpiszZamowienie();
    testy::Wpisz(ed->FLiczbaDrukowEdit, QStringLiteral("12"));
    ed->FPierwszyTerminEdit->setDate(QDate(2025, 1, 31));
    QTest::mouseClick(ed->FSzablonButton, Qt::LeftButton);
    EXPECT_EQ(ed->FTytul2Edit->text(), QStringLiteral("Płatność nr {NR} z {ILOSC}. Termin wpłaty: {TERMIN}"));
    EXPECT_EQ(KliknijIZamknijPodglad(ed->FPodgladButton), QStringLiteral("1 z 12"));
    EXPECT_EQ(FormPrzelew().ListaPrzelewow.size(), 12u);
    EXPECT_EQ(Liczba(), 0);
    // Standard layout on half a sheet: the printer is turned for the preview.
    EXPECT_EQ(platform::SharedPrinter().pageLayout().orientation(), QPageLayout::Landscape);

    // Cancel keeps the window and the list; Yes stores all twelve.
    odpowiedzi = {platform::Button::Cancel, platform::Button::Yes};
    QTest::mouseClick(ed->FZamknijButton, Qt::LeftButton);
    EXPECT_TRUE(ed->isVisible());
    EXPECT_EQ(Liczba(), 0);
    QTest::mouseClick(ed->FZamknijButton, Qt::LeftButton);
    EXPECT_FALSE(ed->isVisible());
    EXPECT_EQ(komunikaty.count(QStringLiteral("Utworzono listę przelewów / wpłat gotówkowych  [12]. Czy chcesz je zapisać?")), 2);
    ASSERT_EQ(Liczba(), 12);
    platform::Dataset &q = baza.modul->Zapytanie;
    ASSERT_TRUE(baza.modul->WykonajSQL(QStringLiteral("select * from przelewy order by idp"), true));
    const int dni[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int i = 0;
    for (q.first(); !q.eof(); q.next(), ++i) {
        const QDate termin(2025, i + 1, dni[i]);
        EXPECT_EQ(platform::dateFromDayNumber(q[QStringLiteral("termin_platnosci_data")].asDateTime()), termin);
        EXPECT_EQ(q[QStringLiteral("bnk_tytulem_cd")].asString(),
                  QStringLiteral("Płatność nr %1 z 12. Termin wpłaty: %2").arg(i + 1).arg(platform::formatDate(termin)));
        EXPECT_EQ(q[QStringLiteral("wplata")].asInteger(), 1);
    }
}

TEST_F(EdytorPrzelewu, GroupOfThreeContractorsAsPdf)
{
    for (const char *w : {"'serwis', 'Nowak', 'Anna Nowak', '00-950 Gdańsk', 'ul. Źródlana 5', '11112222333344445555666677', ''",
                          "'serwis,internet', 'Zięba', 'Piotr Zięba', '30-001 Kraków', 'ul. Lipowa 2', '', 'Skrytka 7'",
                          "'internet', 'Adamski', 'Ewa Adamska', '60-001 Poznań', 'ul. Polna 3', '', ''",
                          "'inne', 'Obcy', 'Jan Obcy', '', '', '', ''"})
        ASSERT_TRUE(baza.sql(QStringLiteral("insert into SL_KONTRAHENT (GRUPA, KONTRAHENTS, KONTRAHENT, ADRES1, ADRES2, "
                                            "RACHUNEK, ADRESAT) values (")
                             + QString::fromUtf8(w) + QLatin1Char(')')));
    Otworz(NowyPrzelew(false));
    WpiszZamowienie();
    ed->FStronyZleceniodawcy->setCurrentWidget(ed->FStronaGrupy);
    // The group list fills when it drops down.
    ed->FGrupaCombo->showPopup();
    EXPECT_EQ(ed->FGrupaCombo->count(), 4);
    ed->FGrupaCombo->hidePopup();
    testy::Wpisz(ed->FGrupaCombo, QStringLiteral("serwis;internet"));
    QTest::mouseClick(ed->FPdfButton, Qt::LeftButton);
    const QString pdf = gKatalogDokumentow + QStringLiteral("druk.pdf");
    EXPECT_EQ(otwarte, QStringList(pdf));
    ASSERT_EQ(testy::liczbaStronPdf(pdf), 3);
    // In the order of their names.
    const QString imiona[] = {QStringLiteral("Anna Nowak"), QStringLiteral("Ewa Adamska"), QStringLiteral("Piotr Zięba")};
    for (int s = 1; s <= 3; ++s) {
        const QString tekst = testy::pdftotext(pdf, s, s);
        EXPECT_TRUE(tekst.contains(imiona[s - 1])) << s << tekst.toStdString();
        EXPECT_TRUE(tekst.contains(QStringLiteral("Żółta Łąka Sp. z o.o."))) << s;
        EXPECT_TRUE(tekst.contains(QStringLiteral("Faktura FV 7/2025 gęś"))) << s;
    }
    QTest::mouseClick(ed->FZamknijButton, Qt::LeftButton);
    EXPECT_EQ(komunikaty.last(), QStringLiteral("Utworzono listę przelewów / wpłat gotówkowych  [3]. Czy chcesz je zapisać?"));
    ASSERT_EQ(Liczba(), 3);
    EXPECT_EQ(baza.liczba(QStringLiteral("select count(*) from przelewy where zleceniodawca_skrot='Nowak' and "
                                         "zlec_konto='11112222333344445555666677' and odbiorca like 'Żółta%'")),
              1);
    EXPECT_EQ(baza.liczba(QStringLiteral("select count(*) from przelewy where adresat='Skrytka 7'")), 1);
}

TEST_F(EdytorPrzelewu, EmptyGroupPrintsNothingAndKeepsTheJob)
{
    Otworz(NowyPrzelew(false));
    WpiszZamowienie();
    testy::Wpisz(ed->FLiczbaDrukowEdit, QStringLiteral("2"));
    EXPECT_EQ(KliknijIZamknijPodglad(ed->FPodgladButton), QStringLiteral("1 z 2"));
    ed->FStronyZleceniodawcy->setCurrentWidget(ed->FStronaGrupy);
    testy::Wpisz(ed->FGrupaCombo, QStringLiteral(";"));
    EXPECT_EQ(KliknijIZamknijPodglad(ed->FPodgladButton), QStringLiteral("(brak podglądu)"));
    EXPECT_EQ(komunikaty.last(),
              QStringLiteral("W wybranych grupach nie ma żadnej osoby ani firmy. Nie utworzono żadnego druku."));
    EXPECT_EQ(FormPrzelew().ListaPrzelewow.size(), 2u);
    odpowiedzi = {platform::Button::No};
    QTest::mouseClick(ed->FZamknijButton, Qt::LeftButton);
    EXPECT_EQ(Liczba(), 0);
}

TEST_F(EdytorPrzelewu, BadValuesAreReportedBeforeAnythingIsPrintedOrStored)
{
    const struct {
        const char *opis;
        std::function<void(TFormDaneDoPrzelewu &)> zmiana;
        const char *poczatek;
    } przypadki[] = {
        {"konto z literami", [](TFormDaneDoPrzelewu &e) { testy::Wpisz(e.FKontoOdbiorcyEdit, QStringLiteral("PL12 3456")); },
         "Numer rachunku odbiorcy [PL12 3456] jest błędny"},
        {"konto zleceniodawcy", [](TFormDaneDoPrzelewu &e) { testy::Wpisz(e.FKontoZleceniodawcyEdit, QStringLiteral("123")); },
         "Numer rachunku zleceniodawcy [123] jest błędny"},
        {"kwota", [](TFormDaneDoPrzelewu &e) { testy::Wpisz(e.FKwotaEdit, QStringLiteral("1000000000")); },
         "Kwota 1 000 000 000,00 nie zmieści się na druku"},
        {"opłata", [](TFormDaneDoPrzelewu &e) { testy::Wpisz(e.FOplataEdit, QStringLiteral("2 zł")); },
         "Opłata [2 zł] nie jest kwotą"},
        {"seria poza kalendarz",
         [](TFormDaneDoPrzelewu &e) {
             e.FPierwszyTerminEdit->setDate(QDate(9999, 6, 1));
             testy::Wpisz(e.FLiczbaDrukowEdit, QStringLiteral("8"));
         },
         "Termin płatności ostatniego druku serii"},
    };
    for (const auto &p : przypadki) {
        Otworz(NowyPrzelew(false));
        WpiszZamowienie();
        p.zmiana(*ed);
        komunikaty.clear();
        EXPECT_EQ(KliknijIZamknijPodglad(ed->FPodgladButton), QStringLiteral("(brak podglądu)")) << p.opis;
        ASSERT_EQ(komunikaty.size(), 1) << p.opis;
        EXPECT_TRUE(komunikaty[0].startsWith(QString::fromUtf8(p.poczatek))) << p.opis << komunikaty[0].toStdString();
        QTest::mouseClick(ed->FZapiszButton, Qt::LeftButton);
        EXPECT_TRUE(ed->isVisible()) << p.opis;
        QTest::mouseClick(ed->FZamknijButton, Qt::LeftButton);
        EXPECT_FALSE(ed->isVisible()) << p.opis;
        EXPECT_EQ(Liczba(), 0) << p.opis;
    }
}

TEST_F(EdytorPrzelewu, FailedStoreKeepsTheWindowAndStoresNothing)
{
    Otworz(NowyPrzelew(false));
    WpiszZamowienie();
    testy::Wpisz(ed->FLiczbaDrukowEdit, QStringLiteral("3"));
    testy::Wpisz(ed->FTytul1Edit, QStringLiteral("Rata {NR}"));
    KliknijIZamknijPodglad(ed->FPodgladButton);
    // The database refuses the third order.
    char *blad = nullptr;
    ASSERT_EQ(sqlite3_exec(baza.modul->Baza.handle(),
                           "create temp trigger odmowa before insert on przelewy when new.bnk_tytulem = 'Rata 3' "
                           "begin select raise(abort, 'odmowa zapisu'); end",
                           nullptr, nullptr, &blad),
              SQLITE_OK);
    QTest::mouseClick(ed->FZamknijButton, Qt::LeftButton);
    EXPECT_TRUE(ed->isVisible());
    EXPECT_TRUE(komunikaty.last().startsWith(QStringLiteral("Nie udało się zapisać druków; żaden z nich nie został zapisany.")))
        << komunikaty.last().toStdString();
    EXPECT_EQ(Liczba(), 0);
    ASSERT_EQ(sqlite3_exec(baza.modul->Baza.handle(), "drop trigger odmowa", nullptr, nullptr, &blad), SQLITE_OK);
    QTest::mouseClick(ed->FZamknijButton, Qt::LeftButton);
    EXPECT_FALSE(ed->isVisible());
    EXPECT_EQ(Liczba(), 3);
}

// Another copy of the program (a second connection to the same data file)
// changes or deletes the order while this window edits it. A column both
// changed is refused with the typed values kept in the open window; a column
// only the other copy changed survives this window's save.
TEST_F(EdytorPrzelewu, EditOfAnOrderChangedOrDeletedInAnotherCopy)
{
    Otworz(NowyPrzelew(false));
    WpiszZamowienie();
    QTest::mouseClick(ed->FZapiszButton, Qt::LeftButton);
    ASSERT_EQ(Liczba(), 1);
    const int idp = int(baza.liczba(QStringLiteral("select max(idp) from przelewy")));
    const QString odmowa = QStringLiteral("Nie udało się zapisać druku.\n") + platform::conflictMessage();
    const QString brak = QStringLiteral("Tego druku nie ma już w bazie danych; nie został zapisany.");
    const struct {
        const char *opis;
        const char *sqlKopiiB;
        bool zmienKwote;       // this window changes the amount (else the title)
        const char *komunikat; // nullptr: stored
        const char *kwotaPotem;
        const char *tytulPotem;
    } przypadki[] = {
        {"amount changed in both", "update przelewy set kwota = 99 where idp = %1", true, "odmowa", "99", "Faktura FV 7/2025 gęś"},
        {"amount changed there, title here", "update przelewy set kwota = 98 where idp = %1", false, nullptr, "98",
         "Nowy tytuł"},
        {"deleted there", "delete from przelewy where idp = %1", true, "brak", "(brak)", "(brak)"},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.opis);
        auto wczytany = baza.modul->PobierzPrzelew(idp);
        ASSERT_TRUE(wczytany);
        Otworz(*wczytany);
        platform::Connection kopiaB;
        kopiaB.open(baza.sciezka, DomyslneHasloBazy());
        kopiaB.exec(QString::fromUtf8(p.sqlKopiiB).arg(idp));
        komunikaty.clear();
        if (p.zmienKwote)
            testy::Wpisz(ed->FKwotaEdit, QStringLiteral("555,00"));
        else
            testy::Wpisz(ed->FTytul1Edit, QStringLiteral("Nowy tytuł"));
        QTest::mouseClick(ed->FZapiszButton, Qt::LeftButton);
        if (p.komunikat) {
            EXPECT_EQ(komunikaty, QStringList(QString::fromLatin1(p.komunikat) == QLatin1String("odmowa") ? odmowa : brak));
            EXPECT_TRUE(ed->isVisible());
            EXPECT_EQ(ed->FKwotaEdit->text(), QStringLiteral("555,00"));
            ed->hide();
        } else {
            EXPECT_EQ(komunikaty, QStringList());
            EXPECT_FALSE(ed->isVisible());
        }
        EXPECT_EQ(Pole(idp, "kwota"), QString::fromUtf8(p.kwotaPotem));
        EXPECT_EQ(Pole(idp, "bnk_tytulem"), QString::fromUtf8(p.tytulPotem));
    }
}

TEST_F(EdytorPrzelewu, PrintOnlyPrintsTheStoredOrderWithoutItsShippingAddress)
{
    _PrzelewDane d = NowyPrzelew(false);
    d.odbiorca = QStringLiteral("Zakład Energetyczny Świt");
    d.UstawKontoOdbiorcy(QStringLiteral("12345678901234567890123456"));
    d.kwota = 77.7;
    d.skrocony = 1;
    d.adresat = QStringLiteral("Adres na kopercie");
    ASSERT_EQ(baza.modul->ZapiszPrzelew(&d), 1);
    auto zapisany = baza.modul->PobierzPrzelew(d.idp);
    zapisany->PokazAdresWysylki = true;

    ed->UstawDane(*zapisany);
    ed->TylkoWydruk = true;
    ed->DrukujOdRazu = true;
    ASSERT_TRUE(ed->GenerujDruki(1, QString(), true));
    ASSERT_EQ(FormPrzelew().ListaPrzelewow.size(), 1u);
    EXPECT_TRUE(FormPrzelew().ListaPrzelewow[0].adresat.isEmpty());
    EXPECT_FALSE(FormPrzelew().ListaPrzelewow[0].PokazAdresWysylki);
    EXPECT_EQ(platform::SharedPrinter().pageLayout().orientation(), QPageLayout::Portrait);
    const QString wydruk = baza.katalog.filePath(QStringLiteral("wydruk.pdf"));
    ASSERT_EQ(testy::liczbaStronPdf(wydruk), 1);
    const QString tekst = testy::pdftotext(wydruk);
    EXPECT_TRUE(tekst.contains(QStringLiteral("Zakład Energetyczny Świt")));
    EXPECT_FALSE(tekst.contains(QStringLiteral("Adres na kopercie")));
    EXPECT_TRUE(komunikaty.isEmpty());
    EXPECT_FALSE(ed->ListaDoZapisu);
    EXPECT_EQ(Liczba(), 1);
    EXPECT_EQ(Pole(d.idp, "adresat"), QStringLiteral("Adres na kopercie"));
}

TEST_F(EdytorPrzelewu, DescriptionButtonAndContractorChoice)
{
    Otworz(NowyPrzelew(false));
    QTest::mouseClick(ed->FSkroconyCheck, Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_TRUE(ed->FOpisButton->isEnabled());
    QTimer::singleShot(0, [] {
        FormAddText().MemoText->setPlainText(QStringLiteral("Opis zamiast tytułów"));
        QTest::mouseClick(FormAddText().FZapiszButton, Qt::LeftButton);
    });
    QTest::mouseClick(ed->FOpisButton, Qt::LeftButton);
    EXPECT_EQ(ed->FOpisButton->text(), QStringLiteral("Opis (...)"));
    EXPECT_EQ(ed->Dane.bnk_tytulem_opis, QStringLiteral("Opis zamiast tytułów"));

    ASSERT_TRUE(baza.sql(QStringLiteral("insert into SL_KONTRAHENT (KONTRAHENTS, KONTRAHENT, ADRES1, ADRES2, RACHUNEK, "
                                        "ADRESAT) values ('Nowak', 'Anna Nowak', '00-950 Gdańsk', 'ul. Źródlana 5', "
                                        "'11112222333344445555666677', '')")));
    // The register opens as a picker; "Wybierz" takes the current contractor, closing it takes nothing.
    auto wybierz = [](bool wybor) {
        auto *t = new QTimer;
        t->setInterval(5);
        QObject::connect(t, &QTimer::timeout, [t, wybor] {
            auto *rejestr = qobject_cast<TFormBazaNabywcow *>(QApplication::activeModalWidget());
            if (!rejestr)
                return;
            t->stop();
            t->deleteLater();
            if (wybor)
                QTest::mouseClick(rejestr->FWybierzPrzycisk, Qt::LeftButton);
            else
                rejestr->reject();
        });
        t->start();
    };
    wybierz(false);
    QTest::mouseClick(ed->FWybierzZleceniodawceButton, Qt::LeftButton);
    EXPECT_TRUE(ed->FZleceniodawcaMemo->toPlainText().startsWith(QStringLiteral("Biuro Rachunkowe Wrzos")));
    EXPECT_TRUE(ed->FAdresWysylkiMemo->toPlainText().isEmpty());
    wybierz(true);
    QTest::mouseClick(ed->FWybierzZleceniodawceButton, Qt::LeftButton);
    EXPECT_EQ(ed->FZleceniodawcaMemo->toPlainText(), QStringLiteral("Anna Nowak\nul. Źródlana 5\n00-950 Gdańsk"));
    EXPECT_EQ(ed->FAdresWysylkiMemo->toPlainText(), ed->FZleceniodawcaMemo->toPlainText());
    EXPECT_EQ(ed->FKontoZleceniodawcyEdit->text(), QStringLiteral("11112222333344445555666677"));
    EXPECT_EQ(ed->FSkrotZleceniodawcyEdit->text(), QStringLiteral("Nowak"));
    wybierz(true);
    QTest::mouseClick(ed->FWybierzOdbiorceButton, Qt::LeftButton);
    EXPECT_EQ(ed->FNazwaOdbiorcyEdit->text(), QStringLiteral("Anna Nowak"));
    EXPECT_EQ(ed->FNazwaOdbiorcyCdEdit->text(), QStringLiteral("ul. Źródlana 5 00-950 Gdańsk"));
    EXPECT_EQ(ed->FSkrotOdbiorcyEdit->text(), QStringLiteral("Nowak"));
    EXPECT_EQ(ed->FKontoOdbiorcyEdit->text(), QStringLiteral("11112222333344445555666677"));
    QTest::mouseClick(ed->FZamknijButton, Qt::LeftButton);
}

// Tab walks the payer's page as it reads: the short name, its "Wybierz z
// listy" beside it, then the shipping address below.
TEST_F(EdytorPrzelewu, TabFollowsThePayersPageInReadingOrder)
{
    Otworz(NowyPrzelew(false));
    QTest::mouseClick(ed->FSkrotZleceniodawcyEdit, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_EQ(QApplication::focusWidget(), ed->FSkrotZleceniodawcyEdit);
    QStringList kolejne;
    for (int i = 0; i < 3; ++i) {
        testy::Klawisz(ed, Qt::Key_Tab);
        kolejne << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(kolejne, QStringList({QStringLiteral("FWybierzZleceniodawceButton"), QStringLiteral("FAdresWysylkiMemo"),
                                    QStringLiteral("FKwotaEdit")}));
    QTest::mouseClick(ed->FZamknijButton, Qt::LeftButton);
}

// Tab walks the payment box row by row: the amount row with its due date at
// its end (an edited order's; a new one takes its dates from the series box),
// the check boxes, then each title line followed by its "Barcode".
TEST_F(EdytorPrzelewu, TabFollowsThePaymentRows)
{
    for (const bool edytowany : {false, true}) {
        SCOPED_TRACE(edytowany ? "edited order" : "new order");
        _PrzelewDane d = NowyPrzelew(false);
        d.skrocony = 1; // the short form's boxes in the row below are enabled too
        if (edytowany)
            d.idp = 7;
        Otworz(d);
        QTest::mouseClick(ed->FKwotaEdit, Qt::LeftButton, {}, QPoint(5, 5));
        ASSERT_EQ(QApplication::focusWidget(), ed->FKwotaEdit);
        // The control that holds the focus (a line edit inside a combo box counts as the box).
        auto nazwa = [] {
            QWidget *w = QApplication::focusWidget();
            while (w && w->objectName().isEmpty())
                w = w->parentWidget();
            return w ? w->objectName() : QString();
        };
        // Tab walks a date's day, month and year before it leaves the date.
        QStringList kolejne{nazwa()};
        for (int i = 0; i < 20 && kolejne.last() != QStringLiteral("FBarcode2Check"); ++i) {
            testy::Klawisz(ed, Qt::Key_Tab);
            if (nazwa() != kolejne.last())
                kolejne << nazwa();
        }
        QStringList oczekiwane{QStringLiteral("FKwotaEdit"), QStringLiteral("FWalutaCombo"), QStringLiteral("FOplataEdit")};
        if (edytowany)
            oczekiwane << QStringLiteral("FTerminPlatnosciEdit");
        oczekiwane << QStringLiteral("FWplataGotowkowaCheck") << QStringLiteral("FPokazDateCheck")
                   << QStringLiteral("FSkroconyCheck") << QStringLiteral("FPokazAdresWysylkiCheck")
                   << QStringLiteral("FOpisButton") << QStringLiteral("FTytul1Edit") << QStringLiteral("FBarcode1Check")
                   << QStringLiteral("FTytul2Edit") << QStringLiteral("FBarcode2Check");
        EXPECT_EQ(kolejne, oczekiwane);
        QTest::mouseClick(ed->FZamknijButton, Qt::LeftButton);
    }
}

// A memo that holds the focus shows it as a line edit does: its frame takes
// the focused line edit's colour, and gives it back when the focus leaves.
TEST_F(EdytorPrzelewu, MemosShowTheFocus)
{
    Otworz(NowyPrzelew(false));
    // The colour of a control's frame: the middle of its left edge.
    auto ramka = [](QWidget *w) { return w->grab().toImage().pixelColor(0, w->height() / 2); };
    ed->FSkrotZleceniodawcyEdit->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(ed->FSkrotZleceniodawcyEdit->hasFocus());
    const QColor liniaZFokusem = ramka(ed->FSkrotZleceniodawcyEdit);
    for (QPlainTextEdit *memo : {ed->FZleceniodawcaMemo, ed->FAdresWysylkiMemo}) {
        SCOPED_TRACE(memo->objectName().toStdString());
        ed->FSkrotZleceniodawcyEdit->setFocus(Qt::TabFocusReason);
        ASSERT_FALSE(memo->hasFocus());
        const QColor bez = ramka(memo);
        const QColor liniaBezFokusu = ramka(ed->FKontoZleceniodawcyEdit);
        memo->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(memo->hasFocus());
        const QColor z = ramka(memo);
        EXPECT_NE(z, bez) << "the frame does not change with the focus";
        EXPECT_EQ(z, liniaZFokusem) << z.name().toStdString() << " against " << liniaZFokusem.name().toStdString();
        EXPECT_EQ(bez, liniaBezFokusu) << bez.name().toStdString() << " against " << liniaBezFokusu.name().toStdString();
    }
    QTest::mouseClick(ed->FZamknijButton, Qt::LeftButton);
}

// "Utwórz podobny" copies the due date with the rest: the copy is stored on
// the copied order's due date, not on the first date of the last series.
TEST_F(EdytorPrzelewu, CopyKeepsItsDueDate)
{
    Otworz(NowyPrzelew(false));
    ed->FPierwszyTerminEdit->setDate(QDate(2025, 1, 31));
    QTest::mouseClick(ed->FZamknijButton, Qt::LeftButton);
    _PrzelewDane kopia = NowyPrzelew(false);
    kopia.odbiorca = QStringLiteral("Wspólnota Mieszkaniowa Łąkowa 3");
    kopia.bnk_tytulem = QStringLiteral("Zaliczka");
    kopia.termin_platnosci_data = platform::dayNumber(QDate(2025, 4, 30));
    Otworz(kopia);
    EXPECT_EQ(ed->FPierwszyTerminEdit->date(), QDate(2025, 4, 30));
    QTest::mouseClick(ed->FZapiszButton, Qt::LeftButton);
    ASSERT_EQ(Liczba(), 1);
    const int idp = int(baza.liczba(QStringLiteral("select max(idp) from przelewy")));
    EXPECT_EQ(Data(idp, "termin_platnosci_data"), QDate(2025, 4, 30));
    // A new order starts on today.
    Otworz(NowyPrzelew(false));
    EXPECT_EQ(ed->FPierwszyTerminEdit->date(), QDate(2025, 1, 20));
    QTest::mouseClick(ed->FZamknijButton, Qt::LeftButton);
}

// A name too long for its row: before anything is stored, previewed or
// written, the editor names the field and how much of it prints. "Tak" goes
// back to the field with nothing stored or shown; "Nie" goes on.
struct ZaDlugiPrzypadek {
    const char *nazwa;
    int przycisk;     // 0 "Zapisz", 1 "Podgląd", 2 "Zapisz jako PDF"
    platform::Button odpowiedz;   // "Tak" and closing the box go back, "Nie" goes on
};
void PrintTo(const ZaDlugiPrzypadek &p, std::ostream *os) { *os << p.nazwa; }

class EdytorPrzelewuZaDlugi : public EdytorPrzelewu, public ::testing::WithParamInterface<ZaDlugiPrzypadek> {};

TEST_P(EdytorPrzelewuZaDlugi, UwagaPrzedZapisemIDrukiem)
{
    const ZaDlugiPrzypadek p = GetParam();
    const bool wroc = p.odpowiedz != platform::Button::No;
    QStringList uwagi;
    komunikaty.odpowiedz = [&](const platform::Message &m) {
        if (m.text.startsWith(QStringLiteral("Nie wszystko, co wpisano"))) {
            uwagi << m.text;
            EXPECT_EQ(m.defaultButton, platform::Button::Yes);
            return p.odpowiedz;
        }
        return m.text.startsWith(QStringLiteral("Utworzono listę")) ? platform::Button::Yes : platform::Button::Ok;
    };
    Otworz(NowyPrzelew(false));
    WpiszZamowienie();
    QString nazwa;
    while (nazwa.size() < 200)
        nazwa += QStringLiteral("Spółdzielnia Mieszkaniowa Żółw ");
    nazwa.truncate(200);
    ed->FNazwaOdbiorcyEdit->setText(nazwa);
    ed->FTytul1Edit->setFocus();

    QPushButton *przyciski[] = {ed->FZapiszButton, ed->FPodgladButton, ed->FPdfButton};
    const QString podglad = KliknijIZamknijPodglad(przyciski[p.przycisk]);

    ASSERT_EQ(uwagi.size(), 1) << komunikaty.join(QLatin1Char('|')).toStdString();
    static const QRegularExpression ile(QStringLiteral("„Nazwa odbiorcy”: zmieści się (\\d+) z 200 znaków"));
    const auto m = ile.match(uwagi[0]);
    ASSERT_TRUE(m.hasMatch()) << uwagi[0].toStdString();
    const int miesci = m.captured(1).toInt();
    EXPECT_GT(miesci, 40);
    EXPECT_LT(miesci, 200);
    // Only the one field is named; the others fit.
    EXPECT_FALSE(uwagi[0].contains(QStringLiteral("Tytułem"))) << uwagi[0].toStdString();

    if (wroc) {
        EXPECT_TRUE(ed->isVisible());
        EXPECT_EQ(ed->focusWidget(), ed->FNazwaOdbiorcyEdit);
        EXPECT_EQ(Liczba(), 0);
        EXPECT_EQ(podglad, QStringLiteral("(brak podglądu)"));
        EXPECT_TRUE(otwarte.isEmpty());
        EXPECT_TRUE(FormPrzelew().ListaPrzelewow.empty());
        QTest::mouseClick(ed->FZamknijButton, Qt::LeftButton);
        EXPECT_EQ(Liczba(), 0);
        return;
    }
    switch (p.przycisk) {
    case 0:
        ASSERT_EQ(Liczba(), 1);
        EXPECT_EQ(baza.liczba(QStringLiteral("select length(odbiorca) from przelewy")), 200);
        break;
    case 1:
        EXPECT_NE(podglad, QStringLiteral("(brak podglądu)"));
        break;
    case 2: {
        ASSERT_EQ(otwarte.size(), 1);
        // The PDF page shows at least as much of the name as the notice said would print.
        const QString tekst = testy::pdftotext(otwarte[0]);
        EXPECT_TRUE(tekst.simplified().contains(nazwa.left(miesci).simplified())) << tekst.toStdString();
        EXPECT_FALSE(tekst.simplified().contains(nazwa.simplified())) << "the hidden rest is in the page's text";
        break;
    }
    }
    if (ed->isVisible())
        QTest::mouseClick(ed->FZamknijButton, Qt::LeftButton);
}

INSTANTIATE_TEST_SUITE_P(Odpowiedzi, EdytorPrzelewuZaDlugi,
                         ::testing::Values(ZaDlugiPrzypadek{"ZapiszWroc", 0, platform::Button::Yes},
                                           ZaDlugiPrzypadek{"ZapiszZamknieteOkno", 0, platform::Button::Cancel},
                                           ZaDlugiPrzypadek{"ZapiszDalej", 0, platform::Button::No},
                                           ZaDlugiPrzypadek{"PodgladWroc", 1, platform::Button::Yes},
                                           ZaDlugiPrzypadek{"PodgladDalej", 1, platform::Button::No},
                                           ZaDlugiPrzypadek{"PdfWroc", 2, platform::Button::Yes},
                                           ZaDlugiPrzypadek{"PdfDalej", 2, platform::Button::No}),
                         [](const auto &i) { return std::string(i.param.nazwa); });

// "Barcode" ticked beside a title too long for bars that fit its row: the
// notice says it will print as text, and going back puts the cursor in it.
TEST_F(EdytorPrzelewu, BarcodeZaDlugiegoTytuluZgloszony)
{
    QStringList uwagi;
    QList<platform::Button> odpowiedziUwag{platform::Button::Yes, platform::Button::No};
    komunikaty.odpowiedz = [&](const platform::Message &m) {
        if (m.text.startsWith(QStringLiteral("Nie wszystko, co wpisano"))) {
            uwagi << m.text;
            return odpowiedziUwag.takeFirst();
        }
        return m.text.startsWith(QStringLiteral("Utworzono listę")) ? platform::Button::Yes : platform::Button::Ok;
    };
    Otworz(NowyPrzelew(false));
    WpiszZamowienie();
    ed->FTytul1Edit->setText(QStringLiteral("Faktura VAT nr ") + QString(135, QLatin1Char('7')));
    ed->FBarcode1Check->setChecked(true);
    ed->FBarcode2Check->setChecked(true);   // "za usługi" makes a short barcode: not named
    QTest::mouseClick(ed->FZapiszButton, Qt::LeftButton);
    ASSERT_EQ(uwagi.size(), 1);
    EXPECT_TRUE(uwagi[0].contains(QStringLiteral("„Tytułem”: zaznaczono „Barcode”, ale tytuł jest za długi na kod kreskowy")))
        << uwagi[0].toStdString();
    EXPECT_FALSE(uwagi[0].contains(QStringLiteral("Tytułem cd."))) << uwagi[0].toStdString();
    EXPECT_EQ(ed->focusWidget(), ed->FTytul1Edit);
    EXPECT_EQ(Liczba(), 0);

    // A title that fits as bars goes through without a word.
    ed->FTytul1Edit->setText(QStringLiteral("Faktura VAT nr 7/2025"));
    QTest::mouseClick(ed->FZapiszButton, Qt::LeftButton);
    EXPECT_EQ(uwagi.size(), 1);
    EXPECT_EQ(Liczba(), 1);
}

// On the short format the receipt stub repeats the payer and the title in a
// block of a few lines. The notice names what the stub leaves off and how
// much of it shows, and the stub of the PDF shows that much, whole lines.
TEST_F(EdytorPrzelewu, UwagaLiczyTeZOdcinekSkroconego)
{
    QStringList uwagi;
    komunikaty.odpowiedz = [&](const platform::Message &m) {
        if (m.text.startsWith(QStringLiteral("Nie wszystko, co wpisano"))) {
            uwagi << m.text;
            return platform::Button::No;
        }
        return m.text.startsWith(QStringLiteral("Utworzono listę")) ? platform::Button::Yes : platform::Button::Ok;
    };
    auto naLimit = [](const QString &fraza, const QString &koniec) {
        QString t;
        while (t.size() < 200)
            t += fraza;
        return t.left(200 - koniec.size()) + koniec;
    };
    const QString zlec = naLimit(QStringLiteral("Gęślarz Spółka Jawna "), QStringLiteral("Handlowa"));
    const QString tytul = naLimit(QStringLiteral("Tytułem Płatności "), QStringLiteral("KONIECE"));
    const QString tytulCd = naLimit(QStringLiteral("Za Usługi Księgowe "), QStringLiteral("KONIECF"));
    Otworz(NowyPrzelew(false));
    WpiszZamowienie();
    QTest::mouseClick(ed->FSkroconyCheck, Qt::LeftButton, {}, QPoint(4, 4));
    ASSERT_TRUE(ed->FSkroconyCheck->isChecked());
    testy::Wpisz(ed->FZleceniodawcaMemo, zlec);
    testy::Wpisz(ed->FTytul1Edit, tytul);
    testy::Wpisz(ed->FTytul2Edit, tytulCd);
    QTest::mouseClick(ed->FPdfButton, Qt::LeftButton);
    ASSERT_EQ(uwagi.size(), 1) << komunikaty.join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(otwarte.size(), 1);

    // What the notice says of the stub, field by field; a field it does not name shows whole.
    auto widac = [&](const QString &podpis, const QString &tekst) {
        const auto m = QRegularExpression(QRegularExpression::escape(QStringLiteral("„") + podpis
                                                                     + QStringLiteral("” na pokwitowaniu z lewej strony "
                                                                                      "(tylko pierwsze wiersze): zmieści się "))
                                          + QStringLiteral("(\\d+) z (\\d+) znaków"))
                           .match(uwagi[0]);
        if (!m.hasMatch())
            return int(tekst.size());
        EXPECT_EQ(m.captured(2).toInt(), tekst.size()) << podpis.toStdString();
        return m.captured(1).toInt();
    };
    const int widacZlec = widac(QStringLiteral("Nazwa i adres"), zlec);
    const int widacTytul = widac(QStringLiteral("Tytułem"), tytul);
    const int widacTytulCd = widac(QStringLiteral("Tytułem cd."), tytulCd);
    // The title's continuation comes last and is the one cut.
    EXPECT_LT(widacTytulCd, tytulCd.size()) << uwagi[0].toStdString();
    EXPECT_EQ(widacZlec, zlec.size()) << uwagi[0].toStdString();
    EXPECT_FALSE(uwagi[0].contains(QStringLiteral("„Nazwa odbiorcy” na pokwitowaniu"))) << uwagi[0].toStdString();

    // The stub of the PDF page (left of the form, 57 mm from the sheet's
    // edge) shows at least what the notice said, in whole words, and not all.
    const QStringList wszystkie = (zlec + QLatin1Char(' ') + tytul + QLatin1Char(' ') + tytulCd)
                                      .split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QString zapowiedziane = zlec.left(widacZlec) + QLatin1Char(' ') + tytul.left(widacTytul) + QLatin1Char(' ')
                                  + tytulCd.left(widacTytulCd);
    const QStringList zapowiedzianeWyrazy = zapowiedziane.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QStringList odcinek;
    for (const formtest::SlowoPdf &s : formtest::wKolejnosciCzytania(formtest::slowaPdf(otwarte[0])))
        if (s.xMax <= 216 && wszystkie.contains(s.tekst))
            odcinek << s.tekst;
    EXPECT_GE(odcinek.size(), zapowiedzianeWyrazy.size());
    EXPECT_LT(odcinek.size(), wszystkie.size());
    EXPECT_EQ(odcinek, wszystkie.mid(0, odcinek.size())) << odcinek.join(QLatin1Char(' ')).toStdString();
    QTest::mouseClick(ed->FZamknijButton, Qt::LeftButton);
}

// The company as recipient with a two-line address: "Nazwa odbiorcy cd."
// holds the line break, and the form prints the lines joined by ", ".
TEST_F(EdytorPrzelewu, DwuwierszowyAdresFirmyOdbiorcyNaDrukuPoPrzecinku)
{
    UstawDomyslnaRole(kvUstawienia, false);
    kvUstawienia.Adres1 = QStringLiteral("Piotrkowska 1\r\nlok. 2");
    kvUstawienia.Adres2 = QStringLiteral("90-001 Łódź");
    Otworz(NowyPrzelew(false));
    testy::Wpisz(ed->FKwotaEdit, QStringLiteral("12,50"));
    testy::Wpisz(ed->FTytul1Edit, QStringLiteral("Czynsz"));
    ed->FZleceniodawcaMemo->setPlainText(QStringLiteral("Jan Kowalski\nul. Długa 1"));
    QTest::mouseClick(ed->FPdfButton, Qt::LeftButton);
    ASSERT_EQ(otwarte.size(), 1) << komunikaty.join(QLatin1Char('|')).toStdString();
    const QString tekst = testy::pdftotext(otwarte[0]);
    EXPECT_TRUE(tekst.contains(QStringLiteral("Piotrkowska 1, lok. 2 90-001 Łódź"))) << tekst.toStdString();
    EXPECT_FALSE(tekst.contains(QStringLiteral("1lok"))) << tekst.toStdString();
    QTest::mouseClick(ed->FZamknijButton, Qt::LeftButton);
}

} // namespace

namespace {

// Accounts as invoices print them ("PL" and 26 digits, blanks or none), typed as
// keys into both account fields of the transfer editor: accepted, stored as the
// 26 digits, printed in the boxes of the form.
TEST_F(EdytorPrzelewu, AccountsWithCountryPrefixAreTypedStoredAndPrinted)
{
    Otworz(NowyPrzelew(false));
    WpiszZamowienie();
    testy::Wpisz(ed->FKontoOdbiorcyEdit, QStringLiteral("PL61 1090 1014 0000 0712 1981 2874"));
    testy::Wpisz(ed->FKontoZleceniodawcyEdit, QStringLiteral("pl98765432109876543210987654"));
    QTest::mouseClick(ed->FPdfButton, Qt::LeftButton);
    const QString pdf = gKatalogDokumentow + QStringLiteral("druk.pdf");
    ASSERT_EQ(otwarte, QStringList(pdf)) << komunikaty.join(QLatin1Char('|')).toStdString();
    QString t = testy::pdftotext(pdf);
    t.remove(QRegularExpression(QStringLiteral("\\s")));
    EXPECT_TRUE(t.contains(QStringLiteral("61109010140000071219812874"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("PL61"), Qt::CaseInsensitive)) << t.toStdString();
    QTest::mouseClick(ed->FZamknijButton, Qt::LeftButton);   // "Tak": the order is stored
    ASSERT_EQ(Liczba(), 1);
    EXPECT_EQ(baza.liczba(QStringLiteral("select count(*) from przelewy where odbiorca_konto = "
                                         "'61 1090 1014 0000 0712 1981 2874' and zlec_konto = '98765432109876543210987654'")),
              1);
}

// The company's own account typed with "PL" in the company data goes into new orders as its digits.
TEST_F(EdytorPrzelewu, CompanyAccountWithCountryPrefixFillsNewOrders)
{
    kvUstawienia.NR1 = QStringLiteral("PL61 1090 1014 0000 0712 1981 2874");
    const _PrzelewDane d = NowyPrzelew(false);
    EXPECT_EQ(d.zlec_konto, QStringLiteral("61 1090 1014 0000 0712 1981 2874"));
    EXPECT_EQ(SprawdzPrzelew(d), QString());
}

} // namespace

namespace {

// An edited order has no series box: its room must not open a gap in the payer's
// page. The page is laid out as for a new order, "Adres wysyłki" right under the
// short name.
TEST_F(EdytorPrzelewu, EditedOrderKeepsThePayersPageAsForANewOrder)
{
    auto polozenie = [this](QWidget *w) {
        QApplication::processEvents();   // the layout follows the shown and hidden boxes
        ed->layout()->activate();
        return QRect(w->mapTo(ed, QPoint(0, 0)), w->size());
    };
    _PrzelewDane d = NowyPrzelew(false);
    Otworz(d);
    const QRect memoNowy = polozenie(ed->FAdresWysylkiMemo);
    const QRect skrotNowy = polozenie(ed->FSkrotZleceniodawcyEdit);
    ed->hide();
    d.idp = 7;
    Otworz(d);
    EXPECT_EQ(ed->windowTitle(), QStringLiteral("Edycja druku"));
    EXPECT_FALSE(ed->FWieleDrukowGroup->isVisible());
    // (a pixel of rounding aside)
    EXPECT_NEAR(polozenie(ed->FSkrotZleceniodawcyEdit).top(), skrotNowy.top(), 1);
    EXPECT_NEAR(polozenie(ed->FAdresWysylkiMemo).top(), memoNowy.top(), 2);
    EXPECT_NEAR(polozenie(ed->FAdresWysylkiMemo).height(), memoNowy.height(), 2);
    // Every control of the payment still lies inside the window.
    EXPECT_TRUE(ed->rect().contains(polozenie(ed->FTytul2Edit)));
}

// The controls the window's layouts place, the pages of a tab widget and its
// tab bar included.
void Rozmieszczone(QLayout *uklad, QList<QWidget *> &lista);

void RozmieszczonyWidzet(QWidget *w, QList<QWidget *> &lista)
{
    lista << w;
    if (auto *strony = qobject_cast<QTabWidget *>(w)) {
        lista << strony->tabBar();
        for (int i = 0; i < strony->count(); ++i)
            RozmieszczonyWidzet(strony->widget(i), lista);
    } else if (w->layout()) {
        Rozmieszczone(w->layout(), lista);
    }
}

void Rozmieszczone(QLayout *uklad, QList<QWidget *> &lista)
{
    for (int i = 0; i < uklad->count(); ++i) {
        QLayoutItem *element = uklad->itemAt(i);
        if (QWidget *w = element->widget())
            RozmieszczonyWidzet(w, lista);
        else if (QLayout *l = element->layout())
            Rozmieszczone(l, lista);
    }
}

// What a control asks for along one side: its size hint, or its minimum size
// hint where its policy lets it shrink, within its own minimum and maximum.
int Potrzebne(const QWidget *w, Qt::Orientation kierunek)
{
    const bool pion = kierunek == Qt::Vertical;
    const QSizePolicy::Policy polityka = pion ? w->sizePolicy().verticalPolicy() : w->sizePolicy().horizontalPolicy();
    const QSize chce = (polityka & QSizePolicy::ShrinkFlag) ? w->minimumSizeHint() : w->sizeHint();
    return pion ? qBound(w->minimumHeight(), chce.height(), w->maximumHeight())
                : qBound(w->minimumWidth(), chce.width(), w->maximumWidth());
}

// Every shown control that is cut (given less than it asks for; a wrapped
// text at least the height of its lines at its width) or lies, even in part,
// outside its box or the window; empty when none is.
QStringList Przyciete(QWidget *okno)
{
    QList<QWidget *> kontrolki;
    Rozmieszczone(okno->layout(), kontrolki);
    QStringList bledy;
    for (QWidget *w : kontrolki) {
        if (!w->isVisible())
            continue;
        QString tekst;
        if (const auto *l = qobject_cast<QLabel *>(w))
            tekst = l->text();
        else if (const auto *b = qobject_cast<QAbstractButton *>(w))
            tekst = b->text();
        else if (const auto *g = qobject_cast<QGroupBox *>(w))
            tekst = g->title();
        const QString kto = QStringLiteral("%1 %2 \"%3\" %4x%5")
                                .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(),
                                     tekst.left(40))
                                .arg(w->width())
                                .arg(w->height());
        const QRect wOknie(w->mapTo(okno, QPoint(0, 0)), w->size());
        if (!okno->rect().contains(wOknie) || !w->parentWidget()->rect().contains(w->geometry()))
            bledy << kto + QStringLiteral(" lies outside at %1,%2").arg(wOknie.x()).arg(wOknie.y());
        // A box is cut when what it holds is: only the controls themselves are weighed.
        if (w->layout() || qobject_cast<QTabWidget *>(w)) {
            if (const auto *g = qobject_cast<QGroupBox *>(w);
                g && g->width() < g->fontMetrics().horizontalAdvance(g->title()) + 16)
                bledy << kto + QStringLiteral(" cuts its title");
            continue;
        }
        const auto *etykieta = qobject_cast<QLabel *>(w);
        const int wysokosc = etykieta && etykieta->wordWrap() ? etykieta->heightForWidth(w->width())
                                                               : Potrzebne(w, Qt::Vertical);
        if (w->height() < wysokosc)
            bledy << kto + QStringLiteral(" asks for the height %1").arg(wysokosc);
        if (!(etykieta && etykieta->wordWrap()) && w->width() < Potrzebne(w, Qt::Horizontal))
            bledy << kto + QStringLiteral(" asks for the width %1").arg(Potrzebne(w, Qt::Horizontal));
    }
    return bledy;
}

// Whether a line edit shows its whole text: with the cursor at the end, the
// first character still stands at the left edge.
bool CalyWidoczny(QLineEdit *pole)
{
    pole->end(false);
    pole->grab(); // the text scrolls to the cursor as it is painted
    return pole->cursorPositionAt(QPoint(1, pole->height() / 2)) == 0;
}

// A laptop screen of 768 lines holds the main window with its title bar and a
// panel: the editor is no taller, for a new order (the series box shown) and
// an edited one.
TEST_F(EdytorPrzelewu, NoTallerThanTheMainWindow)
{
    _PrzelewDane d = NowyPrzelew(false);
    for (const bool edytowany : {false, true}) {
        SCOPED_TRACE(edytowany ? "edited order" : "new order");
        ed->hide();
        d.idp = edytowany ? 7 : -1;
        Otworz(d);
        ASSERT_EQ(ed->FWieleDrukowGroup->isVisible(), !edytowany);
        EXPECT_LE(ed->height(), TFormPanelGlowny::Rozmiar.height());
        EXPECT_LE(ed->width(), TFormPanelGlowny::Rozmiar.width());
    }
    QTest::mouseClick(ed->FZamknijButton, Qt::LeftButton);
}

// On a laptop screen whose work area is shorter than the editor of a new order
// (the test runner's 1 280 x 688, as a 1 920 x 1 080 screen at 150 % leaves with
// a panel), the editor opens with its frame inside the work area: the shipping
// address memo gives up lines, every other control keeps the room it asks
// for, on either payer page.
TEST_F(EdytorPrzelewu, NewOrderOnAShortWorkAreaOnlyTheShippingAddressGivesUpLines)
{
    QScreen *laptop = nullptr;
    for (QScreen *s : QGuiApplication::screens())
        if (s->name() == QLatin1String("Laptop150"))
            laptop = s;
    ASSERT_TRUE(laptop) << "the test runner's laptop screen";
    const QRect obszar = laptop->availableGeometry();
    ed->setScreen(laptop);
    ed->move(obszar.topLeft());
    Otworz(NowyPrzelew(false));
    QApplication::processEvents();
    ASSERT_TRUE(ed->FWieleDrukowGroup->isVisible());
    const QRect ramka = ed->frameGeometry();
    EXPECT_TRUE(obszar.contains(ramka)) << ramka.y() << " + " << ramka.height() << " in " << obszar.height();
    // Offscreen the frame is thin; a window manager's title bar takes more
    // (openbox: 20 px above, 1 px below). The editor still gives way to it.
    EXPECT_LE(ed->minimumSizeHint().height() + 21, obszar.height());
    QPlainTextEdit *adres = ed->FAdresWysylkiMemo;
    EXPECT_LT(adres->height(), 52);
    EXPECT_GE(adres->viewport()->height(), adres->fontMetrics().lineSpacing());
    for (QWidget *strona : {ed->FStronaZleceniodawcy, ed->FStronaGrupy}) {
        ed->FStronyZleceniodawcy->setCurrentWidget(strona);
        QApplication::processEvents();
        QStringList przyciete;
        for (const QString &p : Przyciete(ed))
            if (!p.startsWith(QStringLiteral("QPlainTextEdit FAdresWysylkiMemo")))
                przyciete << p;
        EXPECT_TRUE(przyciete.isEmpty()) << strona->objectName().toStdString() << ": "
                                         << przyciete.join(QLatin1Char('\n')).toStdString();
    }
    QTest::mouseClick(ed->FZamknijButton, Qt::LeftButton);
}

// Every page the editor shows, with a one-line and a two-line amount in words
// typed: each control gets the room it asks for in the window font and lies
// inside the window, the window stays under the main window's height, and
// the second line of the words moves no other control.
TEST_F(EdytorPrzelewu, EveryControlWholeInsideTheWindowWhateverTheAmount)
{
    const struct {
        const char *nazwa;
        bool edytowany;
        bool grupa;
    } przypadki[] = {
        {"new order, chosen payer", false, false},
        {"new order, group of payers", false, true},
        {"edited order", true, false},
    };
    auto polozenia = [this] {
        QApplication::processEvents();
        QStringList p;
        for (QWidget *w : ed->findChildren<QWidget *>())
            if (w != ed->FKwotaSlownieLabel && w->isVisible())
                p << QStringLiteral("%1 %2: %3,%4 %5x%6")
                         .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName())
                         .arg(w->mapTo(ed, QPoint(0, 0)).x())
                         .arg(w->mapTo(ed, QPoint(0, 0)).y())
                         .arg(w->width())
                         .arg(w->height());
        return p;
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        ed->hide();
        _PrzelewDane d = NowyPrzelew(false);
        d.idp = p.edytowany ? 7 : -1;
        Otworz(d);
        if (p.grupa)
            ed->FStronyZleceniodawcy->setCurrentWidget(ed->FStronaGrupy);
        ASSERT_EQ(ed->FStronaGrupy->isVisible(), p.grupa);
        testy::Wpisz(ed->FKwotaEdit, QStringLiteral("12,50"));
        ASSERT_DOUBLE_EQ(ed->FKwotaEdit->value(), 12.5);
        // An account with its country prefix reads whole, beside the short name too.
        for (QLineEdit *konto : {ed->FKontoOdbiorcyEdit, ed->FKontoZleceniodawcyEdit}) {
            konto->setText(QStringLiteral("PL61 1090 1014 0000 0712 1981 2874"));
            EXPECT_TRUE(!konto->isVisible() || CalyWidoczny(konto)) << konto->objectName().toStdString();
        }
        const QStringList jednaLinia = polozenia();
        const QSize okno = ed->size();
        EXPECT_LE(okno.height(), TFormPanelGlowny::Rozmiar.height());
        EXPECT_TRUE(Przyciete(ed).isEmpty()) << Przyciete(ed).join(QLatin1Char('\n')).toStdString();

        testy::Wpisz(ed->FKwotaEdit, QStringLiteral("-1878878878,88"));
        ASSERT_DOUBLE_EQ(ed->FKwotaEdit->value(), -1878878878.88);
        const QFontMetrics fm = ed->FKwotaSlownieLabel->fontMetrics();
        ASSERT_GE(fm.boundingRect(QRect(0, 0, ed->FKwotaSlownieLabel->contentsRect().width(), 10000),
                                  Qt::TextWordWrap, ed->FKwotaSlownieLabel->text())
                      .height(),
                  2 * fm.lineSpacing())
            << "not two lines";
        EXPECT_EQ(ed->size(), okno);
        EXPECT_EQ(polozenia().join(QLatin1Char('\n')).toStdString(), jednaLinia.join(QLatin1Char('\n')).toStdString());
        EXPECT_TRUE(Przyciete(ed).isEmpty()) << Przyciete(ed).join(QLatin1Char('\n')).toStdString();
    }
    QTest::mouseClick(ed->FZamknijButton, Qt::LeftButton);
}

} // namespace

namespace {

// An order as an earlier version stored it: the payer's address in the second
// payer column, the accounts with a blank before them, line ends of LF only.
class EdytorPrzelewuZapisanego : public EdytorPrzelewu {
protected:
    int Zapisany()
    {
        EXPECT_TRUE(baza.sql(QStringLiteral(
            "insert into przelewy (typ_dok, wplata, data_wystawienia, termin_platnosci_data, obiorca_skrot, odbiorca, "
            "odbiorca_cd, odbiorca_konto, zleceniodawca_skrot, zlec, zlec_cd, zlec_konto, bnk_tytulem, bnk_tytulem_cd, "
            "zus_typ_rachunku, kwota, oplata, waluta, skrocony, adresat, wplata_kwota) values (1, 2, 45678, 45700, "
            "'Wodociągi', 'Wodociągi Łódzkie', 'ul. Wodna 1', ' 12 3456 7890 1234 5678 9012 3456', 'JK', "
            "'Jan Kowalski\nmieszkanie 4', 'ul. Długa 1, 90-001 Łódź', ' 98 7654 3210 9876 5432 1098 7654', "
            "'Woda 05/2025', 'za maj', '1', 120.5, 1.5, 'PLN', 0, '', 0)")));
        return int(baza.liczba(QStringLiteral("select max(idp) from przelewy")));
    }
    // Every column of the order as stored, one "name=value" a line.
    QString Wiersz(int idp)
    {
        platform::Dataset &q = baza.modul->Zapytanie;
        if (!baza.modul->WykonajSQL(QStringLiteral("select * from przelewy where idp=%1").arg(idp), true) || q.isEmpty())
            return QStringLiteral("(brak)");
        QStringList l;
        for (int i = 0; i < q.fieldCount(); ++i) {
            const QVariant v = q.field(i).value();
            l << q.field(i).name() + QLatin1Char('=') + (v.isNull() ? QStringLiteral("(null)") : v.toString());
        }
        return l.join(QLatin1Char('\n'));
    }
    static QString Zmien(QString wiersz, const QString &kolumna, const QString &wartosc)
    {
        QStringList l = wiersz.split(QLatin1Char('\n'));
        for (QString &w : l)
            if (w.startsWith(kolumna + QLatin1Char('=')))
                w = kolumna + QLatin1Char('=') + wartosc;
        return l.join(QLatin1Char('\n'));
    }
};

// Opened and saved with nothing changed: no column changes. What the user
// types into an account field is read as typed accounts are ("PL" and the
// blanks around go); the other account stays as stored.
TEST_F(EdytorPrzelewuZapisanego, SavedUnchangedKeepsEveryColumn)
{
    const int idp = Zapisany();
    const QString przed = Wiersz(idp);
    Otworz(*baza.modul->PobierzPrzelew(idp));
    EXPECT_EQ(ed->FZleceniodawcaMemo->toPlainText(), QStringLiteral("Jan Kowalski\nmieszkanie 4\nul. Długa 1, 90-001 Łódź"));
    QTest::mouseClick(ed->FZapiszButton, Qt::LeftButton);
    EXPECT_EQ(komunikaty, QStringList());
    EXPECT_FALSE(ed->isVisible());
    EXPECT_EQ(Wiersz(idp), przed);

    Otworz(*baza.modul->PobierzPrzelew(idp));
    testy::Wpisz(ed->FKontoOdbiorcyEdit, QStringLiteral(" PL61 1090 1014 0000 0712 1981 2874"));
    QTest::mouseClick(ed->FZapiszButton, Qt::LeftButton);
    EXPECT_EQ(komunikaty, QStringList());
    EXPECT_EQ(Wiersz(idp), Zmien(przed, QStringLiteral("odbiorca_konto"), QStringLiteral("61 1090 1014 0000 0712 1981 2874")));
}

// An order whose texts begin with a byte-order mark (taken from a contractor that an
// import of two files joined end to end stored so): saved with nothing changed, no
// column changes; with the amount changed, only the amount; with the title typed on
// where it ends, only the title, its mark kept before it.
TEST_F(EdytorPrzelewuZapisanego, TextsBeginningWithAByteOrderMarkSaveUnchangedAndEdited)
{
    const int idp = Zapisany();
    const QString kolumny[] = {QStringLiteral("obiorca_skrot"), QStringLiteral("odbiorca"), QStringLiteral("odbiorca_konto"),
                               QStringLiteral("zlec"), QStringLiteral("bnk_tytulem")};
    QStringList zmiany, bajty;
    for (const QString &k : kolumny) {
        zmiany << k + QStringLiteral(" = char(65279) || ") + k;
        bajty << QStringLiteral("hex(%1) like 'EFBBBF%'").arg(k);
    }
    ASSERT_TRUE(baza.sql(QStringLiteral("update przelewy set %1 where idp = %2").arg(zmiany.join(QStringLiteral(", "))).arg(idp)));
    const QString zeZnakami = QStringLiteral("select count(*) from przelewy where idp = %1 and ").arg(idp)
                              + bajty.join(QStringLiteral(" and "));
    ASSERT_EQ(baza.liczba(zeZnakami), 1);
    const QString przed = Wiersz(idp);
    Otworz(*baza.modul->PobierzPrzelew(idp));
    QTest::mouseClick(ed->FZapiszButton, Qt::LeftButton);
    EXPECT_EQ(komunikaty, QStringList());
    EXPECT_FALSE(ed->isVisible());
    EXPECT_EQ(Wiersz(idp), przed);
    EXPECT_EQ(baza.liczba(zeZnakami), 1);

    Otworz(*baza.modul->PobierzPrzelew(idp));
    testy::Wpisz(ed->FKwotaEdit, QStringLiteral("555,00"));
    QTest::mouseClick(ed->FZapiszButton, Qt::LeftButton);
    EXPECT_EQ(komunikaty, QStringList());
    EXPECT_FALSE(ed->isVisible());
    const QString poKwocie = Zmien(przed, QStringLiteral("kwota"), QStringLiteral("555"));
    EXPECT_EQ(Wiersz(idp), poKwocie);
    EXPECT_EQ(baza.liczba(zeZnakami), 1);

    Otworz(*baza.modul->PobierzPrzelew(idp));
    testy::Wpisz(ed->FTytul1Edit, QString(), false);
    testy::Klawisz(ed->FTytul1Edit, Qt::Key_End);
    testy::Pisz(ed->FTytul1Edit, QStringLiteral(" korekta"));
    QTest::mouseClick(ed->FZapiszButton, Qt::LeftButton);
    EXPECT_EQ(komunikaty, QStringList());
    EXPECT_FALSE(ed->isVisible());
    EXPECT_EQ(Wiersz(idp), Zmien(poKwocie, QStringLiteral("bnk_tytulem"), QStringLiteral("\uFEFFWoda 05/2025 korekta")));
    EXPECT_EQ(baza.liczba(zeZnakami), 1);
}

// Two copies of the program edit the order at once, each with its own
// connection to the data file and its own editor. Copy B changes only the
// amount: both payer columns stay as stored. Copy A, opened before B saved,
// then changes only the title: no conflict, B's amount stays. The payer's
// lines become one column only when a user edits them.
TEST_F(EdytorPrzelewuZapisanego, EachCopyWritesOnlyWhatItsUserChanged)
{
    const int idp = Zapisany();
    const QString przed = Wiersz(idp);
    TDataModuleFak modulA;
    modulA.Baza.open(baza.sciezka, DomyslneHasloBazy());
    ASSERT_TRUE(modulA.Baza.isOpen());
    TDataModuleFak *modulB = DataModuleFak;
    TFormDaneDoPrzelewu edA;
    DataModuleFak = &modulA;
    edA.UstawDane(*modulA.PobierzPrzelew(idp));
    edA.show();
    DataModuleFak = modulB;

    Otworz(*baza.modul->PobierzPrzelew(idp));
    testy::Wpisz(ed->FKwotaEdit, QStringLiteral("555,00"));
    QTest::mouseClick(ed->FZapiszButton, Qt::LeftButton);
    EXPECT_EQ(komunikaty, QStringList());
    EXPECT_FALSE(ed->isVisible());
    const QString poB = Zmien(przed, QStringLiteral("kwota"), QStringLiteral("555"));
    EXPECT_EQ(Wiersz(idp), poB);

    DataModuleFak = &modulA;
    QApplication::setActiveWindow(&edA);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&edA));
    testy::Wpisz(edA.FTytul1Edit, QStringLiteral("Woda 05/2025 korekta"));
    QTest::mouseClick(edA.FZapiszButton, Qt::LeftButton);
    DataModuleFak = modulB;
    EXPECT_EQ(komunikaty, QStringList());
    EXPECT_FALSE(edA.isVisible());
    EXPECT_EQ(Wiersz(idp), Zmien(poB, QStringLiteral("bnk_tytulem"), QStringLiteral("Woda 05/2025 korekta")));

    // The payer's lines edited: one column, lines ended with CR LF.
    Otworz(*baza.modul->PobierzPrzelew(idp));
    testy::Wpisz(ed->FZleceniodawcaMemo, QStringLiteral("Jan Kowalski"));
    testy::Klawisz(ed, Qt::Key_Return, QStringLiteral("\r"));
    testy::Pisz(ed, QStringLiteral("ul. Nowa 2, 90-002 Łódź"));
    QTest::mouseClick(ed->FZapiszButton, Qt::LeftButton);
    EXPECT_EQ(komunikaty, QStringList());
    EXPECT_EQ(Pole(idp, "zlec"), QStringLiteral("Jan Kowalski\r\nul. Nowa 2, 90-002 Łódź"));
    EXPECT_EQ(Pole(idp, "zlec_cd"), QString());
}

} // namespace

namespace {

// Every digit of an account, in order, in a PDF's text: the form's boxes hold
// one character each, so the blanks pdftotext puts between them are left out.
QString TekstBezOdstepow(const QString &pdf)
{
    QString t = testy::pdftotext(pdf);
    t.remove(QRegularExpression(QStringLiteral("\\s")));
    return t;
}

// Contractors' accounts as an import leaves them in the register ("PL", blanks,
// a blank at the end): one order for the group, on either side of the form,
// printed with all 26 digits in the boxes and stored as a typed account is.
TEST_F(EdytorPrzelewu, GroupTakesContractorsAccountsAsImported)
{
    const struct {
        const char *rachunek;
        bool zamienStrony;   // the contractor is the recipient
        const char *zapisany;
    } przypadki[] = {
        {"PL12 1020 3040 5060 7080 9010 2030 ", false, "12 1020 3040 5060 7080 9010 2030"},
        {"PL12 1020 3040 5060 7080 9010 2030 ", true, "12 1020 3040 5060 7080 9010 2030"},
        {"pl12102030405060708090102030", false, "12102030405060708090102030"},
        {" 12 1020 3040 5060 7080 9010 2030", true, "12 1020 3040 5060 7080 9010 2030"},
        // Pasted into the register from a typeset page: thin spaces, or invisible ones.
        {"PL\u200912\u20091020\u20093040\u20095060\u20097080\u20099010\u20092030", false,
         "12 1020 3040 5060 7080 9010 2030"},
        {"\u200B12\u200B1020\u200B3040\u200B5060\u200B7080\u200B9010\u200B2030\u00AD", true,
         "12102030405060708090102030"},
    };
    const QString pdf = gKatalogDokumentow + QStringLiteral("druk.pdf");
    for (const auto &p : przypadki) {
        const std::string opis = std::string(p.rachunek) + (p.zamienStrony ? " (odbiorca)" : " (zleceniodawca)");
        ASSERT_TRUE(baza.sql(QStringLiteral("delete from SL_KONTRAHENT")));
        ASSERT_TRUE(baza.sql(QStringLiteral("delete from przelewy")));
        ASSERT_TRUE(baza.sql(QStringLiteral("insert into SL_KONTRAHENT (GRUPA, KONTRAHENTS, KONTRAHENT, ADRES1, ADRES2, "
                                            "RACHUNEK) values ('serwis', 'Nowak', 'Anna Nowak', '00-950 Gdańsk', "
                                            "'ul. Źródlana 5', '%1')")
                                 .arg(QString::fromUtf8(p.rachunek))));
        komunikaty.clear();
        otwarte.clear();
        Otworz(NowyPrzelew(false));
        WpiszZamowienie();
        ed->FStronyZleceniodawcy->setCurrentWidget(ed->FStronaGrupy);
        testy::Wpisz(ed->FGrupaCombo, QStringLiteral("serwis"));
        ed->FZamienStronyCheck->setChecked(p.zamienStrony);
        QTest::mouseClick(ed->FPdfButton, Qt::LeftButton);
        EXPECT_EQ(komunikaty, QStringList()) << opis;
        ASSERT_EQ(otwarte, QStringList(pdf)) << opis;
        const QString t = TekstBezOdstepow(pdf);
        EXPECT_TRUE(t.contains(QStringLiteral("12102030405060708090102030"))) << opis << t.toStdString();
        EXPECT_FALSE(t.contains(QStringLiteral("PL12"), Qt::CaseInsensitive)) << opis;
        QTest::mouseClick(ed->FZamknijButton, Qt::LeftButton);   // "Tak": the order is stored
        EXPECT_EQ(baza.liczba(QStringLiteral("select count(*) from przelewy where %1 = '%2'")
                                  .arg(p.zamienStrony ? QStringLiteral("odbiorca_konto") : QStringLiteral("zlec_konto"),
                                       QString::fromUtf8(p.zapisany))),
                  1)
            << opis;
    }
}

// Accounts pasted (Ctrl+V) from a web page, a PDF or a typeset invoice, with other
// blanks between the groups (thin, en or em spaces, tabs, or invisible zero width
// spaces, word joiners, byte-order marks, soft hyphens): accepted in both account
// fields, printed with all 26 digits in the boxes, and stored with ordinary blanks
// where visible ones stood and none for the invisible ones.
TEST_F(EdytorPrzelewu, AccountsPastedWithOtherBlanksAreStoredAndPrinted)
{
    const struct {
        const char *opis;
        QString odstep;       // between the groups, also before the first
        QString zapisany;     // the recipient's account as stored
    } przypadki[] = {
        {"thin space", QStringLiteral("\u2009"), QStringLiteral("61 1090 1014 0000 0712 1981 2874")},
        {"en and em spaces", QStringLiteral("\u2002\u2003"), QStringLiteral("61  1090  1014  0000  0712  1981  2874")},
        {"tab", QStringLiteral("\t"), QStringLiteral("61 1090 1014 0000 0712 1981 2874")},
        {"zero width space", QStringLiteral("\u200B"), QStringLiteral("61109010140000071219812874")},
        {"word joiner and byte-order mark", QStringLiteral("\u2060\uFEFF"), QStringLiteral("61109010140000071219812874")},
        {"soft hyphen", QStringLiteral("\u00AD"), QStringLiteral("61109010140000071219812874")},
    };
    const QStringList odbiorcy{QStringLiteral("61"),   QStringLiteral("1090"), QStringLiteral("1014"), QStringLiteral("0000"),
                               QStringLiteral("0712"), QStringLiteral("1981"), QStringLiteral("2874")};
    const QStringList zleceniodawcy{QStringLiteral("98"),   QStringLiteral("7654"), QStringLiteral("3210"),
                                    QStringLiteral("9876"), QStringLiteral("5432"), QStringLiteral("1098"),
                                    QStringLiteral("7654")};
    auto wklej = [](QLineEdit *pole, const QString &tekst) {
        QGuiApplication::clipboard()->setText(tekst);
        QTest::mouseClick(pole, Qt::LeftButton, Qt::NoModifier, QPoint(5, pole->height() / 2));
        testy::Klawisz(pole, Qt::Key_A, QStringLiteral("a"), Qt::ControlModifier);
        testy::Klawisz(pole, Qt::Key_V, QStringLiteral("v"), Qt::ControlModifier);
    };
    const QString pdf = gKatalogDokumentow + QStringLiteral("druk.pdf");
    for (const auto &p : przypadki) {
        ASSERT_TRUE(baza.sql(QStringLiteral("delete from przelewy")));
        komunikaty.clear();
        otwarte.clear();
        Otworz(NowyPrzelew(false));
        WpiszZamowienie();
        const QString wklejony = p.odstep + odbiorcy.join(p.odstep);
        wklej(ed->FKontoOdbiorcyEdit, wklejony);
        ASSERT_EQ(ed->FKontoOdbiorcyEdit->text(), wklejony) << p.opis;   // pasted as it was
        wklej(ed->FKontoZleceniodawcyEdit, QStringLiteral("PL") + p.odstep + zleceniodawcy.join(p.odstep));
        QTest::mouseClick(ed->FPdfButton, Qt::LeftButton);
        EXPECT_EQ(komunikaty, QStringList()) << p.opis;
        ASSERT_EQ(otwarte, QStringList(pdf)) << p.opis;
        const QString t = TekstBezOdstepow(pdf);
        EXPECT_TRUE(t.contains(QStringLiteral("61109010140000071219812874"))) << p.opis << t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("98765432109876543210987654"))) << p.opis << t.toStdString();
        QTest::mouseClick(ed->FZamknijButton, Qt::LeftButton);   // "Tak": the order is stored
        ASSERT_EQ(Liczba(), 1) << p.opis;
        EXPECT_EQ(Pole(int(baza.liczba(QStringLiteral("select max(idp) from przelewy"))), "odbiorca_konto"), p.zapisany)
            << p.opis;
        EXPECT_EQ(baza.liczba(QStringLiteral("select count(*) from przelewy where replace(zlec_konto, ' ', '') = "
                                             "'98765432109876543210987654'")),
                  1)
            << p.opis;
    }
}

// A group's orders take the shipping address and the amount from the
// contractor: an address stored with bare line feeds (as imported) and an
// amount with more digits than the grosze (436,15 from 43615 grosze times
// 0,01) are saved unchanged as stored; an address the user changes is stored
// with the program's line ends.
TEST_F(EdytorPrzelewuZapisanego, ShippingAddressAndAmountOfAGroupSaveUnchanged)
{
    const int idp = Zapisany();
    ASSERT_TRUE(baza.sql(QStringLiteral("update przelewy set skrocony=1, adresat='Jan Kowalski\nul. Długa 1\n90-001 Łódź', "
                                        "kwota=%1 where idp=%2")
                             .arg(std::floor(43615.0) * 0.01, 0, 'g', 17)
                             .arg(idp)));
    ASSERT_TRUE(Wiersz(idp).contains(QStringLiteral("kwota=436.15000000000003"))) << Wiersz(idp).toStdString();
    const QString przed = Wiersz(idp);
    Otworz(*baza.modul->PobierzPrzelew(idp));
    QTest::mouseClick(ed->FZapiszButton, Qt::LeftButton);
    EXPECT_EQ(komunikaty, QStringList());
    EXPECT_EQ(Wiersz(idp), przed);

    Otworz(*baza.modul->PobierzPrzelew(idp));
    ed->FAdresWysylkiMemo->setPlainText(QStringLiteral("Jan Kowalski\nul. Krótka 2\n90-001 Łódź"));
    QTest::mouseClick(ed->FZapiszButton, Qt::LeftButton);
    ASSERT_TRUE(baza.modul->WykonajSQL(QStringLiteral("select adresat from przelewy where idp=%1").arg(idp), true));
    EXPECT_EQ(baza.modul->Zapytanie.field(0).asString(), QStringLiteral("Jan Kowalski\r\nul. Krótka 2\r\n90-001 Łódź"));
}

// Orders stored with their accounts as invoices print them ("PL", with blanks or
// none, a blank before or after): opened and saved unchanged, nothing is refused
// and no column changes; written to PDF, the boxes hold all 26 digits of both.
TEST_F(EdytorPrzelewuZapisanego, StoredAccountsWithCountryPrefixSaveUnchangedAndPrintWhole)
{
    const struct {
        const char *odbiorcy, *zleceniodawcy;
    } przypadki[] = {
        {"PL61 1090 1014 0000 0712 1981 2874", "PL98 7654 3210 9876 5432 1098 7654 "},
        {"PL61109010140000071219812874", " pl98765432109876543210987654"},
        {" PL61 1090 1014 0000 0712 1981 2874", "98 7654 3210 9876 5432 1098 7654"},
    };
    const QString pdf = gKatalogDokumentow + QStringLiteral("druk.pdf");
    for (const auto &p : przypadki) {
        const int idp = Zapisany();
        ASSERT_TRUE(baza.sql(QStringLiteral("update przelewy set odbiorca_konto='%1', zlec_konto='%2' where idp=%3")
                                 .arg(QString::fromUtf8(p.odbiorcy), QString::fromUtf8(p.zleceniodawcy))
                                 .arg(idp)));
        const QString przed = Wiersz(idp);
        komunikaty.clear();
        otwarte.clear();
        Otworz(*baza.modul->PobierzPrzelew(idp));
        QTest::mouseClick(ed->FZapiszButton, Qt::LeftButton);
        EXPECT_EQ(komunikaty, QStringList()) << p.odbiorcy;
        EXPECT_FALSE(ed->isVisible()) << p.odbiorcy;
        EXPECT_EQ(Wiersz(idp), przed) << p.odbiorcy;

        Otworz(*baza.modul->PobierzPrzelew(idp));
        QTest::mouseClick(ed->FPdfButton, Qt::LeftButton);
        EXPECT_EQ(komunikaty, QStringList()) << p.odbiorcy;
        ASSERT_EQ(otwarte, QStringList(pdf)) << p.odbiorcy;
        const QString t = TekstBezOdstepow(pdf);
        EXPECT_TRUE(t.contains(QStringLiteral("61109010140000071219812874"))) << p.odbiorcy << t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("98765432109876543210987654"))) << p.odbiorcy << t.toStdString();
        EXPECT_FALSE(t.contains(QStringLiteral("PL61"))) << p.odbiorcy;
        EXPECT_FALSE(t.contains(QStringLiteral("PL98"), Qt::CaseInsensitive)) << p.odbiorcy;
        QTest::mouseClick(ed->FZamknijButton, Qt::LeftButton);
        EXPECT_EQ(Wiersz(idp), przed) << p.odbiorcy;
    }
}

} // namespace
