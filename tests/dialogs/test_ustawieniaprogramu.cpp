// The program-settings dialog: every value through the dialog and the
// settings file and back, the page chosen by the caller, the page preview
// following the typed millimetres, and the local-settings switch on real files.
#include "dialogs/UstawieniaProgramu.h"

#include "app/Konfiguracja.h"
#include "platform/Fonts.h"
#include "platform/Messages.h"
#include "store/Faktura.h"
#include "tests/platform/DbTestUtil.h"
#include "tests/support/Klawiatura.h"
#include "tests/support/Komunikaty.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The values the dialog edits, read from and written to the program-wide ones.
struct Wartosci {
    // Brace initialisation follows declaration order: seven flags, eight strings, then eight
    // integers. Biezace and the expected values in the tests must list them in this order.
    bool wersja, zaznacz, bar1, bar2, skrocony3, wp4, polA4;
    QString oplata, tytul, serwer, uzytkownik, haslo, od, email, plik, naglowek;
    int port, ax, ay, aw, x, y, w, h;

    // Reads every program-wide value the dialog edits; adding a member means adding it here and in
    // Przywroc.
    static Wartosci Biezace()
    {
        return {gNowaWersjaCheck, gZaznaczWlasciwe, gTytul1JakoBarCode, gTytul2JakoBarCode, gWPSkrocony3Potwierdzenia,
                gWP4Potwierdzenia, gWP4PolA4, gKwotaOplaty, gTytulWplatyDomyslny, gSMTPSerwer, gSMTPUser, gSMTPPass,
                gSMTPOd, gSMTPEmail, gReklamaFile, gRaportNaglowek, gSMTPPort, gRamkaAX, gRamkaAY, gRamkaAW,
                gReklamaX, gReklamaY, gReklamaW, gReklamaH};
    }
    // Writes the snapshot back, so a test's changes to the globals do not reach later tests.
    void Przywroc() const
    {
        gNowaWersjaCheck = wersja, gZaznaczWlasciwe = zaznacz, gTytul1JakoBarCode = bar1, gTytul2JakoBarCode = bar2;
        gWPSkrocony3Potwierdzenia = skrocony3, gWP4Potwierdzenia = wp4, gWP4PolA4 = polA4;
        gKwotaOplaty = oplata, gTytulWplatyDomyslny = tytul, gSMTPSerwer = serwer, gSMTPUser = uzytkownik;
        gSMTPPass = haslo, gSMTPOd = od, gSMTPEmail = email, gReklamaFile = plik, gRaportNaglowek = naglowek;
        gSMTPPort = port, gRamkaAX = ax, gRamkaAY = ay, gRamkaAW = aw;
        gReklamaX = x, gReklamaY = y, gReklamaW = w, gReklamaH = h;
    }
    // The defaulted comparison checks every member, so one check covers the whole set of settings.
    bool operator==(const Wartosci &) const = default;
};

class UstawieniaProgramu : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(platform::loadFonts());
        // The snapshot is taken before anything is changed, so TearDown can restore the state the
        // test started with.
        zapisane = Wartosci::Biezace();
        // The label and the advert where a start without a settings file puts
        // them: "Zapisz" keeps them as they are.
        gRamkaAX = 125, gRamkaAY = 60, gRamkaAW = 80;
        gReklamaX = 10, gReklamaY = 10, gReklamaW = 95, gReklamaH = 130;
        // The three paths are kept here and restored in TearDown, since below they are redirected
        // into the temporary folder.
        katalogi = {gKatalogProgramu, gKatalogUstawien, gPlikUstawien};
        okno = std::make_unique<TFormUstawieniaProgramu>();
        // The dialog's local-settings switch writes through this pointer, which the tests read as
        // lokalne.
        okno->UstawieniaLokalne = &lokalne;
        gKatalogProgramu = katalog.path() + QStringLiteral("/program/");
        gKatalogUstawien = katalog.path() + QStringLiteral("/uzytkownik/");
        QDir().mkpath(gKatalogProgramu);
        QDir().mkpath(gKatalogUstawien);
        // The settings file starts in the user folder; the local copy lives in the program folder
        // under the same name.
        gPlikUstawien = gKatalogUstawien + QStringLiteral("kestrino.ini");
    }
    void TearDown() override
    {
        // The window is destroyed before the globals are restored.
        okno.reset();
        zapisane.Przywroc();
        gKatalogProgramu = katalogi[0], gKatalogUstawien = katalogi[1], gPlikUstawien = katalogi[2];
    }
    // UstawStrone picks the tab from the caller's number. The window must be active before the key
    // helpers send Escape, Delete or Return to it.
    void Pokaz(int strona)
    {
        okno->UstawStrone(strona);
        okno->show();
        QApplication::setActiveWindow(okno.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(okno.get()));
    }

    QTemporaryDir katalog;
    std::unique_ptr<TFormUstawieniaProgramu> okno;
    bool lokalne = false;
    // Collects the messages shown during a test instead of showing boxes. Tests expect it empty,
    // or holding exact texts.
    testy::Komunikaty komunikaty;
    Wartosci zapisane{};
    QStringList katalogi;
};

TEST_F(UstawieniaProgramu, EveryValueRoundTripsThroughTheSettingsFile)
{
    const QString plik = gPlikUstawien;
    // An empty return means nothing to report; with no file, the globals keep the defaults set in
    // SetUp.
    ASSERT_EQ(WczytajKonfiguracje(plik), QString()); // no file yet: the defaults
    Pokaz(1);
    EXPECT_EQ(okno->FStrony->currentWidget(), okno->FStronaOgolne);
    EXPECT_EQ(okno->FReklamaHEdit->text(), QStringLiteral("130"));
    EXPECT_TRUE(okno->FDrukuj2PolA4Radio->isChecked());

    // Typed as a user types them.
    QTest::mouseClick(okno->FSprawdzWersjeCheck, Qt::LeftButton, {}, QPoint(4, 4));
    QTest::mouseClick(okno->FZaznaczWlasciweCheck, Qt::LeftButton, {}, QPoint(4, 4));
    QTest::mouseClick(okno->FTytul1BarCheck, Qt::LeftButton, {}, QPoint(4, 4));
    QTest::mouseClick(okno->FTytul2BarCheck, Qt::LeftButton, {}, QPoint(4, 4));
    QTest::mouseClick(okno->FSkrocony3Check, Qt::LeftButton, {}, QPoint(4, 4));
    // The four-copy radio sets gWP4Potwierdzenia and clears gWP4PolA4, as wpisane expects.
    QTest::mouseClick(okno->FDrukuj4Radio, Qt::LeftButton, {}, QPoint(4, 4));
    testy::Wpisz(okno->FOplataEdit, QStringLiteral("3,20"));
    testy::Wpisz(okno->FTytulWplatyEdit, QStringLiteral("Rata {NR} z {ILOSC}, płatna {TERMIN}"));
    // Each tab is made current before its fields are typed into, so they are visible and can take
    // keystrokes.
    okno->FStrony->setCurrentWidget(okno->FStronaPoczta);
    testy::Wpisz(okno->FSerwerEdit, QStringLiteral("smtp.przykład.pl"));
    testy::Wpisz(okno->FPortEdit, QStringLiteral("587"));
    testy::Wpisz(okno->FUzytkownikEdit, QStringLiteral("biuro"));
    // ';' and '#' can start comments in INI files, so this password checks that they survive the
    // round trip through the file.
    testy::Wpisz(okno->FHasloEdit, QStringLiteral("Tajne;hasło#1"));
    testy::Wpisz(okno->FNadawcaEdit, QStringLiteral("Biuro Łąka"));
    testy::Wpisz(okno->FEmailEdit, QStringLiteral("biuro@example.com"));
    okno->FStrony->setCurrentWidget(okno->FStronaNadruk);
    const QList<QPair<QLineEdit *, QString>> mm{{okno->FReklamaXEdit, "12"}, {okno->FReklamaYEdit, "14"},
                                                {okno->FReklamaWEdit, "90"}, {okno->FReklamaHEdit, "40"},
                                                {okno->FAdresatXEdit, "111"}, {okno->FAdresatYEdit, "55"},
                                                {okno->FAdresatWEdit, "85"}};
    for (const auto &p : mm)
        testy::Wpisz(p.first, p.second);
    testy::Wpisz(okno->FPlikReklamyEdit, QStringLiteral("/nie/ma/reklamy.png"));
    okno->FStrony->setCurrentWidget(okno->FStronaRaporty);
    testy::Wpisz(okno->FNaglowekRaportuMemo, QStringLiteral("Biuro Łąka"));
    testy::Klawisz(okno->FNaglowekRaportuMemo, Qt::Key_Return, QStringLiteral("\r"));
    testy::Pisz(okno->FNaglowekRaportuMemo, QStringLiteral("Zestawienie"));
    QTest::mouseClick(okno->FZapiszButton, Qt::LeftButton);
    EXPECT_FALSE(okno->isVisible());
    // On failure, the recorded messages are printed joined by '|'.
    EXPECT_TRUE(komunikaty.isEmpty()) << komunikaty.join(QLatin1Char('|')).toStdString();

    // The order follows Wartosci: flags, strings, the SMTP port, label x/y/width, then advert
    // x/y/width/height.
    const Wartosci wpisane{false, true, false, true, true, true, false,
                           QStringLiteral("3,20"), QStringLiteral("Rata {NR} z {ILOSC}, płatna {TERMIN}"),
                           QStringLiteral("smtp.przykład.pl"), QStringLiteral("biuro"), QStringLiteral("Tajne;hasło#1"),
                           QStringLiteral("Biuro Łąka"), QStringLiteral("biuro@example.com"),
                           QStringLiteral("/nie/ma/reklamy.png"), QStringLiteral("Biuro Łąka\r\nZestawienie"),
                           587, 111, 55, 85, 12, 14, 90, 40};
    EXPECT_TRUE(Wartosci::Biezace() == wpisane);

    // Through the file: written at the end, read at the next start.
    ASSERT_TRUE(ZapiszKonfiguracje(plik, QString()));
    // 0x0077 covers every group and others permission bit, so only the owner may access a file
    // holding the SMTP password.
    EXPECT_EQ(QFile::permissions(plik) & 0x0077, QFileDevice::Permissions());
    // A few values are cleared, so a match after reading proves they came from the file and not
    // from memory.
    gSMTPPass.clear();
    gRamkaAX = gReklamaH = 0;
    gWP4Potwierdzenia = false;
    gRaportNaglowek.clear();
    WczytajKonfiguracje(plik);
    EXPECT_TRUE(Wartosci::Biezace() == wpisane);

    // The dialog shows them again; Escape keeps nothing typed afterwards.
    Pokaz(1);
    EXPECT_TRUE(okno->FDrukuj4Radio->isChecked());
    EXPECT_EQ(okno->FHasloEdit->text(), QStringLiteral("Tajne;hasło#1"));
    EXPECT_EQ(okno->FHasloEdit->echoMode(), QLineEdit::Password);
    EXPECT_EQ(okno->FNaglowekRaportuMemo->toPlainText(), QStringLiteral("Biuro Łąka\nZestawienie"));
    testy::Wpisz(okno->FOplataEdit, QStringLiteral("9,99"));
    // Escape rejects the dialog: the typed 9,99 is dropped and the setting keeps 3,20.
    testy::Klawisz(okno.get(), Qt::Key_Escape);
    EXPECT_FALSE(okno->isVisible());
    EXPECT_EQ(gKwotaOplaty, QStringLiteral("3,20"));
}

TEST_F(UstawieniaProgramu, LayoutRadiosSetBothFlags)
{
    const struct {
        // A pointer to member lets one loop click each radio on whichever window okno holds.
        QRadioButton *TFormUstawieniaProgramu::*radio;
        bool wp4, polA4;
    } przypadki[] = {{&TFormUstawieniaProgramu::FDrukuj4Radio, true, false},
                     {&TFormUstawieniaProgramu::FDrukuj2SrodekRadio, false, false},
                     {&TFormUstawieniaProgramu::FDrukuj2PolA4Radio, false, true}};
    for (const auto &p : przypadki) {
        Pokaz(1);
        QTest::mouseClick(okno.get()->*p.radio, Qt::LeftButton, {}, QPoint(4, 4));
        QTest::mouseClick(okno->FZapiszButton, Qt::LeftButton);
        EXPECT_EQ(gWP4Potwierdzenia, p.wp4);
        EXPECT_EQ(gWP4PolA4, p.polA4);
        // Reopening must select the radio again from the two flags alone.
        Pokaz(1);
        EXPECT_TRUE((okno.get()->*p.radio)->isChecked());
        okno->reject();
    }
    // Four copies win whatever the half-sheet flag holds.
    gWP4Potwierdzenia = gWP4PolA4 = true;
    Pokaz(1);
    EXPECT_TRUE(okno->FDrukuj4Radio->isChecked());
    okno->reject();
}

TEST_F(UstawieniaProgramu, PageChosenByTheCaller)
{
    // The numbers map to tabs as follows: 0 gives Raporty, 1 gives Ogolne, 3 gives Poczta, and 5
    // gives Nadruk. 7 also gives Nadruk.
    Pokaz(0);
    EXPECT_EQ(okno->FStrony->currentWidget(), okno->FStronaRaporty);
    okno->reject();
    Pokaz(3);
    EXPECT_EQ(okno->FStrony->currentWidget(), okno->FStronaPoczta);
    okno->reject();
    Pokaz(1);
    EXPECT_EQ(okno->FStrony->currentWidget(), okno->FStronaOgolne);
    okno->reject();
    Pokaz(5);
    EXPECT_EQ(okno->FStrony->currentWidget(), okno->FStronaNadruk);
    okno->reject();
    Pokaz(7);
    EXPECT_EQ(okno->FStrony->currentWidget(), okno->FStronaNadruk);
    okno->reject();
}

TEST_F(UstawieniaProgramu, PreviewBoxesFollowTheTypedMillimetres)
{
    // The arguments are the label's x, y and width, then the advert's x, y, width and height, all
    // in mm. The expected rectangles match 0.75 pixel per mm rounded down, plus a 5-pixel margin:
    // 210×297 mm gives 157×222, 125 mm gives 93, and 95 mm gives 71. The label's height is a fixed
    // 33.
    const _UkladPodgladu u = UkladPodgladu(125, 60, 80, 10, 10, 95, 130);
    EXPECT_EQ(u.strona, QRect(5, 5, 157, 222));
    EXPECT_EQ(u.etykieta, QRect(5 + 93, 5 + 45, 60, 33));
    EXPECT_EQ(u.reklama, QRect(5 + 7, 5 + 7, 71, 97));

    gRamkaAX = 125, gRamkaAY = 60, gRamkaAW = 80;
    gReklamaX = 10, gReklamaY = 10, gReklamaW = 95, gReklamaH = 130;
    gReklamaFile.clear();
    Pokaz(5);
    // The preview is the 157×222 sheet with the 5-pixel margin on every side.
    EXPECT_EQ(okno->FPodgladNadruku->size(), QSize(167, 232));
    // The widget is grabbed on every call, so each colour comes from the latest repaint.
    auto kolor = [this](QPoint p) { return okno->FPodgladNadruku->grab().toImage().pixelColor(p); };
    EXPECT_EQ(kolor(u.etykieta.topLeft()), QColor(Qt::blue));
    EXPECT_EQ(kolor(u.reklama.topLeft()), QColor(Qt::red));
    // The sheet's outline and the short form at its foot.
    EXPECT_EQ(kolor(QPoint(5, 120)), QColor(Qt::black));
    const QImage podglad = okno->FPodgladNadruku->grab().toImage();
    // Pixels close to (above 240, 200±20, 183±25) count as the form's ground. The index y > 116
    // splits the sheet into upper and lower halves.
    int tlo[2] = {0, 0};   // the form's ground in the upper and the lower half of the sheet
    for (int y = 6; y < 226; ++y)
        for (int x = 6; x < 161; ++x) {
            const QColor c = podglad.pixelColor(x, y);
            if (c.red() > 240 && qAbs(c.green() - 200) < 20 && qAbs(c.blue() - 183) < 25)
                ++tlo[y > 116];
        }
    // None of the form's ground is in the upper half and over 500 pixels are in the lower, so the
    // form is drawn only at the foot.
    EXPECT_EQ(tlo[0], 0);
    EXPECT_GT(tlo[1], 500);

    // Typing repaints the preview at once, without Zapisz.
    testy::Wpisz(okno->FAdresatXEdit, QStringLiteral("20"));
    testy::Wpisz(okno->FAdresatYEdit, QStringLiteral("200"));
    testy::Wpisz(okno->FReklamaXEdit, QStringLiteral("150"));
    // The layout is taken from the current field texts: 20 mm gives 15 px, 200 mm gives 150 px,
    // and 150 mm gives 112 px.
    const _UkladPodgladu nowy = okno->UkladPodgladuZPol();
    EXPECT_EQ(nowy.etykieta, QRect(5 + 15, 5 + 150, 60, 33));
    EXPECT_EQ(nowy.reklama.left(), 5 + 112);
    EXPECT_EQ(kolor(nowy.etykieta.topLeft()), QColor(Qt::blue));
    EXPECT_EQ(kolor(nowy.reklama.topLeft()), QColor(Qt::red));
    // The label's old position is no longer painted blue.
    EXPECT_NE(kolor(u.etykieta.topLeft()), QColor(Qt::blue));

    // An existing picture is drawn inside its box.
    const QString obraz = katalog.filePath(QStringLiteral("reklama.png"));
    QImage zielony(40, 40, QImage::Format_RGB32);
    zielony.fill(Qt::green);
    ASSERT_TRUE(zielony.save(obraz));
    testy::Wpisz(okno->FPlikReklamyEdit, obraz);
    // A readable picture is drawn scaled into the advert box, so the box's centre is green.
    EXPECT_EQ(kolor(nowy.reklama.center()), QColor(Qt::green));

    // An emptied width or height is an advert not printed: nothing of it is drawn,
    // neither its box nor its picture, nor the frame of a picture that cannot be read.
    const QString nieObraz = katalog.filePath(QStringLiteral("notatki.png"));
    {
        QFile f(nieObraz);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("to nie jest obraz");
    }
    // Scans from 5 px left of the advert box to the right edge, in rows above the box's bottom
    // plus 5. It fails on the first green, red or mid-grey pixel and reports only that one.
    const auto bezReklamy = [&](const char *opis) {
        const QImage p = okno->FPodgladNadruku->grab().toImage();
        for (int y = 0; y < p.height(); ++y)
            for (int x = nowy.reklama.left() - 5; x < p.width(); ++x) {
                const QColor c = p.pixelColor(x, y);
                // The sheet right of the form's own left edge holds no green, red or grey there.
                if (y < nowy.reklama.bottom() + 5 && (c == QColor(Qt::green) || c == QColor(Qt::red)
                                                      || (c.red() == c.green() && c.green() == c.blue()
                                                          && c.red() > 150 && c.red() < 240))) {
                    ADD_FAILURE() << opis << ": " << x << "," << y << " " << c.name().toStdString();
                    return;
                }
            }
    };
    // Width and height are emptied in turn. Each is tested with a readable picture and an
    // unreadable file, then the old text is put back.
    for (QLineEdit *rozmiar : {okno->FReklamaWEdit, okno->FReklamaHEdit}) {
        const QString byl = rozmiar->text();
        testy::Wpisz(rozmiar, QString());
        // Delete removes the old text, as the check below requires an empty field.
        testy::Klawisz(rozmiar, Qt::Key_Delete);
        ASSERT_EQ(rozmiar->text(), QString());
        testy::Wpisz(okno->FPlikReklamyEdit, obraz);
        bezReklamy("a picture");
        testy::Wpisz(okno->FPlikReklamyEdit, nieObraz);
        bezReklamy("no picture");
        testy::Wpisz(rozmiar, byl);
    }
    okno->reject();
}

// Values a hand-edited settings file held that could not stand took their
// defaults as the file was read, and the start-up said so: the window shows
// the defaults and says nothing more. Typed values that cannot stand (a label
// of no size, a size or a position beyond the sheet) take their defaults on
// "Zapisz", with a word; typed values on the sheet stay, even past
// its edge, and so does an advert of no size, which is not printed.
TEST_F(UstawieniaProgramu, ValuesThatCannotStandTakeTheirDefaultsWithOneWord)
{
    // Both values lie beyond the sheet; reading replaces them with defaults.
    testutil::writeFile(gPlikUstawien, "[Ustawienia]\ngRamkaAX=-50\ngReklamaY=400\n");
    WczytajKonfiguracje(gPlikUstawien);
    Pokaz(5);
    // A short wait lets any queued message arrive before the list is checked.
    QTest::qWait(50);
    EXPECT_TRUE(komunikaty.isEmpty()) << komunikaty.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(okno->FAdresatXEdit->text(), QStringLiteral("125"));
    EXPECT_EQ(okno->FReklamaYEdit->text(), QStringLiteral("10"));
    testy::Klawisz(okno.get(), Qt::Key_Escape);
    EXPECT_FALSE(okno->isVisible());

    Pokaz(5);
    // Advert x 9999 and height 400 lie beyond the sheet, and a label width of 300 is too wide.
    // Label x 140 is on the sheet and stays.
    testy::Wpisz(okno->FReklamaXEdit, QStringLiteral("9999"));
    testy::Wpisz(okno->FReklamaHEdit, QStringLiteral("400"));
    testy::Wpisz(okno->FAdresatWEdit, QStringLiteral("300"));
    testy::Wpisz(okno->FAdresatXEdit, QStringLiteral("140"));
    QTest::mouseClick(okno->FZapiszButton, Qt::LeftButton);
    EXPECT_FALSE(okno->isVisible());
    // The message lists the label width, then the advert x, then the advert height, regardless of
    // the order they were typed in; each entry gives the typed value and its default.
    EXPECT_EQ(komunikaty, QStringList(QStringLiteral("Wpisanych wartości nadruku nie można użyć na kartce A4 "
                                                     "(210 × 297 mm); w ich miejsce przyjęto domyślne:\n"
                                                     "Etykieta adresowa, szerokość ramki: 300 mm → 80 mm\n"
                                                     "Reklama, odległość od lewej krawędzi strony: 9999 mm → 10 mm\n"
                                                     "Reklama, wysokość: 400 mm → 130 mm\n"
                                                     "Sprawdź je na stronie „Nadruk [reklama, etykieta adresowa]”.")));
    // Only the three refused values changed. Label x keeps the typed 140.
    EXPECT_EQ(std::vector<int>({gRamkaAX, gRamkaAY, gRamkaAW, gReklamaX, gReklamaY, gReklamaW, gReklamaH}),
              std::vector<int>({140, 60, 80, 10, 10, 95, 130}));

    // The advert's size typed as 0 or emptied is an advert not printed: it stays so,
    // without a word; the label's width takes its default as ever.
    komunikaty.clear();
    Pokaz(5);
    // An emptied width is stored as 0 and height "0" is also 0. Both mean the advert is not
    // printed, and no message is shown.
    testy::Wpisz(okno->FReklamaWEdit, QString());
    testy::Klawisz(okno->FReklamaWEdit, Qt::Key_Delete);
    testy::Wpisz(okno->FReklamaHEdit, QStringLiteral("0"));
    QTest::mouseClick(okno->FZapiszButton, Qt::LeftButton);
    EXPECT_FALSE(okno->isVisible());
    EXPECT_TRUE(komunikaty.isEmpty()) << komunikaty.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(std::vector<int>({gRamkaAX, gRamkaAY, gRamkaAW, gReklamaX, gReklamaY, gReklamaW, gReklamaH}),
              std::vector<int>({140, 60, 80, 10, 10, 0, 0}));
    Pokaz(5);
    // The emptied width comes back shown as "0".
    EXPECT_EQ(okno->FReklamaWEdit->text(), QStringLiteral("0"));
    // A label width of 0 is refused, unlike the advert size, and takes 80 mm.
    testy::Wpisz(okno->FAdresatWEdit, QStringLiteral("0"));
    QTest::mouseClick(okno->FZapiszButton, Qt::LeftButton);
    EXPECT_EQ(komunikaty, QStringList(QStringLiteral("Wpisanych wartości nadruku nie można użyć na kartce A4 "
                                                     "(210 × 297 mm); w ich miejsce przyjęto domyślne:\n"
                                                     "Etykieta adresowa, szerokość ramki: 0 mm → 80 mm\n"
                                                     "Sprawdź je na stronie „Nadruk [reklama, etykieta adresowa]”.")));
    EXPECT_EQ(gRamkaAW, 80);
    EXPECT_EQ(gReklamaW, 0);
}

TEST_F(UstawieniaProgramu, LocalSettingsSwitchCopiesAndDeletesAtOnce)
{
    const QString uzytkownika = gKatalogUstawien + QStringLiteral("kestrino.ini");
    const QString lokalny = gKatalogProgramu + QStringLiteral("kestrino.ini");
    {
        QFile f(uzytkownika);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The user file holds a password, to check that the copy keeps both the bytes and the
        // owner-only permissions.
        f.write("[Poczta]\nSMTPPass=tajne\n");
    }
    Pokaz(1);
    EXPECT_FALSE(okno->FLokalneCheck->isChecked());
    QTest::mouseClick(okno->FLokalneCheck, Qt::LeftButton, {}, QPoint(4, 4));
    QTest::mouseClick(okno->FZapiszButton, Qt::LeftButton);
    EXPECT_TRUE(lokalne);
    EXPECT_EQ(gPlikUstawien, lokalny);
    EXPECT_EQ(testutil::fileBytes(lokalny), QByteArray("[Poczta]\nSMTPPass=tajne\n"));
    EXPECT_EQ(QFile::permissions(lokalny) & 0x0077, QFileDevice::Permissions());
    // Hidden entries are listed too, so any leftover temporary or hidden file would make the check
    // fail.
    EXPECT_EQ(QDir(gKatalogProgramu).entryList(QDir::Files | QDir::Hidden), QStringList(QStringLiteral("kestrino.ini")));

    Pokaz(1);
    EXPECT_TRUE(okno->FLokalneCheck->isChecked());
    QTest::mouseClick(okno->FLokalneCheck, Qt::LeftButton, {}, QPoint(4, 4));
    // Switching back deletes the local copy and points gPlikUstawien at the user file, which is
    // still there.
    QTest::mouseClick(okno->FZapiszButton, Qt::LeftButton);
    EXPECT_FALSE(lokalne);
    EXPECT_EQ(gPlikUstawien, uzytkownika);
    EXPECT_FALSE(QFile::exists(lokalny));
    EXPECT_TRUE(QFile::exists(uzytkownika));
    EXPECT_TRUE(komunikaty.isEmpty());
}

TEST_F(UstawieniaProgramu, FailedSwitchIsReportedAndLeavesTheFilesAsTheyWere)
{
    const QString uzytkownika = gKatalogUstawien + QStringLiteral("kestrino.ini");
    {
        QFile f(uzytkownika);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Poczta]\nSMTPPass=tajne\n");
    }
    // A program "folder" that is a file: nothing can be written there.
    const QString plik = katalog.filePath(QStringLiteral("nie-folder"));
    {
        QFile f(plik);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // The program folder path runs through a regular file, so nothing can be created there.
    gKatalogProgramu = plik + QLatin1Char('/');
    // PrzelaczUstawieniaLokalne takes the wanted state and the flag, and returns the message to
    // show, or none.
    EXPECT_EQ(PrzelaczUstawieniaLokalne(true, lokalne),
              QStringLiteral("Nie można przenieść lokalnych ustawień.\nSprawdź czy masz prawo zapisu do folderu [")
                  + gKatalogProgramu + QStringLiteral("]"));
    // After the failure, the flag, the settings path and the user file are all unchanged.
    EXPECT_FALSE(lokalne);
    EXPECT_EQ(gPlikUstawien, uzytkownika);
    EXPECT_EQ(testutil::fileBytes(uzytkownika), QByteArray("[Poczta]\nSMTPPass=tajne\n"));

    // A copy that cannot be deleted stays the file in use.
    gKatalogProgramu = katalog.path() + QStringLiteral("/program/");
    const QString lokalny = gKatalogProgramu + QStringLiteral("kestrino.ini");
    // A folder with content stands where the local file is, so deleting it fails.
    ASSERT_TRUE(QDir().mkpath(lokalny + QStringLiteral("/zajete")));
    // This sets up the state of local settings in use, so the dialog tries to switch them off.
    lokalne = true;
    gPlikUstawien = lokalny;
    Pokaz(1);
    QTest::mouseClick(okno->FLokalneCheck, Qt::LeftButton, {}, QPoint(4, 4));
    QTest::mouseClick(okno->FZapiszButton, Qt::LeftButton);
    // One message is shown, and the local file stays in use, with the checkbox shown checked.
    ASSERT_EQ(komunikaty.size(), 1);
    EXPECT_TRUE(komunikaty[0].startsWith(QStringLiteral("Nie można usunąć lokalnych ustawień [") + lokalny));
    EXPECT_TRUE(lokalne);
    EXPECT_EQ(gPlikUstawien, lokalny);
    EXPECT_TRUE(okno->FLokalneCheck->isChecked());
}

// The default fee goes into every new transfer, which is stored as a number:
// one that is no amount is refused here, where it is typed.
TEST_F(UstawieniaProgramu, DefaultFeeMustBeAnAmount)
{
    gKwotaOplaty = QStringLiteral("1,50");
    // The dialog opens on tab 3, but the refusal switches it to the tab holding the fee field.
    Pokaz(3);
    testy::Wpisz(okno->FOplataEdit, QStringLiteral("2 zł"));
    QTest::mouseClick(okno->FZapiszButton, Qt::LeftButton);
    EXPECT_EQ(komunikaty, QStringList(QStringLiteral(
                              "Domyślna kwota opłaty [2 zł] nie jest kwotą: wpisz kwotę, np. 2,50, albo zostaw pole puste.")));
    EXPECT_TRUE(okno->isVisible());
    EXPECT_EQ(okno->FStrony->currentWidget(), okno->FStronaOgolne);
    EXPECT_EQ(gKwotaOplaty, QStringLiteral("1,50"));
    // A valid amount, and also an empty field, is accepted and stored as typed.
    for (const QString &dobra : {QStringLiteral("2,50"), QString()}) {
        Pokaz(1);
        testy::Wpisz(okno->FOplataEdit, dobra);
        if (dobra.isEmpty())
            testy::Klawisz(okno.get(), Qt::Key_Delete); // the selected old text goes
        QTest::mouseClick(okno->FZapiszButton, Qt::LeftButton);
        EXPECT_FALSE(okno->isVisible());
        EXPECT_EQ(gKwotaOplaty, dobra);
    }
    // Only the first refusal produced a message.
    EXPECT_EQ(komunikaty.size(), 1);
}

// The default fee goes into every new transfer, whose form has four boxes
// for it: a longer one is refused where it is typed, with the reason.
TEST_F(UstawieniaProgramu, DefaultFeeMustFitTheFourBoxes)
{
    gKwotaOplaty = QStringLiteral("1,50");
    Pokaz(1);
    // Eight characters do not fit the four boxes.
    testy::Wpisz(okno->FOplataEdit, QStringLiteral("12345,67"));
    QTest::mouseClick(okno->FZapiszButton, Qt::LeftButton);
    EXPECT_EQ(komunikaty, QStringList(QStringLiteral("Domyślna kwota opłaty [12345,67] nie zmieści się w czterech "
                                                     "kratkach opłaty na druku: wpisz najwyżej 4 znaki, np. 2,50 "
                                                     "albo 12.")));
    EXPECT_TRUE(okno->isVisible());
    EXPECT_EQ(okno->FStrony->currentWidget(), okno->FStronaOgolne);
    // Focus returns to the fee field so it can be corrected.
    EXPECT_EQ(okno->focusWidget(), okno->FOplataEdit);
    EXPECT_EQ(gKwotaOplaty, QStringLiteral("1,50"));
    testy::Wpisz(okno->FOplataEdit, QStringLiteral("12"));
    QTest::mouseClick(okno->FZapiszButton, Qt::LeftButton);
    EXPECT_FALSE(okno->isVisible());
    EXPECT_EQ(gKwotaOplaty, QStringLiteral("12"));
    EXPECT_EQ(komunikaty.size(), 1);
}

// A default fee is taken by the number it is, not by how many characters it
// is typed with: "12,00" is 12, which fits the four boxes. Taken once, it is
// taken again when the dialog is closed with "Zapisz" unchanged.
TEST_F(UstawieniaProgramu, DefaultFeeTakenOnceIsTakenAgain)
{
    // "12,00" and "99,00" have five characters but are accepted, since the check looks at the
    // number. Each value is also saved a second time unchanged.
    for (const char *oplata : {"10", "12", "12,00", "12,5", "2,50", "0", "99,00"}) {
        SCOPED_TRACE(oplata);
        gKwotaOplaty = QStringLiteral("1,50");
        Pokaz(1);
        testy::Wpisz(okno->FOplataEdit, QString::fromUtf8(oplata));
        QTest::mouseClick(okno->FZapiszButton, Qt::LeftButton);
        EXPECT_TRUE(komunikaty.isEmpty()) << komunikaty.join(QLatin1Char('|')).toStdString();
        EXPECT_FALSE(okno->isVisible());
        // The text is stored as typed, not in a normalised form.
        EXPECT_EQ(gKwotaOplaty, QString::fromUtf8(oplata));
        Pokaz(1);
        EXPECT_EQ(okno->FOplataEdit->text(), QString::fromUtf8(oplata));
        QTest::mouseClick(okno->FZapiszButton, Qt::LeftButton);
        EXPECT_TRUE(komunikaty.isEmpty()) << komunikaty.join(QLatin1Char('|')).toStdString();
        EXPECT_FALSE(okno->isVisible());
        EXPECT_EQ(gKwotaOplaty, QString::fromUtf8(oplata));
        // The window is hidden before the next value reopens it.
        okno->hide();
    }
}

} // namespace
