// The pad file, the check digit and the numbers of the prescriptions, without a window.
#include "prescriptions/Wniosek.h"

#include "tests/prescriptions/PlikiRecept.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Cyfra {
    const char *tekst;
    const char *cyfra;
};
// gtest prints each table row through this, so a failing case names its input text in quotes
// instead of dumping the struct's raw pointers.
inline void PrintTo(const Cyfra &c, std::ostream *os) { *os << '"' << c.tekst << '"'; }

class CyfraKontrolnaTest : public ::testing::TestWithParam<Cyfra> {};

// The sum of each digit times its weight, taken mod 10: for "301234567" that is
// 3·1+0·3+1·7+2·9+3·1+4·3+5·7+6·9+7·1 = 139, so the digit is 9.
TEST_P(CyfraKontrolnaTest, WagiJedenTrzySiedemDziewiec)
{
    EXPECT_EQ(CyfraKontrolna(QString::fromLatin1(GetParam().tekst)), QString::fromLatin1(GetParam().cyfra));
}

// The edge rows give empty text a 0 and letters 0 each. "12" gives 1·1+2·3 = 7. 29 ones give
// 7·(1+3+7+9)+1 = 141, so 1. A lone 9 at position 28 takes weight 9: 81, so 1.
INSTANTIATE_TEST_SUITE_P(
    Tabela, CyfraKontrolnaTest,
    ::testing::Values(Cyfra{"301234567", "9"},              // the doctor's number 1234567
                      Cyfra{"1234567890120001005", "6"},    // a prescription number, k = 0
                      Cyfra{"1234567890120001015", "9"},
                      Cyfra{"1234567890120001025", "2"},
                      Cyfra{"", "0"}, Cyfra{"7", "7"}, Cyfra{"12", "7"},
                      Cyfra{"abc", "0"},                    // not digits: 0 each
                      Cyfra{"3012345679", "6"},
                      Cyfra{"1234567890123456789012345678", "8"},     // 28 characters
                      Cyfra{"11111111111111111111111111111", "1"},    // 29: the weights go on repeating
                      Cyfra{"0000000000000000000000000009", "1"}));   // last of 28 weighs 9

// A number is 12 leading characters, a six-digit sequence, one more character and a check digit.
// NumerRecepty adds k to the sequence and computes the check digit again. The check digit of the
// input is never used.
TEST(NumerRecepty, KolejneNumeryBloczka)
{
    // F ends in 7, yet k = 0 gives 6: the first 19 characters are rebuilt and checked afresh
    // ("1234567890120001005" → 6, as in the table above).
    const QString F = QStringLiteral("12345678901200010057");
    EXPECT_EQ(NumerRecepty(F, 0), QStringLiteral("12345678901200010056"));
    // k = 1 turns the sequence 000100 into 000101; the "5" after it stays and the new check digit
    // is 9.
    EXPECT_EQ(NumerRecepty(F, 1), QStringLiteral("12345678901200010159"));
    EXPECT_EQ(NumerRecepty(F, 2), QStringLiteral("12345678901200010252"));
    // The sequence outgrows six digits: not cut, one character longer.
    const QString G = QStringLiteral("04260512345699999930");
    EXPECT_EQ(NumerRecepty(G, 0), QStringLiteral("04260512345699999931"));
    // 999999 + 1 = 1000000 is written in full, so the number grows to 21 characters with check
    // digit 2. For the letter case below, "0AB000" reads as 0, and 0 + 1 gives 000001.
    EXPECT_EQ(NumerRecepty(G, 1), QStringLiteral("042605123456100000032"));
    // A sequence with letters counts the digits before the first of them.
    EXPECT_EQ(NumerRecepty(QStringLiteral("0612345678900AB00013"), 1), QStringLiteral("06123456789000000111"));
}

TEST(NumerRecepty, NumerPrawaWykonywaniaZawodu)
{
    // Seven digits get "30" in front and the check digit of "301234567", which is 9. Ten
    // characters are kept as they are, and so are six digits and an empty text.
    EXPECT_EQ(NumerPrawaWykonywaniaZawodu(QStringLiteral("1234567")), QStringLiteral("3012345679"));
    EXPECT_EQ(NumerPrawaWykonywaniaZawodu(QStringLiteral("3012345679")), QStringLiteral("3012345679"));
    EXPECT_EQ(NumerPrawaWykonywaniaZawodu(QStringLiteral("123456")), QStringLiteral("123456"));
    EXPECT_EQ(NumerPrawaWykonywaniaZawodu(QString()), QString());
}

class PlikWniosku : public ::testing::Test {
protected:
    // Writes the bytes into the temporary folder and returns the path. A failed write is reported,
    // but the test goes on, and then fails when it reads the file.
    QString plik(const QString &nazwa, const QByteArray &bajty)
    {
        const QString p = dir.filePath(nazwa);
        EXPECT_TRUE(testy::ZapiszPlik(p, bajty));
        return p;
    }
    // Removed with the fixture, so one test's files never reach another.
    QTemporaryDir dir;
};

// Three pads: every prescription numbered, pads in file order, the check digits right.
TEST_F(PlikWniosku, NumeracjaKilkuBloczkow)
{
    // Pads with lp 7, 3 and 9 and counts 5, 3 and 100, in that order: 108 prescriptions in all.
    // The last pad has no last number.
    const QString tekst = testy::TekstWniosku(
        QStringLiteral("Żółkiewska"), QStringLiteral("Łucja Ewa"), QStringLiteral("85010112345"),
        {{7, QStringLiteral("06123456789000050017"), QStringLiteral("06123456789000050415"), 5},
         {3, QStringLiteral("06123456789000123415"), QStringLiteral("06123456789000123614"), 3},
         {9, QStringLiteral("04260000123400010117"), QString(), 100}});
    _Wniosek w;
    QString blad;
    ASSERT_TRUE(WczytajWniosek(plik(QStringLiteral("a.xml"), testy::Bajty(tekst)), w, &blad)) << blad.toStdString();
    EXPECT_EQ(w.id, 17);
    EXPECT_EQ(w.nr_umowy, QStringLiteral("0612/345"));
    EXPECT_EQ(w.nazwisko, QStringLiteral("Żółkiewska"));
    EXPECT_EQ(w.imiona, QStringLiteral("Łucja Ewa"));
    ASSERT_EQ(w.LiczbaBloczkow(), 3);
    EXPECT_EQ(w.LiczbaRecept(), 108);
    EXPECT_EQ(w.PobierzBloczek(0).lp_bloczka, 7);
    // Asking for a pad past the last one gives a pad with no prescriptions rather than failing.
    EXPECT_EQ(w.PobierzBloczek(3).liczba_recept, 0);

    _DaneWspolneRecept wspolne;
    wspolne.numerLekarza = QStringLiteral("3012345679");
    // One flag per pad in file order. The numbers start from each pad's first number; the last
    // number in the file is not used for them.
    const std::vector<_DaneRecepty> wszystkie = ZbudujRecepty(w, {true, true, true}, wspolne);
    ASSERT_EQ(wszystkie.size(), 108u);
    const struct {
        int indeks;
        const char *numer;
    } oczekiwane[] = {{0, "06123456789000050013"},   {4, "06123456789000050415"},   {5, "06123456789000123418"},
                      {7, "06123456789000123614"},   {8, "04260000123400010113"},   {9, "04260000123400010216"},
                      {107, "04260000123400020019"}};
    for (const auto &o : oczekiwane)
        EXPECT_EQ(wszystkie[size_t(o.indeks)].NumerRecepty, QString::fromLatin1(o.numer)) << o.indeks;
    // Index 50 falls in the third pad: the doctor's name and PESEL are copied from the request
    // into every prescription, and the doctor's number comes from the shared data.
    EXPECT_EQ(wszystkie[50].NazwiskoLekarza, QStringLiteral("Żółkiewska"));
    EXPECT_EQ(wszystkie[50].PeselLekarza, QStringLiteral("85010112345"));
    EXPECT_EQ(wszystkie[50].NumerLekarza, QStringLiteral("3012345679"));

    // Only the second pad ticked: its 3 numbers from its own first number.
    const std::vector<_DaneRecepty> druga = ZbudujRecepty(w, {false, true, false}, wspolne);
    // The numbering of a pad does not depend on the pads before it or on which of them are ticked.
    ASSERT_EQ(druga.size(), 3u);
    EXPECT_EQ(druga.front().NumerRecepty, QStringLiteral("06123456789000123418"));
    EXPECT_EQ(druga.back().NumerRecepty, QStringLiteral("06123456789000123614"));
}

// Polish names in each code page a pad file may come in.
TEST_F(PlikWniosku, KodowanieZnakow)
{
    const QString nazwisko = QStringLiteral("Ślęzak-Żurawińska"), imiona = QStringLiteral("Józefa Łucja");
    // One pad of 2 prescriptions, so the count check below shows that the pads were read as well
    // as the names.
    const QList<testy::Bloczek> b{{1, QStringLiteral("06123456789000050017"), QString(), 2}};
    const struct {
        const char *nazwa;
        QByteArray bajty;
    } pliki[] = {
        {"cp1250.xml", testy::Bajty(testy::TekstWniosku(nazwisko, imiona, QStringLiteral("1"), b))},
        {"utf8.xml", testy::Bajty(testy::TekstWniosku(nazwisko, imiona, QStringLiteral("1"), b, QStringLiteral("UTF-8")))},
        {"utf8-bom.xml", QByteArray("\xEF\xBB\xBF")
                             + testy::TekstWniosku(nazwisko, imiona, QStringLiteral("1"), b, QStringLiteral("UTF-8"))
                                   .mid(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>").size())
                                   .toUtf8()},
        // No declaration: UTF-8 when it is valid UTF-8, else Windows-1250.
        {"bez-deklaracji-1250.xml",
         platform::toWindows1250(testy::TekstWniosku(nazwisko, imiona, QStringLiteral("1"), b).section(QLatin1Char('\n'), 1))
             .bytes},
        {"bez-deklaracji-utf8.xml",
         testy::TekstWniosku(nazwisko, imiona, QStringLiteral("1"), b).section(QLatin1Char('\n'), 1).toUtf8()},
    };
    for (const auto &p : pliki) {
        _Wniosek w;
        QString blad;
        ASSERT_TRUE(WczytajWniosek(plik(QString::fromLatin1(p.nazwa), p.bajty), w, &blad)) << p.nazwa << blad.toStdString();
        EXPECT_EQ(w.nazwisko, nazwisko) << p.nazwa;
        EXPECT_EQ(w.imiona, imiona) << p.nazwa;
        EXPECT_EQ(w.LiczbaRecept(), 2) << p.nazwa;
    }
}

// Without a declaration, Windows-1250 capitals whose bytes happen to be valid
// UTF-8 ("ÓŁ" is D3 A3) are still read as Windows-1250.
TEST_F(PlikWniosku, BezDeklaracjiWielkieLiteryWindows1250)
{
    const QString nazwisko = QStringLiteral("GÓŁKOWSKA"), imiona = QStringLiteral("RÓŻA");
    const QList<testy::Bloczek> b{{1, QStringLiteral("06123456789000050017"), QString(), 2}};
    const QByteArray bajty =
        platform::toWindows1250(testy::TekstWniosku(nazwisko, imiona, QStringLiteral("1"), b).section(QLatin1Char('\n'), 1))
            .bytes;
    // This guards the premise: if these bytes were not valid UTF-8, the test would no longer show
    // that validity alone does not decide the encoding.
    ASSERT_TRUE(platform::isValidUtf8(bajty));
    _Wniosek w;
    QString blad;
    ASSERT_TRUE(WczytajWniosek(plik(QStringLiteral("wielkie.xml"), bajty), w, &blad)) << blad.toStdString();
    EXPECT_EQ(w.nazwisko, nazwisko);
    EXPECT_EQ(w.imiona, imiona);
}

// Without a declaration, UTF-8 names of any script read as written, a stray
// Windows-1250 byte spoils only itself, and decomposed letters are composed.
TEST_F(PlikWniosku, BezDeklaracjiUtf8KazdegoPisma)
{
    const QList<testy::Bloczek> b{{1, QStringLiteral("06123456789000050017"), QString(), 2}};
    const struct {
        QString nazwisko, imiona, oczekiwaneNazwisko;
    } przypadki[] = {
        {QStringLiteral("Nguyễn"), QStringLiteral("Thị Hương"), QStringLiteral("Nguyễn")},
        {QStringLiteral("Əliyev"), QStringLiteral("Rəşad"), QStringLiteral("Əliyev")},
        {QStringLiteral("Żółkiewska-Müller ❤️"), QStringLiteral("Zoë"), QStringLiteral("Żółkiewska-Müller ❤️")},
        {QStringLiteral("S\u0301wie\u0328tochowska"), QStringLiteral("Łucja"), QStringLiteral("Świętochowska")},
    };
    for (const auto &p : przypadki) {
        QByteArray bajty =
            testy::TekstWniosku(p.nazwisko, p.imiona, QStringLiteral("1"), b).section(QLatin1Char('\n'), 1).toUtf8();
        // Only the third case holds "Zoë". Its one byte makes the file invalid UTF-8, yet the
        // expected names are still those written, "Zoë" included.
        bajty.replace(QStringLiteral("Zoë").toUtf8(), "Zo\xEB"); // "ë" as Windows-1250 writes it
        _Wniosek w;
        QString blad;
        ASSERT_TRUE(WczytajWniosek(plik(QStringLiteral("utf8.xml"), bajty), w, &blad)) << blad.toStdString();
        // Compared as std::string so that a failure prints readable text; the fourth case expects
        // the combining marks folded into "Świętochowska".
        EXPECT_EQ(w.nazwisko.toStdString(), p.oczekiwaneNazwisko.toStdString());
        EXPECT_EQ(w.imiona, p.imiona);
    }
}

// Another code page named by the declaration (ISO-8859-2) is read through it.
TEST_F(PlikWniosku, KodowanieZDeklaracjiIso88592)
{
    // CzytajWniosek takes the bytes without a file. A request with a doctor and no pads is
    // accepted.
    const QByteArray xml = "<?xml version=\"1.0\" encoding=\"ISO-8859-2\"?><komunikat><wniosek>"
                           "<lekarz pesel=\"1\" nazwisko=\"\xA6l\xEAzak\" imiona=\"\xAF\xF3\xB3\xE6\"/>"
                           "</wniosek></komunikat>";
    _Wniosek w;
    QString blad;
    ASSERT_TRUE(CzytajWniosek(xml, w, &blad)) << blad.toStdString();
    EXPECT_EQ(w.nazwisko, QStringLiteral("Ślęzak"));
    EXPECT_EQ(w.imiona, QStringLiteral("Żółć"));
}

TEST_F(PlikWniosku, WieleWnioskowIElementyNieznane)
{
    // Only lower-case <bloczki> directly inside <wniosek> is read: the ones in <naglowek> and
    // <inny> and the capitalised one are skipped. nr_recepty_do="x" is not checked.
    const QByteArray xml = R"(<?xml version="1.0" encoding="windows-1250"?>
<komunikat>
  <naglowek><bloczki lp_bloczka="99" nr_recepty_od="99999999999999999999" liczba_recept="5"/></naglowek>
  <wniosek id="1">
    <lekarz pesel="111" nazwisko="Pierwszy" imiona="Jan"/>
    <bloczki lp_bloczka="1" nr_recepty_od="06123456789000050017" nr_recepty_do="x" liczba_recept="2"/>
    <inny><bloczki lp_bloczka="98" nr_recepty_od="99999999999999999999" liczba_recept="5"/></inny>
    <Bloczki lp_bloczka="97" nr_recepty_od="99999999999999999999" liczba_recept="5"/>
  </wniosek>
  <wniosek id="2">
    <bloczki lp_bloczka="2" nr_recepty_od="06123456789000123415" liczba_recept="3"/>
    <lekarz pesel="222" nazwisko="Drugi"/>
  </wniosek>
</komunikat>
)";
    _Wniosek w;
    // The error pointer may be left out.
    ASSERT_TRUE(CzytajWniosek(xml, w));
    // With several requests in one file, the id and each doctor attribute come from the last
    // request that gives them, while the pads of all requests are kept in file order: 2 + 3 = 5.
    EXPECT_EQ(w.id, 2);
    EXPECT_EQ(w.pesel, QStringLiteral("222"));
    EXPECT_EQ(w.nazwisko, QStringLiteral("Drugi"));
    EXPECT_EQ(w.imiona, QStringLiteral("Jan"));   // the later request did not give it
    ASSERT_EQ(w.LiczbaBloczkow(), 2);
    EXPECT_EQ(w.PobierzBloczek(0).lp_bloczka, 1);
    EXPECT_EQ(w.PobierzBloczek(1).lp_bloczka, 2);
    EXPECT_EQ(w.LiczbaRecept(), 5);
}

// A second file without a doctor does not keep the first file's doctor.
TEST_F(PlikWniosku, PlikBezLekarzaNieZostawiaPoprzedniego)
{
    _Wniosek w;
    ASSERT_TRUE(CzytajWniosek(testy::Bajty(testy::TekstWniosku(QStringLiteral("Nowak"), QStringLiteral("Anna"),
                                                                QStringLiteral("85010112345"), {})),
                              w));
    EXPECT_EQ(w.nazwisko, QStringLiteral("Nowak"));
    // Reading into the same object again replaces everything. The doctor fields are cleared and
    // the pads are not added to the earlier ones, unlike two requests inside one file.
    ASSERT_TRUE(CzytajWniosek(
        testy::Bajty(testy::TekstWniosku(QString(), QString(), QString(),
                                         {{1, QStringLiteral("06123456789000050017"), QString(), 1}})),
        w));
    EXPECT_TRUE(w.nazwisko.isEmpty());
    EXPECT_TRUE(w.imiona.isEmpty());
    EXPECT_TRUE(w.pesel.isEmpty());
    EXPECT_EQ(w.LiczbaRecept(), 1);
}

// Files that are not pad files: refused with a reason, the last good content kept,
// nothing fetched and no entity expanded.
TEST_F(PlikWniosku, PlikiWrogieINiepoprawne)
{
    // A real file whose contents would surface in the name or the error message if an external
    // entity were loaded.
    const QString sekret = dir.filePath(QStringLiteral("sekret.txt"));
    ASSERT_TRUE(testy::ZapiszPlik(sekret, "TAJNE-DANE"));
    const QByteArray bloczek = R"(<wniosek><lekarz pesel="1" nazwisko="X"/>%B%</wniosek>)";
    // A well-formed document with one doctor and one <bloczki> carrying the given attributes, so
    // each case differs from a good file only there.
    auto zBloczkiem = [&](const char *atrybuty) {
        return QByteArray("<?xml version=\"1.0\" encoding=\"windows-1250\"?><komunikat>")
               + QByteArray(bloczek).replace("%B%", QByteArray("<bloczki ") + atrybuty + "/>") + "</komunikat>";
    };
    const struct {
        const char *nazwa;
        QByteArray xml;
        const char *powod;
    } przypadki[] = {
        {"nie XML", "to nie jest XML", "poprawnym dokumentem XML"},
        {"urwany", "<?xml version=\"1.0\"?><komunikat><wniosek>", "poprawnym dokumentem XML"},
        {"pusty", "", "poprawnym dokumentem XML"},
        {"inny korzeń", "<?xml version=\"1.0\"?><wiadomosc><wniosek/></wiadomosc>", "powinien być <komunikat>"},
        {"korzeń wielkimi", "<?xml version=\"1.0\"?><Komunikat/>", "powinien być <komunikat>"},
        {"encja zewnętrzna",
         "<?xml version=\"1.0\"?><!DOCTYPE komunikat [<!ENTITY x SYSTEM \"file://" + sekret.toUtf8()
             + "\">]><komunikat><wniosek><lekarz nazwisko=\"&x;\"/></wniosek></komunikat>",
         "DTD"},
        {"miliard śmiechów",
         "<?xml version=\"1.0\"?><!DOCTYPE komunikat [<!ENTITY a \"hahahahahaha\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">"
         "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;\">]>"
         "<komunikat><wniosek><lekarz nazwisko=\"&d;\"/></wniosek></komunikat>",
         "DTD"},
        {"encja nieznana", "<?xml version=\"1.0\"?><komunikat><wniosek><lekarz nazwisko=\"&x;\"/></wniosek></komunikat>",
         "poprawnym dokumentem XML"},
        {"liczba ujemna", zBloczkiem(R"(lp_bloczka="1" nr_recepty_od="06123456789000050017" liczba_recept="-5")"),
         "nie może być ujemna"},
        {"liczba słowem", zBloczkiem(R"(lp_bloczka="1" nr_recepty_od="06123456789000050017" liczba_recept="sto")"),
         "atrybut liczba_recept nie jest liczbą całkowitą"},
        {"liczba pusta", zBloczkiem(R"(lp_bloczka="1" nr_recepty_od="06123456789000050017" liczba_recept="")"),
         "atrybut liczba_recept nie jest liczbą całkowitą"},
        {"liczba ogromna",
         zBloczkiem(R"(lp_bloczka="1" nr_recepty_od="06123456789000050017" liczba_recept="99999999999999999999")"),
         "atrybut liczba_recept nie jest liczbą całkowitą"},
        {"liczba za duża", zBloczkiem(R"(lp_bloczka="1" nr_recepty_od="06123456789000050017" liczba_recept="2000000")"),
         "jest większa niż 10000"},
        {"lp słowem", zBloczkiem(R"(lp_bloczka="pierwszy" nr_recepty_od="06123456789000050017" liczba_recept="1")"),
         "atrybut lp_bloczka nie jest liczbą całkowitą"},
        {"numer za krótki", zBloczkiem(R"(lp_bloczka="1" nr_recepty_od="061234567890000" liczba_recept="3")"),
         "jest za krótki"},
        {"id słowem", "<?xml version=\"1.0\"?><komunikat><wniosek id=\"abc\"/></komunikat>",
         "Atrybut id elementu <wniosek>"},
        {"UTF-8 fałszywe", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><komunikat><wniosek><lekarz nazwisko=\"\xAF\xF3\xB3w\"/>"
                           "</wniosek></komunikat>",
         "kodowaniu UTF-8"},
        {"kodowanie nieznane", "<?xml version=\"1.0\" encoding=\"x-nieznane-42\"?><komunikat/>", "Nieobsługiwane kodowanie"},
    };
    // Twelve pads of the maximum: more than a file may hold.
    QByteArray duzo = "<?xml version=\"1.0\"?><komunikat><wniosek>";
    // 11 pads of 10000 each make 110000, over the 100000 a file may hold, though each pad alone is
    // within its limit.
    for (int i = 0; i < 11; ++i)
        duzo += "<bloczki lp_bloczka=\"1\" nr_recepty_od=\"06123456789000050017\" liczba_recept=\"10000\"/>";
    duzo += "</wniosek></komunikat>";

    // Every refused case starts from a copy of this good result.
    _Wniosek dobry;
    ASSERT_TRUE(CzytajWniosek(testy::Bajty(testy::TekstWniosku(QStringLiteral("Nowak"), QStringLiteral("Anna"),
                                                                QStringLiteral("85010112345"),
                                                                {{1, QStringLiteral("06123456789000050017"), QString(), 4}})),
                              dobry));
    // A refusal must leave w exactly as it was (the name Nowak and 4 prescriptions) and must not
    // echo the secret file's text.
    auto sprawdz = [&](const char *nazwa, const QByteArray &xml, const QString &powod) {
        _Wniosek w = dobry;
        QString blad;
        EXPECT_FALSE(CzytajWniosek(xml, w, &blad)) << nazwa;
        EXPECT_TRUE(blad.contains(powod)) << nazwa << ": " << blad.toStdString();
        EXPECT_FALSE(blad.contains(QStringLiteral("TAJNE"))) << nazwa;
        EXPECT_EQ(w.nazwisko, QStringLiteral("Nowak")) << nazwa;
        EXPECT_EQ(w.LiczbaRecept(), 4) << nazwa;
    };
    for (const auto &p : przypadki)
        sprawdz(p.nazwa, p.xml, QString::fromUtf8(p.powod));
    sprawdz("za dużo recept", duzo, QStringLiteral("więcej niż 100000 recept"));
    // An empty count is refused; a count of blanks around digits is read.
    _Wniosek zOdstepami;
    // Blanks around the digits are accepted in both the pad number and the count.
    EXPECT_TRUE(CzytajWniosek(zBloczkiem(R"(lp_bloczka=" 1 " nr_recepty_od="06123456789000050017" liczba_recept=" 3 ")"),
                              zOdstepami));
    EXPECT_EQ(zOdstepami.LiczbaRecept(), 3);

    _Wniosek w;
    QString blad;
    // A path that does not exist gets its own message, and no XML is parsed.
    EXPECT_FALSE(WczytajWniosek(dir.filePath(QStringLiteral("brak.xml")), w, &blad));
    EXPECT_EQ(blad, QStringLiteral("Plik nie istnieje."));
    // A missing count and pad number read as 0; a pad without prescriptions needs no number.
    ASSERT_TRUE(CzytajWniosek("<komunikat><wniosek><bloczki nr_recepty_od=\"1\"/></wniosek></komunikat>", w, &blad))
        << blad.toStdString();
    // The pad read without a declaration, count or lp: both numbers are 0, and the one-digit first
    // number is not refused because the pad has no prescriptions.
    EXPECT_EQ(w.LiczbaBloczkow(), 1);
    EXPECT_EQ(w.PobierzBloczek(0).liczba_recept, 0);
    EXPECT_EQ(w.PobierzBloczek(0).lp_bloczka, 0);
}

// Every pad counts towards the file's limit, however many pads without prescriptions
// stand before it.
TEST_F(PlikWniosku, LimitOfTheFileCountsEveryPad)
{
    const struct {
        int puste, pelne, reszta;
    } przypadki[] = {{20000, 10, 0}, {20000, 9, 10000}, {20000, 9, 9999}, {20000, 10, 1}, {0, 11, 0}, {1, 0, 7}};
    for (const auto &p : przypadki) {
        QByteArray xml = "<komunikat><wniosek>";
        for (int i = 0; i < p.puste; ++i)
            xml += "<bloczki lp_bloczka=\"" + QByteArray::number(i + 1) + "\" liczba_recept=\"0\"/>";
        // (p.reszta > 0) adds the partial pad only when there is a remainder, which is why the pad
        // count below is written the same way.
        for (int i = 0; i < p.pelne + (p.reszta > 0); ++i)
            xml += "<bloczki nr_recepty_od=\"06123456789000050017\" liczba_recept=\""
                   + QByteArray::number(i < p.pelne ? MaksReceptWBloczku : p.reszta) + "\"/>";
        xml += "</wniosek></komunikat>";
        const int recept = p.pelne * MaksReceptWBloczku + p.reszta;
        const std::string nazwa = std::to_string(p.puste) + " empty, " + std::to_string(recept) + " prescriptions";
        _Wniosek w;
        QString blad;
        // A total exactly equal to MaksReceptWPliku is accepted; one more is refused, however many
        // empty pads stand before the full ones.
        if (recept <= MaksReceptWPliku) {
            ASSERT_TRUE(CzytajWniosek(xml, w, &blad)) << nazwa << ": " << blad.toStdString();
            EXPECT_EQ(w.LiczbaRecept(), recept) << nazwa;
            EXPECT_EQ(w.LiczbaBloczkow(), p.puste + p.pelne + (p.reszta > 0)) << nazwa;
            // The last empty pad keeps its lp, so all `puste` empty pads were stored, not dropped
            // or merged.
            EXPECT_EQ(w.PobierzBloczek(p.puste - 1).lp_bloczka, p.puste) << nazwa;
        } else {
            EXPECT_FALSE(CzytajWniosek(xml, w, &blad)) << nazwa;
            EXPECT_TRUE(blad.contains(QStringLiteral("więcej niż 100000 recept"))) << nazwa << ": " << blad.toStdString();
        }
    }
}

} // namespace
