// The e-mail window: preparing, templates with their placeholders, the
// template register and the settings it opens, and sending through a real
// SMTP server on 127.0.0.1, with its success and failure messages.
#include "app/FormNawigator.h"
#include "app/PoleceniaRejestru.h"
#include "dialogs/UstawieniaProgramu.h"
#include "mail/SendEmail.h"
#include "mail/Smtp.h"
#include "mail/SzablonyWiadomosci.h"
#include "registers/NabywcyLista.h"
#include "platform/Clock.h"
#include "platform/Messages.h"
#include "store/Faktura.h"
#include "tests/support/BazaTestowa.h"
#include "tests/support/Klawiatura.h"
#include "tests/support/Komunikaty.h"
#include "tests/support/Malowanie.h"
#include "tests/support/SerwerPoczty.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTableView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

std::string U(const QString &t) { return t.toStdString(); }

// The fixture gives each test a fresh test database, a local mail server helper, its own e-mail
// window and a recorder of shown messages; the gSMTP globals hold the mail settings that the
// window sends with.
class OknoPoczty : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The clock is fixed at 5 March 2021, 10:00, so date placeholders give fixed text. For
        // example, #DZISIAJ_7# gives 5 + 7 days = 12-03-2021.
        platform::setNow(QDateTime(QDate(2021, 3, 5), QTime(10, 0)));
        // Every message box is answered Ok at once instead of waiting for a user. The hook also
        // records its icon and how many messages the server had already received at that moment,
        // which lets a test check that success is announced only after the server accepted the
        // message.
        komunikaty.odpowiedz = [this](const platform::Message &m) {
            ikony << m.icon;
            odebraneWChwiliKomunikatu << serwer.Odebrane().size();
            return platform::Button::Ok;
        };
        // Settings point at a local server with no login. Each test that connects sets gSMTPPort
        // itself.
        gSMTPSerwer = QStringLiteral("127.0.0.1");
        gSMTPUser.clear();
        gSMTPPass.clear();
        // A sender name with Polish letters makes the From header need encoding on every send.
        gSMTPOd = QStringLiteral("Biuro Łódź");
        gSMTPEmail = QStringLiteral("biuro@kestrino.test");
    }
    void TearDown() override
    {
        // The window is hidden so nothing stays shown into the next test. The clock goes back to
        // real time, and the trusted certificate and login settings are cleared because they are
        // globals that outlive the fixture.
        okno.hide();
        platform::setNow(std::nullopt);
        poczta::UstawZaufaneCertyfikaty(QString());
        gSMTPSerwer.clear();
        gSMTPPass.clear();
        gSMTPUser.clear();
    }
    // Our server with STARTTLS (a certificate trusted here) and a login.
    void UruchomZLogowaniem()
    {
        // The server demands the user "biuro" with the password "sekret". Each test sets gSMTPPass
        // itself, choosing the right or a wrong one.
        ASSERT_TRUE(serwer.UruchomZTls({QStringLiteral("--login"), QStringLiteral("biuro:sekret")}));
        // Trusting this server's certificate lets the STARTTLS handshake pass. Without it, the
        // sending would stop at the certificate check before any login.
        poczta::UstawZaufaneCertyfikaty(serwer.Certyfikat());
        gSMTPPort = serwer.port;
        gSMTPUser = QStringLiteral("biuro");
    }
    void Szablon(const QString &temat, const QString &tresc)
    {
        // Adds one template row to the data file now open. The key is left to the database, and a
        // test later checks that it is positive.
        ASSERT_TRUE(baza.sql(QStringLiteral("INSERT INTO SL_SZABLONY ( TEMAT, TRESC ) values ('%1','%2')")
                                 .arg(temat, tresc)));
    }
    QStringList Pozycje() const
    {
        // Returns the texts of the combo in their shown order, so a test can check both the
        // contents and the sorting.
        QStringList l;
        for (int i = 0; i < okno.FSzablonCombo->count(); ++i)
            l << okno.FSzablonCombo->itemText(i);
        return l;
    }
    // Presses "Wyślij" and waits for what the window then says: the exchange
    // with the server runs beside the window.
    void Wyslij()
    {
        // The count is taken before the click, so the wait ends on a message from this sending and
        // not on one left from an earlier sending in the same test.
        const qsizetype przed = komunikaty.size();
        okno.FWyslijButton->click();
        // The wait allows 90 s because a failing exchange may run out the program's own time
        // limits before anything is said.
        EXPECT_TRUE(QTest::qWaitFor([&] { return komunikaty.size() > przed; }, 90000)) << "nothing was said";
    }
    // Opens the template list and picks an item with the keys, as a user does.
    void WybierzSzablon(int pozycja)
    {
        // Opening and closing the popup is what makes the list load its items. Home followed by
        // pozycja presses of Down then selects that item the way a keyboard user does, so the
        // selection handlers run.
        okno.FSzablonCombo->showPopup();
        okno.FSzablonCombo->hidePopup();
        okno.FSzablonCombo->setFocus();
        QTest::keyClick(okno.FSzablonCombo, Qt::Key_Home);
        for (int i = 0; i < pozycja; ++i)
            QTest::keyClick(okno.FSzablonCombo, Qt::Key_Down);
    }

    testy::BazaTestowa baza;
    testy::SerwerPoczty serwer;
    TFormSendEmail okno;
    // komunikaty records each message text that was shown. ikony and odebraneWChwiliKomunikatu are
    // filled by the hook in SetUp with one entry per message, so index i of all three belongs to
    // the same message.
    testy::Komunikaty komunikaty;
    QList<platform::Icon> ikony;
    QList<int> odebraneWChwiliKomunikatu;
};

TEST_F(OknoPoczty, PreparingResetsTheWindowAndFollowsTheDataFile)
{
    ASSERT_TRUE(baza.gotowa());
    // Leftovers from an earlier message are set up on purpose, so that preparation is seen to
    // clear the body, the document number and the amount.
    okno.FTrescMemo->setPlainText(QStringLiteral("stara treść"));
    okno.NumerDokumentu = QStringLiteral("FV/1");
    okno.KwotaDokumentu = QStringLiteral("12,00");
    // Preparation puts its three arguments into recipient, subject and attachment, clears
    // everything else and keeps the window on top.
    okno.PrzygotujWiadomosc(QStringLiteral("jan@firma.pl"), QStringLiteral("Temat"), QStringLiteral("/tmp/a.pdf"));
    EXPECT_EQ(okno.windowTitle(), QStringLiteral("Wysyłanie wiadomości"));
    EXPECT_TRUE(okno.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(okno.FDoEdit->text(), QStringLiteral("jan@firma.pl"));
    EXPECT_EQ(okno.FTematEdit->text(), QStringLiteral("Temat"));
    EXPECT_EQ(okno.FZalacznikEdit->text(), QStringLiteral("/tmp/a.pdf"));
    EXPECT_TRUE(okno.FTrescMemo->toPlainText().isEmpty());
    EXPECT_TRUE(okno.NumerDokumentu.isEmpty());
    EXPECT_TRUE(okno.KwotaDokumentu.isEmpty());
    EXPECT_TRUE(okno.FSzablonyButton->isEnabled());
    EXPECT_TRUE(okno.FSzablonCombo->isEnabled());

    // With the data file closed, the next preparation disables the template controls and the
    // recipient picker, which all need the database.
    baza.modul->Baza.close();
    // Empty arguments also clear the recipient left from the first preparation.
    okno.PrzygotujWiadomosc(QString(), QString(), QString());
    EXPECT_FALSE(okno.FSzablonyButton->isEnabled());
    EXPECT_FALSE(okno.FSzablonCombo->isEnabled());
    EXPECT_FALSE(okno.FWybierzButton->isEnabled());
    EXPECT_TRUE(okno.FDoEdit->text().isEmpty());
}

TEST_F(OknoPoczty, ATemplateFillsSubjectAndBodyWithItsPlaceholdersReplaced)
{
    // The first template uses every placeholder. In the subject, #DZISIAJ_7# gives 12-03-2021.
    // Number, date and amount are empty after preparation, so they vanish. The lowercase #dzisiaj#
    // is not a placeholder and stays as typed.
    Szablon(QStringLiteral("Faktura #DZISIAJ_7#"),
            QStringLiteral("Dzień dobry,\r\ndokument #NUMER_DOKUMENTU# z #DATA_DOKUMENTU# na #KWOTA_DOKUMENTU#.\r\n"
                           "Dziś #DZISIAJ#, #dzisiaj# zostaje."));
    Szablon(QStringLiteral("Monit"), QStringLiteral("Termin: #DZISIAJ_14#"));
    okno.PrzygotujWiadomosc(QStringLiteral("jan@firma.pl"), QString(), QString());
    // Whatever the user typed here is overwritten by the chosen template's subject and body.
    okno.FTematEdit->setText(QStringLiteral("to, co wpisał użytkownik"));
    okno.FTrescMemo->setPlainText(QStringLiteral("też do zastąpienia"));

    WybierzSzablon(0);
    // Items are sorted by subject, and each carries the database key as item data.
    EXPECT_EQ(Pozycje(), (QStringList{QStringLiteral("Faktura #DZISIAJ_7#"), QStringLiteral("Monit")}));
    EXPECT_GT(okno.FSzablonCombo->itemData(0).toInt(), 0);
    EXPECT_EQ(okno.FTematEdit->text(), QStringLiteral("Faktura 12-03-2021"));
    // The CR LF stored in the body arrives as LF in the editor. The double spaces are where the
    // empty number, date and amount were removed.
    EXPECT_EQ(U(okno.FTrescMemo->toPlainText()),
              U(QStringLiteral("Dzień dobry,\ndokument  z  na .\nDziś 05-03-2021, #dzisiaj# zostaje.")));
    WybierzSzablon(1);
    EXPECT_EQ(okno.FTematEdit->text(), QStringLiteral("Monit"));
    // 5 March + 14 days = 19-03-2021.
    EXPECT_EQ(okno.FTrescMemo->toPlainText(), QStringLiteral("Termin: 19-03-2021"));

    // A list with items is not read again ...
    Szablon(QStringLiteral("Życzenia"), QStringLiteral("x"));
    okno.FSzablonCombo->showPopup();
    okno.FSzablonCombo->hidePopup();
    // Still two items: a loaded list is kept, even though a third template now exists in the
    // database.
    EXPECT_EQ(Pozycje().size(), 2);
    // ... until the template register has been open; a new preparation keeps the items.
    QTimer::singleShot(0, &FormSzablony(), [] {
        EXPECT_TRUE(FormSzablony().isVisible());
        EXPECT_EQ(FormSzablony().FSzablonCombo->count(), 3);
        FormSzablony().reject();
    });
    okno.FSzablonyButton->click();
    // After the register closes, the list and the selection are emptied, so the next popup reads
    // the three templates afresh.
    EXPECT_TRUE(Pozycje().isEmpty());
    EXPECT_EQ(okno.FSzablonCombo->currentIndex(), -1);
    okno.FSzablonCombo->showPopup();
    okno.FSzablonCombo->hidePopup();
    EXPECT_EQ(Pozycje().size(), 3);
    // A new preparation keeps the loaded items and leaves nothing selected.
    okno.PrzygotujWiadomosc(QString(), QString(), QString());
    EXPECT_EQ(Pozycje().size(), 3);
    EXPECT_EQ(okno.FSzablonCombo->currentIndex(), -1);
    // None of this shows a message.
    EXPECT_TRUE(komunikaty.isEmpty());
}

// The list kept between openings belongs to the data file it was read from:
// after another file is opened the list offers that file's templates, and a
// choice fills in that file's text, never one of the old file under the same key.
TEST_F(OknoPoczty, TemplatesComeFromTheDataFileNowOpen)
{
    // The first data file gets one template, which gets loaded into the window's list.
    Szablon(QStringLiteral("Monit pierwszego pliku"), QStringLiteral("stara treść"));
    okno.PrzygotujWiadomosc(QString(), QString(), QString());
    WybierzSzablon(0);
    ASSERT_EQ(Pozycje(), QStringList{QStringLiteral("Monit pierwszego pliku")});

    // The second data file is a copy of the build's tempdb, made writable by its owner so that the
    // inserts below can be stored.
    const QString drugi = baza.katalog.filePath(QStringLiteral("drugi.kes"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(KESTRINO_BUILD_DIR "/tempdb"), drugi));
    QFile::setPermissions(drugi, QFile::ReadOwner | QFile::WriteOwner);
    // The module switches files under the window, and the window itself is not told about it.
    baza.modul->Baza.close();
    baza.modul->Baza.open(drugi, DomyslneHasloBazy());
    Szablon(QStringLiteral("Życzenia"), QStringLiteral("Wesołych Świąt"));
    Szablon(QStringLiteral("Zaproszenie"), QStringLiteral("Zapraszamy"));

    // Preparing again after the switch must offer only the second file's templates.
    okno.PrzygotujWiadomosc(QString(), QString(), QString());
    WybierzSzablon(0);
    // Sorted by subject, "Zaproszenie" comes before "Życzenia", so item 0 fills in "Zaproszenie"
    // and its own body.
    EXPECT_EQ(Pozycje(), (QStringList{QStringLiteral("Zaproszenie"), QStringLiteral("Życzenia")}));
    EXPECT_EQ(okno.FTematEdit->text(), QStringLiteral("Zaproszenie"));
    EXPECT_EQ(okno.FTrescMemo->toPlainText(), QStringLiteral("Zapraszamy"));
    EXPECT_TRUE(komunikaty.isEmpty());
}

TEST_F(OknoPoczty, SendsWithLoginAndAttachmentAndReportsSuccessOnlyAfterAcceptance)
{
    UruchomZLogowaniem();
    gSMTPPass = QStringLiteral("sekret");
    // The file name has a space and an en dash, so the attachment name needs encoding.
    const QString plik = baza.katalog.filePath(QStringLiteral("Przelew – kopia.pdf"));
    QFile f(plik);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The content is 12 bytes: the 9-character "%PDF-1.4\n" followed by three raw bytes that are
    // not text, so the attachment must travel byte for byte.
    f.write(QByteArray("%PDF-1.4\n\x01\x02\xff", 12));
    f.close();

    okno.PrzygotujWiadomosc(QStringLiteral("jan@firma.pl"), QString(), QString());
    okno.show();
    okno.activateWindow();
    // testy::Wpisz sends real key events, and those need the window to be active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&okno));
    testy::Wpisz(okno.FTematEdit, QStringLiteral("Przelew – zażółć"));
    testy::Wpisz(okno.FTrescMemo, QStringLiteral("Treść"));
    // WyborPliku stands in for the file dialog. The button copies the path it returns into the
    // attachment field.
    okno.WyborPliku = [&](QWidget *, const QString &) { return plik; };
    okno.FZalacznikButton->click();
    EXPECT_EQ(okno.FZalacznikEdit->text(), plik);
    // Enter in a field does not send.
    okno.FDoEdit->setFocus();
    // Return pressed in the recipient field must not trigger sending through a default button.
    testy::Klawisz(&okno, Qt::Key_Return);
    EXPECT_TRUE(serwer.Odebrane().isEmpty());

    Wyslij();
    ASSERT_EQ(komunikaty, QStringList{QStringLiteral("Wiadomość została wysłana pomyślnie!")});
    // At the moment the success message appeared, the server already had exactly one message. So
    // success is reported only after acceptance.
    EXPECT_EQ(odebraneWChwiliKomunikatu, QList<int>{1});
    // The window stays open after a successful sending.
    EXPECT_TRUE(okno.isVisible());
    const QJsonObject o = testy::CzytajWiadomosc(serwer.Odebrane().first());
    EXPECT_EQ(U(o.value(QLatin1String("subject")).toString()), U(QStringLiteral("Przelew – zażółć")));
    EXPECT_EQ(U(o.value(QLatin1String("from_name")).toString()), U(QStringLiteral("Biuro Łódź")));
    const QJsonArray zal = o.value(QLatin1String("attachments")).toArray();
    ASSERT_EQ(zal.size(), 1);
    EXPECT_EQ(U(zal[0].toObject().value(QLatin1String("filename")).toString()), U(QStringLiteral("Przelew – kopia.pdf")));
    EXPECT_EQ(QByteArray::fromBase64(zal[0].toObject().value(QLatin1String("data")).toString().toLatin1()),
              QByteArray("%PDF-1.4\n\x01\x02\xff", 12));
    // Koperta(0) is the envelope of the first message. Its login shows that the user from the
    // settings authenticated.
    EXPECT_EQ(serwer.Koperta(0).value(QLatin1String("login")).toString(), QStringLiteral("biuro"));

    // A second sending goes to the current recipient only.
    okno.FDoEdit->setText(QStringLiteral("ewa@firma.pl"));
    Wyslij();
    ASSERT_EQ(serwer.Odebrane().size(), 2);
    EXPECT_EQ(serwer.Koperta(1).value(QLatin1String("rcpt_tos")).toArray(), QJsonArray{QStringLiteral("ewa@firma.pl")});
    // Two sendings produced two success messages and nothing else.
    EXPECT_EQ(komunikaty.size(), 2);
}

TEST_F(OknoPoczty, FailuresAreNamedWithoutThePasswordAndTheTextsStay)
{
    UruchomZLogowaniem();
    // A wrong password makes the server refuse the login.
    gSMTPPass = QStringLiteral("Zle-Haslo-77");
    okno.PrzygotujWiadomosc(QStringLiteral("jan@firma.pl"), QStringLiteral("Temat"), QString());
    okno.FTrescMemo->setPlainText(QStringLiteral("Ważna treść"));
    Wyslij();
    ASSERT_EQ(komunikaty.size(), 1);
    // Compared as a prefix because the server's own answer may follow the sentence.
    EXPECT_TRUE(komunikaty[0].startsWith(QStringLiteral("Serwer poczty odrzucił logowanie użytkownika „biuro”.")))
        << U(komunikaty[0]);
    // The password must not appear in the text the user sees.
    EXPECT_FALSE(komunikaty[0].contains(gSMTPPass));
    EXPECT_EQ(ikony[0], platform::Icon::Error);

    // A second address after a comma is refused before anything is sent.
    gSMTPPass = QStringLiteral("sekret");
    // The comma-separated second address is refused by the checks before any connection is made.
    okno.FDoEdit->setText(QStringLiteral("jan@firma.pl, ktos@inny.pl"));
    Wyslij();
    ASSERT_EQ(komunikaty.size(), 2);
    EXPECT_TRUE(komunikaty[1].startsWith(QStringLiteral("W polu „Wyślij do” musi być jeden poprawny adres e-mail")));
    // An attachment path with a typo: named, and nothing is sent.
    okno.FDoEdit->setText(QStringLiteral("jan@firma.pl"));
    // The path names a file that does not exist.
    const QString literowka = baza.katalog.filePath(QStringLiteral("fakturra.pdf"));
    okno.FZalacznikEdit->setText(literowka);
    Wyslij();
    ASSERT_EQ(komunikaty.size(), 3);
    EXPECT_EQ(U(komunikaty[2]), U(QStringLiteral("Nie ma pliku załącznika „%1”. Popraw ścieżkę w polu „Załącznik” "
                                                 "albo ją usuń. Wiadomość nie została wysłana.")
                                      .arg(literowka)));
    // Across all three tries, the server received nothing.
    EXPECT_TRUE(serwer.Odebrane().isEmpty());
    // After a failure, subject and body stay as they were, so the user can correct the problem and
    // send again.
    EXPECT_EQ(okno.FTematEdit->text(), QStringLiteral("Temat"));
    EXPECT_EQ(okno.FTrescMemo->toPlainText(), QStringLiteral("Ważna treść"));
    EXPECT_FALSE(komunikaty.contains(QStringLiteral("Wiadomość została wysłana pomyślnie!")));
}

TEST_F(OknoPoczty, SettingsOpenOnTheMailPageAndApplyToTheNextSending)
{
    ASSERT_TRUE(serwer.Uruchom());
    // Port 1 is expected to have nothing listening, so a success below can only come from the port
    // saved through the settings dialog.
    gSMTPPort = 1; // nothing listens there
    okno.PrzygotujWiadomosc(QStringLiteral("jan@firma.pl"), QStringLiteral("Temat"), QString());
    okno.show();
    // Queued before the click, so these steps run inside the event loop of the settings dialog
    // that the button opens.
    QTimer::singleShot(0, &FormUstawieniaProgramu(), [this] {
        TFormUstawieniaProgramu &u = FormUstawieniaProgramu();
        // Shown above the e-mail window, which stays on top of the program.
        EXPECT_EQ(u.windowHandle()->transientParent(), okno.windowHandle());
        EXPECT_EQ(u.FStrony->currentWidget(), u.FStronaPoczta);
        // The password field is masked.
        EXPECT_EQ(u.FHasloEdit->echoMode(), QLineEdit::Password);
        u.FPortEdit->setText(QString::number(serwer.port));
        // Saving may close the dialog. If it is still open, reject ends its loop so that the click
        // returns.
        u.FZapiszButton->click();
        if (u.isVisible())
            u.reject();
    });
    okno.FUstawieniaButton->click();
    // The saved port is in the global setting before the next sending starts.
    EXPECT_EQ(gSMTPPort, serwer.port);
    Wyslij();
    EXPECT_EQ(komunikaty.value(0), QStringLiteral("Wiadomość została wysłana pomyślnie!"));
    EXPECT_EQ(serwer.Odebrane().size(), 1);
}

// A server that greets and then falls silent at the sender's address: while
// the program waits for it (up to its own limits, a minute and more) the
// window paints and the event loop runs, under the busy cursor; closing the
// window gives the sending up: the connection is closed at once, the cursor
// goes and nothing is said afterwards.
TEST_F(OknoPoczty, WindowPaintsWhileSendingAndClosingGivesTheSendingUp)
{
    // The server greets and then stops answering from the MAIL command on.
    ASSERT_TRUE(serwer.Uruchom({QStringLiteral("--milczy-od"), QStringLiteral("MAIL")}));
    gSMTPPort = serwer.port;
    okno.PrzygotujWiadomosc(QStringLiteral("jan@firma.pl"), QStringLiteral("Temat"), QString());
    okno.FTrescMemo->setPlainText(QStringLiteral("Treść"));
    okno.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&okno));
    // The counter tracks the window's paints in malowania and loop ticks in tykniecia, which the
    // check below compares before and after.
    testy::LicznikMalowania licznik(&okno);

    // The click returns while the exchange continues beside the window.
    okno.FWyslijButton->click();
    // The server has the sender's address and keeps silent.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !serwer.Milczenia().isEmpty(); }, 30000));
    EXPECT_EQ(serwer.Milczenia(), QStringList{QStringLiteral("MAIL")});
    EXPECT_TRUE(komunikaty.isEmpty()) << U(komunikaty.join(QLatin1Char('\n')));
    // While sending, the busy cursor is set as the application's override cursor.
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // What the user types meanwhile is painted, and the loop goes on.
    licznik.malowania = 0;
    const int tyknieciaPrzedTym = licznik.tykniecia;
    okno.FTematEdit->setText(QStringLiteral("Temat poprawiony"));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return licznik.malowania > 0 && licznik.tykniecia >= tyknieciaPrzedTym + 5; }, 5000))
        << "painted " << licznik.malowania << " times, " << licznik.tykniecia - tyknieciaPrzedTym << " ticks";
    EXPECT_TRUE(komunikaty.isEmpty());
    // No disconnection yet: the connection is still open while the server is silent.
    EXPECT_EQ(serwer.Rozlaczenia(), 0);

    // Closed while the server is silent: the sending is given up with it.
    okno.FZamknijButton->click();
    // Closing takes effect at once: the window is hidden and the override cursor is gone as soon
    // as the click returns.
    EXPECT_FALSE(okno.isVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // Within 10 s the server sees its one connection closed.
    EXPECT_TRUE(QTest::qWaitFor([this] { return serwer.Rozlaczenia() == 1; }, 10000))
        << "the connection stays open after the window closed";
    // Half a second lets any late result arrive. Even then, no message may follow the closed
    // window.
    QTest::qWait(500);
    EXPECT_TRUE(komunikaty.isEmpty()) << U(komunikaty.join(QLatin1Char('\n')));
    EXPECT_TRUE(serwer.Odebrane().isEmpty());
}

TEST_F(OknoPoczty, TabWalksTheControlsAsShownAndEscapeClosesTheWindow)
{
    okno.PrzygotujWiadomosc(QString(), QString(), QString());
    QStringList kolejnosc;
    // The steps are queued before exec, so they run inside its event loop. The final Escape ends
    // exec with Rejected.
    QTimer::singleShot(0, &okno, [this, &kolejnosc] {
        okno.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&okno));
        okno.FDoEdit->setFocus();
        // Ten presses of Tab from the recipient field record which widget holds focus after each
        // press.
        for (int i = 0; i < 10; ++i) {
            testy::Klawisz(&okno, Qt::Key_Tab);
            kolejnosc << QApplication::focusWidget()->objectName();
        }
        testy::Klawisz(&okno, Qt::Key_Escape);
    });
    EXPECT_EQ(okno.exec(), QDialog::Rejected);
    // The expected order follows the controls as laid out, from recipient to Close.
    EXPECT_EQ(kolejnosc, (QStringList{QStringLiteral("FWybierzButton"), QStringLiteral("FTematEdit"), QStringLiteral("FSzablonCombo"),
                                      QStringLiteral("FSzablonyButton"), QStringLiteral("FTrescMemo"),
                                      QStringLiteral("FZalacznikEdit"), QStringLiteral("FZalacznikButton"),
                                      QStringLiteral("FUstawieniaButton"), QStringLiteral("FWyslijButton"),
                                      QStringLiteral("FZamknijButton")}));
}

TEST_F(OknoPoczty, TheRegisterRowMenuOpensAnEmptyMessage)
{
    // XDG_CONFIG_HOME points into the test directory, so settings the main panel stores go there
    // instead of the user's own configuration.
    qputenv("XDG_CONFIG_HOME", (baza.katalog.path() + QStringLiteral("/.config")).toUtf8());
    TFormPanelGlowny glowne;
    TPolecenie *akcja = glowne.FPolecenia->FWyslijEmailAkcja;
    // Commands are updated first; the send command must be enabled before it is triggered.
    glowne.FPolecenia->UaktualnijPolecenia();
    ASSERT_TRUE(akcja->isEnabled());
    // An old recipient left in the program's shared window must be gone once the command opens it.
    FormSendEmail().FDoEdit->setText(QStringLiteral("stary@adres.pl"));
    bool pokazane = false;
    // The checks run while the window is shown. reject ends it so that trigger returns.
    QTimer::singleShot(0, &FormSendEmail(), [&pokazane] {
        TFormSendEmail &e = FormSendEmail();
        pokazane = e.isVisible();
        EXPECT_TRUE(e.FDoEdit->text().isEmpty());
        EXPECT_TRUE(e.FTematEdit->text().isEmpty());
        EXPECT_TRUE(e.FZalacznikEdit->text().isEmpty());
        e.reject();
    });
    akcja->trigger();
    // pokazane proves the window was actually visible when the checks ran.
    EXPECT_TRUE(pokazane);
}

TEST_F(OknoPoczty, RecipientIsPickedFromTheContractorRegister)
{
    // Two contractors: one with an address and one whose EMAIL is empty.
    ASSERT_TRUE(baza.sql(QStringLiteral("insert into SL_KONTRAHENT (KONTRAHENTS, KONTRAHENT, EMAIL) values "
                                        "('Łoś', 'Łoś Sp. z o.o.', 'biuro@los.pl')")));
    ASSERT_TRUE(baza.sql(QStringLiteral("insert into SL_KONTRAHENT (KONTRAHENTS, KONTRAHENT, EMAIL) values "
                                        "('Żuk', 'Żuk i Syn', '')")));
    // The program's own e-mail window: the register asks whether that one is open.
    TFormSendEmail &e = FormSendEmail();
    e.PrzygotujWiadomosc(QStringLiteral("stary@adres.pl"), QString(), QString());
    e.show();
    ASSERT_TRUE(e.FWybierzButton->isEnabled());
    // Picks the row (or closes without choosing when -1).
    auto wybierz = [&e](int wiersz) {
        QTimer::singleShot(0, e.FDoEdit, [&e, wiersz] {
            TFormBazaNabywcow *r = FormBazaNabywcow();
            ASSERT_TRUE(r->isVisible());
            // The register opens in picking mode and is placed above the e-mail window.
            EXPECT_TRUE(r->TrybWyboru);
            EXPECT_EQ(r->windowHandle()->transientParent(), e.windowHandle());
            // Opened from the e-mail window, the register does not offer the e-mail window again.
            r->UaktualnijMenu();
            EXPECT_FALSE(r->FWyslijEmailAkcja->isEnabled());
            if (wiersz < 0) {
                r->reject();
                return;
            }
            r->FSiatka->setCurrentIndex(r->FSiatka->model()->index(wiersz, 1));
            // Choosing the row puts that contractor's e-mail into the recipient field.
            r->FWybierzPrzycisk->click();
        });
        e.FWybierzButton->click();
    };
    DataModuleFak->Nabywcy.close();
    wybierz(0);
    EXPECT_EQ(e.FDoEdit->text(), QStringLiteral("biuro@los.pl"));
    wybierz(-1);
    // Closing without a choice keeps the address that was there.
    EXPECT_EQ(e.FDoEdit->text(), QStringLiteral("biuro@los.pl"));
    wybierz(1);
    // Row 1 has an empty EMAIL, which replaces the address with nothing.
    EXPECT_TRUE(e.FDoEdit->text().isEmpty());
    e.hide();
}

TEST_F(OknoPoczty, TheContractorRegisterWritesToTheCurrentContractor)
{
    ASSERT_TRUE(baza.sql(QStringLiteral("insert into SL_KONTRAHENT (KONTRAHENTS, KONTRAHENT, EMAIL) values "
                                        "('Łoś', 'Łoś Sp. z o.o.', 'biuro@los.pl')")));
    TFormBazaNabywcow *r = FormBazaNabywcow();
    DataModuleFak->Nabywcy.close();
    // Outside picking mode the register is an ordinary window, and there the send e-mail command
    // is offered.
    r->UstawTrybWyboru(false);
    r->show();
    // The current row decides which contractor's address the command uses.
    r->FSiatka->setCurrentIndex(r->FSiatka->model()->index(0, 1));
    r->UaktualnijMenu();
    ASSERT_TRUE(r->FWyslijEmailAkcja->isEnabled());
    bool pokazane = false;
    QTimer::singleShot(0, &FormSendEmail(), [&pokazane] {
        TFormSendEmail &e = FormSendEmail();
        pokazane = e.isVisible();
        EXPECT_EQ(e.FDoEdit->text(), QStringLiteral("biuro@los.pl"));
        EXPECT_TRUE(e.FTematEdit->text().isEmpty());
        EXPECT_TRUE(e.FZalacznikEdit->text().isEmpty());
        // Opened from the register: no picking from it again.
        EXPECT_FALSE(e.FWybierzButton->isEnabled());
        EXPECT_TRUE(e.FSzablonyButton->isEnabled());
        e.reject();
    });
    // The window opens with the current contractor's address, and with the subject and attachment
    // empty.
    r->FWyslijEmailAkcja->trigger();
    EXPECT_TRUE(pokazane);
    r->hide();
}

} // namespace
