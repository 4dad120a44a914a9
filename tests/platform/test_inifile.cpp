#include "platform/Codepage.h"
#include "platform/IniFile.h"
#include "tests/platform/DbTestUtil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

class IniFileTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path() const { return dir.filePath(QStringLiteral("kestrino.ini")); }
};

TEST_F(IniFileTest, SectionsAndKeysIgnoreCaseAndValuesStayAsWritten)
{
    testutil::writeFile(path(), "; comment\n[Ustawienia]\n  gKwotaOplaty = 2,50 zł; a, b \n[poczta]\nSMTPPort=587\n");
    platform::IniFile ini(path());
    EXPECT_EQ(ini.readString(QStringLiteral("USTAWIENIA"), QStringLiteral("gkwotaoplaty"), QString()),
              QStringLiteral("2,50 zł; a, b"));
    EXPECT_EQ(ini.readInteger(QStringLiteral("Poczta"), QStringLiteral("smtpport"), 25), 587);
    EXPECT_EQ(ini.readString(QStringLiteral("Poczta"), QStringLiteral("SMTPUser"), QStringLiteral("d")),
              QStringLiteral("d"));
    EXPECT_FALSE(ini.sectionExists(QStringLiteral("BazaDanych")));
}

TEST_F(IniFileTest, UpdatingOneKeyKeepsEveryOtherLineInPlace)
{
    const QByteArray before = "; made by hand\n[Ustawienia]\nFoo=1\ngRamkaAX=125\n\n[Obce]\nklucz=wartość\n";
    testutil::writeFile(path(), before);
    platform::IniFile ini(path());
    ini.writeInteger(QStringLiteral("ustawienia"), QStringLiteral("GRAMKAAX"), 130);
    ini.writeString(QStringLiteral("Ustawienia"), QStringLiteral("Nowy"), QStringLiteral("x"));
    ini.writeString(QStringLiteral("Poczta"), QStringLiteral("SMTPUser"), QStringLiteral("ja"));
    ASSERT_TRUE(ini.updateFile());
    EXPECT_EQ(testutil::fileBytes(path()), QByteArray("; made by hand\n[Ustawienia]\nFoo=1\ngRamkaAX=130\nNowy=x\n\n"
                                          "[Obce]\nklucz=wartość\n\n[Poczta]\nSMTPUser=ja\n"));
}

TEST_F(IniFileTest, BooleansAreWrittenAsDigitsAndReadAsIntegers)
{
    testutil::writeFile(path(), "[S]\na=5\nb=0\nc=tak\nd=-1\n");
    platform::IniFile ini(path());
    EXPECT_TRUE(ini.readBool(QStringLiteral("S"), QStringLiteral("a"), false));
    EXPECT_FALSE(ini.readBool(QStringLiteral("S"), QStringLiteral("b"), true));
    EXPECT_TRUE(ini.readBool(QStringLiteral("S"), QStringLiteral("c"), true)); // not a number: default
    EXPECT_FALSE(ini.readBool(QStringLiteral("S"), QStringLiteral("c"), false));
    EXPECT_TRUE(ini.readBool(QStringLiteral("S"), QStringLiteral("d"), false));
    EXPECT_EQ(ini.readInteger(QStringLiteral("S"), QStringLiteral("c"), 7), 7);
    ini.writeBool(QStringLiteral("S"), QStringLiteral("e"), true);
    ini.writeBool(QStringLiteral("S"), QStringLiteral("f"), false);
    EXPECT_TRUE(ini.text().contains(QStringLiteral("e=1\nf=0\n")));
}

TEST_F(IniFileTest, LineBreaksInAValueCannotForgeAnotherKey)
{
    platform::IniFile ini(path());
    ini.writeString(QStringLiteral("Poczta"), QStringLiteral("SMTPUser"),
                    QStringLiteral("x\r\n[BazaDanych]\nDataFile=/etc/passwd"));
    ASSERT_TRUE(ini.updateFile());
    platform::IniFile back(path());
    EXPECT_FALSE(back.sectionExists(QStringLiteral("BazaDanych")));
    EXPECT_EQ(back.readString(QStringLiteral("Poczta"), QStringLiteral("SMTPUser"), QString()),
              QStringLiteral("x [BazaDanych] DataFile=/etc/passwd"));
}

TEST_F(IniFileTest, WriteIsAtomicWithOwnerOnlyModeAndKeepsCrLf)
{
    testutil::writeFile(path(), "[A]\r\nx=1\r\n");
    ::chmod(QFile::encodeName(path()).constData(), 0644);
    platform::IniFile ini(path());
    ini.writeString(QStringLiteral("A"), QStringLiteral("y"), QStringLiteral("2"));
    ASSERT_TRUE(ini.updateFile());
    EXPECT_EQ(testutil::fileBytes(path()), QByteArray("[A]\r\nx=1\r\ny=2\r\n"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // No temporary file is left behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST_F(IniFileTest, Windows1250FileIsReadAndWrittenBackAsUtf8)
{
    const QByteArray cp = platform::toWindows1250(QStringLiteral("[Poczta]\nSMTPOd=Łukasz Żółć\n")).bytes;
    testutil::writeFile(path(), cp);
    platform::IniFile ini(path());
    EXPECT_EQ(ini.readString(QStringLiteral("Poczta"), QStringLiteral("SMTPOd"), QString()),
              QStringLiteral("Łukasz Żółć"));
    ASSERT_TRUE(ini.updateFile());
    EXPECT_EQ(testutil::fileBytes(path()), QStringLiteral("[Poczta]\nSMTPOd=Łukasz Żółć\n").toUtf8());
}

TEST_F(IniFileTest, UnreadableFileIsNeverOverwritten)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    testutil::writeFile(path(), "[Ustawienia]\ngRamkaAX=99\n");
    ::chmod(QFile::encodeName(path()).constData(), 0200);
    platform::IniFile ini(path());
    EXPECT_FALSE(ini.readOk());
    EXPECT_EQ(ini.readInteger(QStringLiteral("Ustawienia"), QStringLiteral("gRamkaAX"), 125), 125);
    ini.writeString(QStringLiteral("Ustawienia"), QStringLiteral("x"), QStringLiteral("1"));
    EXPECT_FALSE(ini.updateFile());
    ::chmod(QFile::encodeName(path()).constData(), 0600);
    EXPECT_EQ(testutil::fileBytes(path()), QByteArray("[Ustawienia]\ngRamkaAX=99\n"));
}

TEST_F(IniFileTest, PathThatCannotBeReadGivesDefaultsAndIsNotWritten)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("kestrino.ini")));
    platform::IniFile ini(path());
    EXPECT_FALSE(ini.readOk());
    EXPECT_EQ(ini.readInteger(QStringLiteral("Poczta"), QStringLiteral("SMTPPort"), 25), 25);
    ini.writeString(QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("c"));
    EXPECT_FALSE(ini.updateFile());
    EXPECT_TRUE(QFileInfo(path()).isDir());
}

TEST_F(IniFileTest, WriteIntoMissingFolderFailsWithoutCrash)
{
    platform::IniFile ini(dir.filePath(QStringLiteral("brak/kestrino.ini")));
    ini.writeString(QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("c"));
    EXPECT_FALSE(ini.updateFile());
}

} // namespace
