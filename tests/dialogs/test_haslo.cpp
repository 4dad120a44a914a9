// MD5 against the RFC 1321 test suite, the password made from a user's text,
// and the login and password-change dialogs.
#include "dialogs/Logowanie.h"
#include "dialogs/TMD5.h"
#include "dialogs/ZmianaHasla.h"
#include "platform/Messages.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Each vector goes through both ways into TMD5: MDString on raw bytes, and HashString on
// InputString. Both must leave the uppercase hex digest in DigestString.
TEST(MD5, Rfc1321TestSuite)
{
    // Input texts with their expected uppercase hex digests. They cover the empty text, single
    // characters, and the 80-digit text, which is longer than one 64-byte MD5 block.
    const struct {
        const char *tekst;
        const char *skrot;
    } wektory[] = {
        {"", "D41D8CD98F00B204E9800998ECF8427E"},
        {"a", "0CC175B9C0F1B6A831C399E269772661"},
        {"abc", "900150983CD24FB0D6963F7D28E17F72"},
        {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
        {"abcdefghijklmnopqrstuvwxyz", "C3FCD3D76192E4007DFB496CCA67E13B"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "D174AB98D277D9F5A5611C2C9F419D9F"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57EDF4A22BE3C955AC49DA2E2107B67A"},
    };
    // One TMD5 is reused for every vector, so a digest must not depend on anything left over from
    // the previous text.
    TMD5 md5;
    for (const auto &w : wektory) {
        // Puts the text being hashed into the output of any failed expectation in this iteration.
        SCOPED_TRACE(w.tekst);
        md5.MDString(QByteArray(w.tekst));
        EXPECT_EQ(md5.DigestString, QString::fromLatin1(w.skrot));
        // HashString works from the QString InputString, so this second pass also covers the
        // text-to-bytes conversion; for these ASCII vectors it must give the same bytes as
        // MDString.
        md5.InputString = QString::fromLatin1(w.tekst);
        md5.HashString();
        EXPECT_EQ(md5.DigestString, QString::fromLatin1(w.skrot));
    }
    // The text ends at its first NUL.
    md5.MDString(QByteArray("abc\0def", 7));
    // The expected value is the "abc" digest, so the 7-byte length given to QByteArray does not
    // decide how much is hashed.
    EXPECT_EQ(md5.DigestString, QStringLiteral("900150983CD24FB0D6963F7D28E17F72"));
}

TEST(MD5, PasswordMadeFromTheUsersText)
{
    // The password is the first 16 hex digits of the text's MD5 digest, in lowercase. For "abc"
    // that gives 900150983cd24fb0, the start of the "abc" vector above.
    EXPECT_EQ(HasloZTekstu(QStringLiteral("abc")), QStringLiteral("900150983cd24fb0"));
    // Windows-1250 bytes: "ż" is 0xBF.
    EXPECT_EQ(HasloZTekstu(QStringLiteral("ż")), QStringLiteral("d6e4a86e03b9b1f0"));
    // Every Polish letter here goes through the 8-bit code page, so any change in how the text is
    // turned into bytes changes this value.
    EXPECT_EQ(HasloZTekstu(QStringLiteral("Zażółć gęślą")), QStringLiteral("3d6fe7073d5f7e6d"));
    // The same text gives the same password on every call, with no salt or hidden state.
    EXPECT_EQ(HasloZTekstu(QStringLiteral("Hasło")), HasloZTekstu(QStringLiteral("Hasło")));
    // Only the case of the first letter differs, and the passwords must differ, so no case folding
    // happens.
    EXPECT_NE(HasloZTekstu(QStringLiteral("Hasło")), HasloZTekstu(QStringLiteral("hasło")));
    // Even a one-letter text gives exactly 16 characters, because the length comes from the digest
    // and not from the input.
    EXPECT_EQ(HasloZTekstu(QStringLiteral("x")).size(), 16);
}

// SprawdzNoweHasla returns the message to show, or an empty string when the pair of new passwords
// is accepted.
TEST(ZmianaHasla, NewPasswordsChecked)
{
    // An empty text in either position is refused with the same message, before the two texts are
    // compared.
    EXPECT_EQ(SprawdzNoweHasla(QString(), QStringLiteral("a")), QStringLiteral("Nowe hasło nie może być puste!"));
    EXPECT_EQ(SprawdzNoweHasla(QStringLiteral("a"), QString()), QStringLiteral("Nowe hasło nie może być puste!"));
    // The comparison is case-sensitive: "Tajne" and "tajne" are refused as different.
    EXPECT_EQ(SprawdzNoweHasla(QStringLiteral("Tajne"), QStringLiteral("tajne")),
              QStringLiteral("wprowadzone hasła muszą być takie same!"));
    EXPECT_EQ(SprawdzNoweHasla(QStringLiteral("Tajne"), QStringLiteral("Tajne")), QString());
}

// Message boxes are answered by a recording handler, so the test can see their texts without
// blocking. The previous handler is put back at the end.
TEST(ZmianaHasla, DialogKeepsItsTextsOnlyWhenTheyAreRight)
{
    QStringList komunikaty;
    // setAnswerer returns the handler it replaces. It is kept so that later tests get the original
    // behaviour back.
    const auto poprzedni = platform::setAnswerer([&](const platform::Message &m) {
        komunikaty << m.text;
        return platform::Button::Ok;
    });
    // The dialog is obtained by reference and not created here, so the test sets every field it
    // later depends on.
    TFormZmianaHasla &okno = FormZmianaHasla();
    EXPECT_EQ(okno.windowTitle(), QStringLiteral("Zmiana hasła"));
    // An empty old password is allowed: the dialog accepts it below and keeps StareHaslo empty.
    okno.FStareHasloEdit->setText(QString());
    okno.FNoweHaslo1Edit->setText(QStringLiteral("Żółw"));
    okno.FNoweHaslo2Edit->setText(QStringLiteral("żółw"));
    okno.show();
    // Setting -1 first ensures the later Accepted check proves the dialog set the result itself,
    // not a value left from an earlier use.
    okno.setResult(-1);
    // The new texts differ only in case. Exactly one message is recorded and the dialog stays open
    // for correction.
    QTest::mouseClick(okno.FZmienButton, Qt::LeftButton);
    EXPECT_EQ(komunikaty, QStringList(QStringLiteral("wprowadzone hasła muszą być takie same!")));
    EXPECT_TRUE(okno.isVisible());

    okno.FNoweHaslo2Edit->setText(QStringLiteral("Żółw"));
    // Once both new texts match, the dialog closes as accepted and copies its field texts into
    // StareHaslo and NoweHaslo.
    QTest::keyClick(&okno, Qt::Key_Return); // the default button
    EXPECT_FALSE(okno.isVisible());
    EXPECT_EQ(okno.result(), QDialog::Accepted);
    EXPECT_EQ(okno.StareHaslo, QString());
    EXPECT_EQ(okno.NoweHaslo, QStringLiteral("Żółw"));

    // "pokaż znaki" shows the three texts plainly, and hides them again.
    EXPECT_EQ(okno.FNoweHaslo1Edit->echoMode(), QLineEdit::Password);
    // One checkbox switches the echo mode of all three edits; clearing it brings back Password.
    okno.FPokazZnakiCheck->setChecked(true);
    for (QLineEdit *e : {okno.FStareHasloEdit, okno.FNoweHaslo1Edit, okno.FNoweHaslo2Edit})
        EXPECT_EQ(e->echoMode(), QLineEdit::Normal);
    okno.FPokazZnakiCheck->setChecked(false);
    EXPECT_EQ(okno.FNoweHaslo2Edit->echoMode(), QLineEdit::Password);

    // Escape closes it as cancelled.
    okno.show();
    QTest::keyClick(&okno, Qt::Key_Escape);
    EXPECT_EQ(okno.result(), QDialog::Rejected);
    platform::setAnswerer(poprzedni);
}

// ZapytajOHaslo runs the login dialog modally. It returns the typed text, or an empty optional
// when the dialog is cancelled.
TEST(Logowanie, DialogGivesTheTypedPassword)
{
    TFormLogin &okno = FormLogin();
    EXPECT_EQ(okno.windowTitle(), QStringLiteral("Logowanie do bazy danych"));
    EXPECT_EQ(okno.FHasloEdit->echoMode(), QLineEdit::Password);
    EXPECT_EQ(okno.FHasloEdit->placeholderText(), QStringLiteral("wpisz hasło"));
    okno.FHasloEdit->setText(QStringLiteral("stare"));
    // The real dialog, answered as a person would: it opens empty, the
    // password is typed and Enter pressed.
    QTimer::singleShot(0, [&okno] {
        EXPECT_TRUE(okno.FHasloEdit->text().isEmpty());
        // This key press carries key code 0 and only the text "ó"; the edit must still insert the
        // letter, as the expected "ók1" shows.
        QKeyEvent zn(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("ó"));
        QCoreApplication::sendEvent(okno.FHasloEdit, &zn);
        QTest::keyClicks(okno.FHasloEdit, QStringLiteral("k1"));
        QTest::keyClick(&okno, Qt::Key_Return);
    });
    const std::optional<QString> haslo = ZapytajOHaslo();
    ASSERT_TRUE(haslo.has_value());
    EXPECT_EQ(*haslo, QStringLiteral("ók1"));

    // Escape cancels the dialog, so ZapytajOHaslo returns no value rather than an empty string.
    QTimer::singleShot(0, [&okno] { QTest::keyClick(&okno, Qt::Key_Escape); });
    EXPECT_FALSE(ZapytajOHaslo().has_value());
}

} // namespace
