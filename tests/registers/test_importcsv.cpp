// CSV files of the contractor register: reading records with quotes, line
// breaks and both line ends; conversions by a field's tag; import into a real
// data file in one transaction (malformed files add nothing and leave the
// register as it was); the export read back unchanged; the mapping dialog.
#include "platform/Codepage.h"
#include "platform/Text.h"
#include "registers/ImportCSV.h"
#include "registers/NabywcyLista.h"
#include "registers/PlikCSV.h"
#include "tests/platform/DbTestUtil.h"
#include "tests/support/BazaKontrahentow.h"
#include "tests/support/BazaTestowa.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTreeWidget>

namespace {

TEST(RozbierzCSV, RecordsValuesAndTheirLines)
{
    struct Przypadek {
        const char *tekst;
        QList<QStringList> rekordy;
        QList<int> linie;
    } przypadki[] = {
        {"a;b;c", {{"a", "b", "c"}}, {1}},
        {"\"a;b\";\"x\"\"y\"\r\n1;2\r\n", {{"a;b", "x\"y"}, {"1", "2"}}, {1, 2}},
        {"\"l1\r\nl2\nl3\";x\nnast", {{"l1\r\nl2\nl3", "x"}, {"nast"}}, {1, 4}},
        {"a\rb\r\nc\nd", {{"a"}, {"b"}, {"c"}, {"d"}}, {1, 2, 3, 4}},
        {"h\n\nx\n", {{"h"}, {"x"}}, {1, 3}},
        {" \t\r\nh\r\n  \r\n\"\"\r\n\r\n\r\n", {{"h"}, {""}}, {2, 4}}, // blank lines hold no record; "" does
        {"  a;b  \n\t\"c\" ;d", {{"a", "b"}, {"c ", "d"}}, {1, 2}},
        {"ab\"c;\"\";;", {{"ab\"c", "", "", ""}}, {1}},
        {"\"\"\"\"", {{"\""}}, {1}},
        {"\"a\"b \"c\";d  ", {{"ab \"c\"", "d"}}, {1}},
    };
    for (const Przypadek &p : przypadki) {
        const _PlikCSV w = RozbierzCSV(QString::fromUtf8(p.tekst), QLatin1Char(';'));
        EXPECT_TRUE(w.blad.isEmpty()) << p.tekst;
        ASSERT_EQ(w.wiersze.size(), p.rekordy.size()) << p.tekst;
        for (int i = 0; i < p.rekordy.size(); ++i) {
            EXPECT_EQ(w.wiersze.at(i).pola, p.rekordy.at(i)) << p.tekst;
            EXPECT_EQ(w.wiersze.at(i).linia, p.linie.at(i)) << p.tekst;
        }
    }
    // With "," a file separated by ";" is one column per line.
    EXPECT_EQ(RozbierzCSV(QStringLiteral("\"a\";\"b\"x"), QLatin1Char(',')).wiersze.at(0).pola,
              QStringList{QStringLiteral("a;\"b\"x")});
    // With no quotes at all, a separator that never occurs leaves the whole line as one value.
    EXPECT_EQ(RozbierzCSV(QStringLiteral("a;b"), QLatin1Char(',')).wiersze.at(0).pola, QStringList{"a;b"});
}

TEST(PoleCSV, QuotesAndDoublesQuotes)
{
    // Every value is quoted, even an empty one, and each inner quote is doubled.
    EXPECT_EQ(PoleCSV(QString()), QStringLiteral("\"\""));
    EXPECT_EQ(PoleCSV(QStringLiteral("Firma \"X\"; Łódź")), QStringLiteral("\"Firma \"\"X\"\"; Łódź\""));
    // LiniaCSV quotes each value and joins them with the separator. A line break inside a value
    // stays inside its quotes.
    EXPECT_EQ(LiniaCSV({QStringLiteral("a"), QString(), QStringLiteral("b\r\nc")}, QLatin1Char(';')),
              QStringLiteral("\"a\";\"\";\"b\r\nc\""));
}

TEST(WartoscPola, ConversionByTag)
{
    // Tags 10 and 60 return the text untouched, spaces and emptiness included.
    EXPECT_EQ(WartoscPola(10, QStringLiteral(" tekst ")), QVariant(QStringLiteral(" tekst ")));
    EXPECT_EQ(WartoscPola(60, QString()), QVariant(QString()));
    // Tag 30 takes a comma as the decimal point and accepts an exponent. It refuses a point, an
    // empty text and a space between digit groups; a refusal is an empty result, not zero.
    EXPECT_DOUBLE_EQ(WartoscPola(30, QStringLiteral("12,5"))->toDouble(), 12.5);
    EXPECT_DOUBLE_EQ(WartoscPola(30, QStringLiteral("-1,25E2"))->toDouble(), -125.0);
    EXPECT_FALSE(WartoscPola(30, QStringLiteral("12.5")));  // a point is not the decimal separator
    EXPECT_FALSE(WartoscPola(30, QString()));
    EXPECT_FALSE(WartoscPola(30, QStringLiteral("1 000,00")));
    // Tag 20 accepts only digits; "4x" is refused as a whole, not read as 4.
    EXPECT_EQ(WartoscPola(20, QStringLiteral("42"))->toLongLong(), 42);
    EXPECT_FALSE(WartoscPola(20, QStringLiteral("4x")));
    // Tag 40 reads dd-mm-yyyy into a day number and refuses the ISO order.
    EXPECT_DOUBLE_EQ(WartoscPola(40, QStringLiteral("01-06-2024"))->toDouble(), platform::dayNumber(QDate(2024, 6, 1)));
    EXPECT_FALSE(WartoscPola(40, QStringLiteral("2024-06-01")));
    // Tag 50 gives 1 for t, T, Y, y, 1 and tak in all lower, all upper or a leading capital. Mixed
    // case such as "TaK", and anything else, gives 0, never an empty result.
    for (const char *t : {"t", "T", "Y", "y", "1", "tak", "TAK", "Tak"})
        EXPECT_EQ(WartoscPola(50, QString::fromLatin1(t))->toInt(), 1) << t;
    for (const char *t : {"Nie", "yes", "", "0", "TaK"})
        EXPECT_EQ(WartoscPola(50, QString::fromLatin1(t))->toInt(), 0) << t;
    // Tag 0 converts nothing.
    EXPECT_FALSE(WartoscPola(0, QStringLiteral("x")));
    // TekstLiczby writes a comma and no trailing zeros. 1/8 = 0.125 is exact in binary, so it
    // comes back through LiczbaZTekstu equal.
    EXPECT_EQ(TekstLiczby(12.5), QStringLiteral("12,5"));
    EXPECT_EQ(TekstLiczby(100), QStringLiteral("100"));
    EXPECT_EQ(*LiczbaZTekstu(TekstLiczby(1.0 / 8)), 0.125);
}

// Each test starts from the register with two contractors. Refused imports are checked against
// them: same names and remarks, and still two records.
class Import : public testy::BazaKontrahentow {
protected:
    void SetUp() override
    {
        testy::BazaKontrahentow::SetUp();
        Dodaj({{"KONTRAHENT", QStringLiteral("Stary Kontrahent")}, {"NIP", QStringLiteral("111")}});
        Dodaj({{"KONTRAHENT", QStringLiteral("Drugi Stary")}, {"UWAGI", QStringLiteral("zostaje")}});
    }
    // Truncate lets a test reuse a file name and overwrite the earlier bytes.
    QString Plik(const QByteArray &bajty, const QString &nazwa = QStringLiteral("dane.csv"))
    {
        const QString p = katalog.filePath(nazwa);
        QFile f(p);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bajty);
        return p;
    }
    // Reads the file with ";" and imports it mapped by equal names.
    _WynikImportu Importuj(const QString &plik)
    {
        const _PlikCSV csv = WczytajPlikCSV(plik, QLatin1Char(';'));
        QList<_PowiazaniePola> p;
        // An empty or blank file has no rows, so no mappings are made. The import still runs and
        // reports the error from reading.
        if (!csv.wiersze.isEmpty())
            p = PowiazaniaZNaglowka(csv.wiersze.constFirst().pola);
        // Automapuj matches header values against the fields offered for import, and
        // ImportujWiersze then adds the rows by those mappings.
        Automapuj(p, PolaImportu(modul.Nabywcy));
        return ImportujWiersze(modul.Nabywcy, csv, p);
    }
};

TEST_F(Import, MalformedFilesAreRefusedNamingTheLineAndAddNothing)
{
    const QByteArray naglowek = "\"KONTRAHENT\";\"NIP\";\"UWAGI\"\r\n";
    struct Przypadek {
        const char *opis;
        QByteArray bajty;
        QString komunikat;
    } przypadki[] = {
        {"empty file", QByteArray(), QStringLiteral("Plik jest pusty!")},
        {"only blanks", QByteArray("\r\n  \r\n"), QStringLiteral("Plik jest pusty!")},
        {"binary file", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16),
         QStringLiteral("Plik nie jest plikiem tekstowym CSV: w linii 2 stoi znak o kodzie 26. "
                        "Nie wczytano żadnych danych.")},
        {"NUL in a later line",
         naglowek + "\"A\";\"1\";\"x\"\r\n\"B\";\"2\";\"y" + QByteArray(1, '\0') + "\"\r\n",
         QStringLiteral("Plik nie jest plikiem tekstowym CSV: w linii 3 stoi znak o kodzie 0. "
                        "Nie wczytano żadnych danych.")},
        {"too many values", naglowek + "\"A\";\"1\";\"x\"\r\n\"B\";\"2\";\"y\";\"z\"\r\n",
         QStringLiteral("Linia 3 ma 4 pola, a pierwsza linia pliku (nagłówek) ma 3 pola. Nie wczytano żadnych danych.")},
        {"quote left open", naglowek + "\"A\";\"1\";\"x\r\nB;2;y\r\n",
         QStringLiteral("Cudzysłów otwarty w linii 2 nie został zamknięty. Nie wczytano żadnych danych.")},
        {"value longer than its column", naglowek + "\"A\";\"1\";\"x\"\r\n\"" + QByteArray(251, 'N') + "\";\"2\";\"y\"\r\n",
         QString()},
    };
    // Taken once before the loop: every refused case must leave exactly these values.
    const QStringList przed = Kolumna(QStringLiteral("KONTRAHENT")) + Kolumna(QStringLiteral("UWAGI"));
    for (const Przypadek &p : przypadki) {
        const _WynikImportu w = Importuj(Plik(p.bajty));
        // An empty expected message marks the case the database refuses: the prefix names the
        // line, and the database's own text between is not checked.
        if (p.komunikat.isEmpty()) {
            EXPECT_TRUE(w.blad.startsWith(QStringLiteral("Błąd w linii 3: "))) << p.opis << w.blad.toStdString();
            EXPECT_TRUE(w.blad.endsWith(QStringLiteral("Nie wczytano żadnych danych."))) << p.opis;
        } else {
            EXPECT_EQ(w.blad.toStdString(), p.komunikat.toStdString()) << p.opis;
        }
        EXPECT_EQ(w.dodane, 0) << p.opis;
        EXPECT_EQ(Kolumna(QStringLiteral("KONTRAHENT")) + Kolumna(QStringLiteral("UWAGI")), przed) << p.opis;
        // Still two records, so any rows added before the faulty line were rolled back with it.
        EXPECT_EQ(modul.Nabywcy.recordCount(), 2) << p.opis;
    }
}

TEST_F(Import, EncodingsAndLineEndsReadTheSame)
{
    const QString tekst = QStringLiteral("\"KONTRAHENT SKROT\";\"KONTRAHENT\";\"UWAGI\";\"RABAT\"\n"
                                         "\"ŻGŁ\";\"Zażółć gęślą jaźń\";\"wiersz 1\nwiersz 2\";\"12,5\"\n"
                                         "\"X\";\"Krótka linia\"\n");
    QString crlf = tekst;
    crlf.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    // The four variants are Windows-1250 with CR LF, Windows-1250 with LF, UTF-8 with CR LF, and
    // UTF-8 with a byte-order mark and LF.
    const QByteArray warianty[] = {
        platform::toWindows1250(crlf).bytes,
        platform::toWindows1250(tekst).bytes,
        crlf.toUtf8(),
        QByteArray("\xEF\xBB\xBF") + tekst.toUtf8(),
    };
    int n = 0;
    for (const QByteArray &b : warianty) {
        const _WynikImportu w = Importuj(Plik(b, QStringLiteral("w%1.csv").arg(n++)));
        EXPECT_TRUE(w.blad.isEmpty()) << w.blad.toStdString();
        EXPECT_EQ(w.dodane, 2);
    }
    // All four variants read the same first record, hence 4 matches.
    EXPECT_EQ(Liczba(QStringLiteral("KONTRAHENT = 'Zażółć gęślą jaźń' and KONTRAHENTS = 'ŻGŁ' and RABAT = 12.5")), 4);
    // The line break inside the quotes is kept as the file wrote it.
    EXPECT_EQ(Liczba(QStringLiteral("UWAGI = 'wiersz 1' || char(13) || char(10) || 'wiersz 2'")), 2);
    EXPECT_EQ(Liczba(QStringLiteral("UWAGI = 'wiersz 1' || char(10) || 'wiersz 2'")), 2);
    // A short line leaves the missing fields unset.
    EXPECT_EQ(Liczba(QStringLiteral("KONTRAHENT = 'Krótka linia' and UWAGI is null and RABAT is null")), 4);
    EXPECT_EQ(modul.Nabywcy.recordCount(), 10);
}

TEST_F(Import, ValuesThatDoNotConvertLeaveTheFieldUnset)
{
    // RABAT "12.5" does not convert, so only that field stays null while the record is still
    // added. The header DOMYSLNA_KWOTA fills DOM_KWOTA.
    const _WynikImportu w = Importuj(Plik("\"KONTRAHENT\";\"RABAT\";\"DOMYSLNA_KWOTA\"\r\n"
                                          "\"A\";\"12.5\";\"7,25\"\r\n"
                                          "\r\n"));
    EXPECT_TRUE(w.blad.isEmpty());
    EXPECT_EQ(w.dodane, 1); // the empty line holds no record
    EXPECT_EQ(Liczba(QStringLiteral("KONTRAHENT = 'A' and RABAT is null and DOM_KWOTA = 7.25")), 1);
    // No record with an empty name: the blank line added nothing.
    EXPECT_EQ(Liczba(QStringLiteral("KONTRAHENT = '' or KONTRAHENT is null")), 0);
}

// Blank lines and lines of separators only (a spreadsheet's empty rows) hold no record.
TEST_F(Import, BlankLinesAddNoContractors)
{
    // Three blank or separator-only lines come before the header, so the header is the first line
    // that holds a value. The last line, ";" without a line end, is skipped the same way.
    const _WynikImportu w = Importuj(Plik("\r\n   \r\n;;\r\n\"KONTRAHENT\";\"NIP\"\r\n"
                                          "\r\n"
                                          ";;;\r\n"
                                          "\"Pierwszy\";\"1\"\r\n"
                                          "  \t \r\n"
                                          " ; ; ; \r\n"
                                          "\"Drugi\";\"2\"\n"
                                          ";\t;\n\n\r\n   \r\n;"));
    EXPECT_TRUE(w.blad.isEmpty()) << w.blad.toStdString();
    EXPECT_EQ(w.dodane, 2);
    EXPECT_EQ(Kolumna(QStringLiteral("KONTRAHENT")),
              (QStringList{QStringLiteral("Stary Kontrahent"), QStringLiteral("Drugi Stary"), QStringLiteral("Pierwszy"),
                           QStringLiteral("Drugi")}));
    // mid(2) skips the fixture's two contractors.
    EXPECT_EQ(Kolumna(QStringLiteral("NIP")).mid(2), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
}

// A refused file names every faulty line at once, in Polish number forms.
TEST_F(Import, EveryFaultyLineIsNamedInOneMessage)
{
    const QByteArray naglowek = "\"KONTRAHENT\";\"NIP\"\r\n";
    const _WynikImportu w = Importuj(Plik(naglowek + "\"A\";\"1\"\r\n"
                                          "\"B\";\"2\";\"x\"\r\n"
                                          "\"" + QByteArray(251, 'N') + "\";\"3\"\r\n"
                                          "\"C\";\"4\"\r\n"
                                          "\"D\";\"5\";\"x\";\"y\";\"z\";\"v\"\r\n"));
    EXPECT_EQ(w.dodane, 0);
    const QStringList linie = w.blad.split(QLatin1Char('\n'));
    // The message is one heading line and then one line per faulty line, in file order: 1 + 3 = 4.
    ASSERT_EQ(linie.size(), 4) << w.blad.toStdString();
    EXPECT_EQ(linie.at(0), QStringLiteral("Nie wczytano żadnych danych. Błędy są w 3 liniach pliku:"));
    EXPECT_EQ(linie.at(1), QStringLiteral("Linia 3 ma 3 pola, a pierwsza linia pliku (nagłówek) ma 2 pola."));
    EXPECT_TRUE(linie.at(2).startsWith(QStringLiteral("Błąd w linii 4: "))) << linie.at(2).toStdString();
    EXPECT_EQ(linie.at(3), QStringLiteral("Linia 6 ma 6 pól, a pierwsza linia pliku (nagłówek) ma 2 pola."));
    EXPECT_EQ(Kolumna(QStringLiteral("KONTRAHENT")).size(), 2);

    // A quote left open takes the rest of the file; the faults before it are named with it.
    QByteArray plik = naglowek;
    for (int i = 2; i <= 14; ++i)
        plik += i == 12 ? QByteArray("\"L12\";\"1\";\"nadmiar\"\r\n") : "\"L" + QByteArray::number(i) + "\";\"1\"\r\n";
    plik += "\"L15\";\"bez końca\r\nL16;1\r\n";
    EXPECT_EQ(Importuj(Plik(plik)).blad.toStdString(),
              QStringLiteral("Nie wczytano żadnych danych. Błędy są w 2 liniach pliku:\n"
                             "Linia 12 ma 3 pola, a pierwsza linia pliku (nagłówek) ma 2 pola.\n"
                             "Cudzysłów otwarty w linii 15 nie został zamknięty.")
                  .toStdString());
    EXPECT_EQ(Kolumna(QStringLiteral("KONTRAHENT")).size(), 2);

    // Past ten lines: the first ten, then how many more.
    QByteArray duzo = naglowek;
    for (int i = 0; i < 34; ++i)
        duzo += "\"X\";\"1\";\"2\"\r\n";
    const QStringList wiele = Importuj(Plik(duzo)).blad.split(QLatin1Char('\n'));
    ASSERT_EQ(wiele.size(), 12);
    EXPECT_EQ(wiele.at(10), QStringLiteral("Linia 11 ma 3 pola, a pierwsza linia pliku (nagłówek) ma 2 pola."));
    EXPECT_EQ(wiele.at(11), QStringLiteral("… i jeszcze 24 linie z błędami."));
}

// One table of lines, each written as some program writes it, all in one file:
// every contractor comes back as written; a later Windows-1250 export keeps
// the Polish letters of decomposed text.
TEST_F(Import, EachLineReadsAsItWasWritten)
{
    // `cp` gives Windows-1250 bytes. Each row below is either UTF-8 or Windows-1250, and all of
    // them go into one file.
    const auto cp = [](const char *t) { return platform::toWindows1250(QString::fromUtf8(t)).bytes; };
    const struct {
        QByteArray bajty;
        const char *nazwa;
    } linie[] = {
        {"Dokumenty Hương", "Dokumenty Hương"},
        {"Nguyễn Thị Hương", "Nguyễn Thị Hương"},
        {"Huawei 华为 Technologies, ul. Żwirki 5", "Huawei 华为 Technologies, ul. Żwirki 5"},
        {"Əliyev Rəşad", "Əliyev Rəşad"},
        {"شركة النور للتجارة", "شركة النور للتجارة"},
        {"Filtry 5μm Żory", "Filtry 5μm Żory"},
        {"Kwiaciarnia RÓŻA ❤️", "Kwiaciarnia RÓŻA ❤️"},
        {"abcПароль1", "abcПароль1"},
        {cp("KÓŁKO ROLNICZE"), "KÓŁKO ROLNICZE"},
        {cp("KWIACIARNIA RÓŻA"), "KWIACIARNIA RÓŻA"},
        {"Płatność nr 7 … \xB9", "Płatność nr 7 … ą"}, // one stray Windows-1250 byte
        {"Lo\xCC\x81" "dz\xCC\x81, S\xCC\x81wie\xCC\xA8tokrzyska", "Lódź, Świętokrzyska"}, // decomposed
    };
    QByteArray plik = "\"KONTRAHENT\";\"NIP\"\r\n";
    // Kolumna lists every record, so the expected names start with the fixture's two.
    QStringList oczekiwane = Kolumna(QStringLiteral("KONTRAHENT"));
    for (const auto &l : linie) {
        plik += "\"" + l.bajty + "\";\"1\"\r\n";
        oczekiwane << QString::fromUtf8(l.nazwa);
    }
    const _WynikImportu w = Importuj(Plik(plik));
    ASSERT_TRUE(w.blad.isEmpty()) << w.blad.toStdString();
    EXPECT_EQ(w.dodane, static_cast<int>(std::size(linie)));
    const QStringList wczytane = Kolumna(QStringLiteral("KONTRAHENT"));
    ASSERT_EQ(wczytane.size(), oczekiwane.size());
    for (int i = 0; i < wczytane.size(); ++i)
        EXPECT_EQ(wczytane.at(i).toStdString(), oczekiwane.at(i).toStdString());

    // Requery lets the export see the rows just added. The export is read back as Windows-1250,
    // where the decomposed name must appear composed.
    modul.Nabywcy.requery();
    const QString eksport = katalog.filePath(QStringLiteral("eksport.csv"));
    ASSERT_TRUE(ZapiszPlikCSV(eksport, LinieEksportuNabywcow(modul.Nabywcy)).isEmpty());
    EXPECT_TRUE(platform::fromWindows1250(testutil::fileBytes(eksport)).contains(QStringLiteral("\"Lódź, Świętokrzyska\"")));
}

// UTF-16 bytes of a text, after the byte-order mark of that order.
QByteArray Utf16(const QString &tekst, bool littleEndian)
{
    // The byte-order mark is FF FE for little-endian and FE FF for big-endian. Each UTF-16 code
    // unit is then written low byte first or high byte first to match.
    QByteArray b = littleEndian ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF");
    for (const QChar c : tekst) {
        const char16_t u = c.unicode();
        b += char(littleEndian ? u & 0xFF : u >> 8);
        b += char(littleEndian ? u >> 8 : u & 0xFF);
    }
    return b;
}

// A spreadsheet's "Unicode text" (UTF-16 with its byte-order mark, values
// separated by tabs) reads whichever separator is chosen; its empty rows hold
// no record and an empty first value keeps its place.
TEST_F(Import, SpreadsheetUnicodeTextIsRead)
{
    // Values are separated by tabs. The quoted value holds a line break, a ';' and doubled quotes.
    // "\t\t" is a row of empty values and holds no record. The last row keeps its empty first
    // value, so it is a contractor with no name.
    const QString tekst = QStringLiteral("KONTRAHENT\tNIP\tUWAGI\r\n"
                                         "Łódź Żółw 华为\t123\t\"wiersz 1\nwiersz 2; \"\"cytat\"\"\"\r\n"
                                         "\t\t\r\n"
                                         "\t456\tbez nazwy\r\n");
    TFormImportCSV *d = FormImportCSV();
    int n = 0;
    // Both byte orders are tried with "," and with ";" chosen. The file holds tabs, yet three
    // columns are expected each time.
    for (const bool le : {true, false}) {
        for (const char *separator : {",", ";"}) {
            SCOPED_TRACE(std::string(le ? "LE " : "BE ") + separator);
            // Deleting every contractor, the fixture's two included, leaves only this pass's rows
            // for Kolumna.
            modul.WykonajSQL(QStringLiteral("delete from SL_KONTRAHENT"), false);
            modul.Nabywcy.requery();
            komunikaty.clear();
            d->PrzygotujImport(&modul.Nabywcy, QStringLiteral("Kartoteka osób / firm"));
            d->FSeparatorCombo->setCurrentText(QString::fromLatin1(separator));
            d->FPlikEdit->setText(Plik(Utf16(tekst, le), QStringLiteral("unicode%1.txt").arg(n++)));
            ASSERT_EQ(d->FPolaLista->topLevelItemCount(), 3) << komunikaty.join(QLatin1Char('|')).toStdString();
            d->Automapowanie();
            d->Importuj();
            EXPECT_EQ(komunikaty, QStringList{QStringLiteral("Dane zostały wczytane")});
            EXPECT_EQ(Kolumna(QStringLiteral("KONTRAHENT")), (QStringList{QStringLiteral("Łódź Żółw 华为"), QString()}));
            EXPECT_EQ(Kolumna(QStringLiteral("NIP")), (QStringList{QStringLiteral("123"), QStringLiteral("456")}));
            EXPECT_EQ(Kolumna(QStringLiteral("UWAGI")),
                      (QStringList{QStringLiteral("wiersz 1\nwiersz 2; \"cytat\""), QStringLiteral("bez nazwy")}));
        }
    }
    // UTF-16 written with ";" (as some spreadsheets can) is split at the separator chosen.
    const _WynikImportu w = Importuj(Plik(Utf16(QStringLiteral("\"KONTRAHENT\";\"NIP\"\r\n\"Ęą\tx\";\"9\"\r\n"), true)));
    EXPECT_TRUE(w.blad.isEmpty()) << w.blad.toStdString();
    EXPECT_EQ(Liczba(QStringLiteral("KONTRAHENT = 'Ęą' || char(9) || 'x' and NIP = '9'")), 1);
    // A file cut in the middle of a character names the cause.
    EXPECT_EQ(Importuj(Plik(Utf16(tekst, true).chopped(1))).blad,
              QStringLiteral("Plik ma znacznik kodowania UTF-16, ale nie jest w nim poprawnie zapisany (jest obcięty "
                             "albo uszkodzony). Nie wczytano żadnych danych."));
}

// Two exports joined end to end (`cat a.csv b.csv`): the second file's byte-order mark
// stands at the start of its first line. It is dropped there as at the start of a file,
// and the quoted value after it is read without its quotes: no contractor's text begins
// with an invisible mark or holds the quotes. Windows-1250 has no mark, UTF-8 has one, and
// a spreadsheet's "Unicode text" (UTF-16) always writes one, in either byte order.
TEST_F(Import, FilesJoinedEndToEndImportWithoutTheirMarks)
{
    const QByteArray bom("\xEF\xBB\xBF");
    const QString naglowek = QStringLiteral("\"KONTRAHENT SKROT\";\"KONTRAHENT\";\"RACHUNEK\"\r\n");
    const QString pierwszy = QStringLiteral("\"Żółw\";\"Żółw Łukasz\";\"61 1090 1014 0000 0712 1981 2874\"\r\n");
    const QString drugi = QStringLiteral("\"Firma\";\"Firma \"\"Łąka\"\" Sp. z o.o.\";\"12 1020 3040 5060 7080 9010 2030\"\r\n");
    // The UTF-16 cases use tabs, as a spreadsheet's "Unicode text" does.
    const auto tab = [](QString t) { return t.replace(QLatin1Char(';'), QLatin1Char('\t')); };
    const struct {
        const char *opis;
        QByteArray bajty;
    } przypadki[] = {
        {"UTF-8 with its mark, twice", bom + (naglowek + pierwszy).toUtf8() + bom + drugi.toUtf8()},
        {"Windows-1250, then UTF-8 with its mark",
         platform::toWindows1250(naglowek + pierwszy).bytes + bom + drugi.toUtf8()},
        {"UTF-8 without a mark, then with one", (naglowek + pierwszy).toUtf8() + bom + drugi.toUtf8()},
        {"UTF-16 little-endian, twice", Utf16(tab(naglowek + pierwszy), true) + Utf16(tab(drugi), true)},
        {"UTF-16 big-endian, twice", Utf16(tab(naglowek + pierwszy), false) + Utf16(tab(drugi), false)},
    };
    int n = 0;
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.opis);
        // Clearing before each case makes the counts below belong to that case alone.
        modul.WykonajSQL(QStringLiteral("delete from SL_KONTRAHENT"), false);
        const _WynikImportu w = Importuj(Plik(p.bajty, QStringLiteral("polaczone%1.csv").arg(n++)));
        EXPECT_TRUE(w.blad.isEmpty()) << w.blad.toStdString();
        EXPECT_EQ(w.dodane, 2);
        EXPECT_EQ(Liczba(QStringLiteral("KONTRAHENTS = 'Żółw' and KONTRAHENT = 'Żółw Łukasz' "
                                        "and RACHUNEK = '61 1090 1014 0000 0712 1981 2874'")),
                  1);
        // Comparing as blobs checks the bytes exactly, so a leftover mark or quote before "Firma"
        // cannot match.
        EXPECT_EQ(Liczba(QStringLiteral("cast(KONTRAHENTS as blob) = cast('Firma' as blob) "
                                        "and KONTRAHENT = 'Firma \"Łąka\" Sp. z o.o.' "
                                        "and RACHUNEK = '12 1020 3040 5060 7080 9010 2030'")),
                  1);
        // char(65279) is U+FEFF, the byte-order mark; no imported text may contain it anywhere.
        EXPECT_EQ(Liczba(QStringLiteral("instr(KONTRAHENTS || KONTRAHENT || RACHUNEK, char(65279)) > 0")), 0);
    }
}

TEST(Odmiana, PolishNumberForms)
{
    const struct {
        qint64 n;
        const char *tekst;
    } przypadki[] = {{1, "1 pole"}, {2, "2 pola"}, {4, "4 pola"}, {5, "5 pól"}, {11, "11 pól"}, {12, "12 pól"},
                     {14, "14 pól"}, {21, "21 pól"}, {22, "22 pola"}, {0, "0 pól"}, {104, "104 pola"}, {112, "112 pól"}};
    // Arguments are the forms for one, for 2–4 and for the rest. 12–14 take the third form even
    // though they end in 2–4 (112 gives "pól"), while 22 and 104 take the second. 21 and 0 take
    // the third.
    for (const auto &p : przypadki)
        EXPECT_EQ(Odmiana(p.n, QStringLiteral("pole"), QStringLiteral("pola"), QStringLiteral("pól")),
                  QString::fromUtf8(p.tekst));
}

// The export format of the files users hold: everything quoted, ";", CR LF,
// Windows-1250, the street under "KOD POCZTA" and the postcode with the town
// under "ADRES". Each address lands in its own column.
TEST_F(Import, FileInTheExportFormatPutsEveryAddressInItsColumn)
{
    // There are 20 columns. KOD POCZTA holds the street and ADRES holds the postcode with the
    // town, so they must land in ADRES2 and ADRES1 against their names.
    const QString tekst = QStringLiteral(
        "\"ID\";\"KONTRAHENT SKROT\";\"KONTRAHENT\";\"NIP\";\"PESEL\";\"REGON\";\"KOD POCZTA\";\"ADRES\";\"RABAT\";"
        "\"UWAGI\";\"TELEFON\";\"FAX\";\"OSOBA KONTAKT\";\"EMAIL\";\"WWW\";\"RACHUNEK\";\"GRUPA\";"
        "\"DOM_TYTUL_PLATNOSCI\";\"DOM_TYTUL_PLATNOSCI_CD\";\"DOMYSLNA_KWOTA\"\r\n"
        "\"12\";\"ŁSW\";\"Łódzka Spółka Wodna\";\"\";\"\";\"\";\"ul. Piotrkowska 1\";\"90-001 Łódź\";\"\";\"\";\"\";"
        "\"\";\"\";\"\";\"\";\"\";\"Dostawcy\";\"\";\"\";\"0\"\r\n"
        "\"13\";\"ŻG\";\"Żabka Gęś\";\"\";\"\";\"\";\"ul. Źródlana 5\";\"00-950 Warszawa\";\"\";\"\";\"\";"
        "\"\";\"\";\"\";\"\";\"\";\"Odbiorcy\";\"\";\"\";\"12,5\"\r\n");
    const QString plik = Plik(platform::toWindows1250(tekst).bytes);

    TFormImportCSV *d = FormImportCSV();
    d->PrzygotujImport(&modul.Nabywcy, QStringLiteral("Kartoteka osób / firm"));
    d->FSeparatorCombo->setCurrentText(QStringLiteral(";"));
    d->FPlikEdit->setText(plik);
    d->Automapowanie();
    const QList<_PowiazaniePola> p = d->Powiazania();
    // There is one mapping per header value, in header order; KOD POCZTA is the 7th and ADRES the
    // 8th.
    ASSERT_EQ(p.size(), 20);
    EXPECT_EQ(p.at(6).etykieta, QStringLiteral("KOD POCZTA"));
    EXPECT_EQ(p.at(6).pole, QStringLiteral("ADRES2"));
    EXPECT_EQ(p.at(7).etykieta, QStringLiteral("ADRES"));
    EXPECT_EQ(p.at(7).pole, QStringLiteral("ADRES1"));
    d->Importuj();
    EXPECT_EQ(komunikaty, QStringList{QStringLiteral("Dane zostały wczytane")});
    EXPECT_EQ(Liczba(QStringLiteral("KONTRAHENT = 'Łódzka Spółka Wodna' and ADRES1 = '90-001 Łódź' "
                                    "and ADRES2 = 'ul. Piotrkowska 1' and GRUPA = 'Dostawcy'")),
              1);
    EXPECT_EQ(Liczba(QStringLiteral("KONTRAHENT = 'Żabka Gęś' and ADRES1 = '00-950 Warszawa' "
                                    "and ADRES2 = 'ul. Źródlana 5' and DOM_KWOTA = 12.5")),
              1);
}

// Windows-1250 capitals whose bytes happen to be valid UTF-8 come back as written.
TEST_F(Import, ExportOfPolishCapitalsImportsBackEqual)
{
    const QStringList nazwy{QStringLiteral("KÓŁKO ROLNICZE"), QStringLiteral("KWIACIARNIA RÓŻA")};
    for (const QString &n : nazwy)
        Dodaj({{"KONTRAHENT", n}, {"ADRES1", QStringLiteral("KÓŁKO")}, {"ADRES2", QStringLiteral("RÓŻA")}});
    // Only the two names with Polish capitals are kept, so the export holds just their bytes.
    modul.WykonajSQL(QStringLiteral("delete from SL_KONTRAHENT where KONTRAHENT not in ('KÓŁKO ROLNICZE', "
                                    "'KWIACIARNIA RÓŻA')"),
                     false);
    modul.Nabywcy.requery();
    const QString plik = katalog.filePath(QStringLiteral("eksport.csv"));
    ASSERT_TRUE(ZapiszPlikCSV(plik, LinieEksportuNabywcow(modul.Nabywcy)).isEmpty());
    // The exported Windows-1250 bytes pass as valid UTF-8. The import must still read them as
    // Windows-1250 for the names below to match.
    EXPECT_TRUE(platform::isValidUtf8(testutil::fileBytes(plik))); // the trap: Windows-1250 that passes as UTF-8
    modul.WykonajSQL(QStringLiteral("delete from SL_KONTRAHENT"), false);
    modul.Nabywcy.requery();

    const _WynikImportu w = Importuj(plik);
    ASSERT_TRUE(w.blad.isEmpty()) << w.blad.toStdString();
    EXPECT_EQ(w.dodane, 2);
    EXPECT_EQ(Kolumna(QStringLiteral("KONTRAHENT")), nazwy);
    EXPECT_EQ(Kolumna(QStringLiteral("ADRES1")), (QStringList{QStringLiteral("KÓŁKO"), QStringLiteral("KÓŁKO")}));
    EXPECT_EQ(Kolumna(QStringLiteral("ADRES2")), (QStringList{QStringLiteral("RÓŻA"), QStringLiteral("RÓŻA")}));
}

// The header is read again at each change of the name or the separator; each
// message about one file shows once.
TEST_F(Import, HeaderMessagesShowOnceAndTellAWrongSeparator)
{
    // The separator changes twice after the empty file is named, and the header is read each time,
    // yet "Plik jest pusty!" shows once.
    TFormImportCSV *d = FormImportCSV();
    d->PrzygotujImport(&modul.Nabywcy, QStringLiteral("Kartoteka osób / firm"));
    d->FSeparatorCombo->setCurrentText(QStringLiteral(","));
    const QString pusty = Plik(QByteArray(), QStringLiteral("pusty.csv"));
    const QString binarny = Plik(QByteArray("\x89PNG\r\n\x1a\n\0\0", 10), QStringLiteral("obraz.csv"));
    const QString srednik = Plik("\"KONTRAHENT\";\"NIP\"\r\n\"A\";\"1\"\r\n", QStringLiteral("srednik.csv"));
    d->FPlikEdit->setText(pusty);
    d->FSeparatorCombo->setCurrentText(QStringLiteral(";"));
    d->FSeparatorCombo->setCurrentText(QStringLiteral(","));
    EXPECT_EQ(komunikaty, QStringList{QStringLiteral("Plik jest pusty!")});
    komunikaty.clear();
    d->FPlikEdit->setText(binarny);
    d->FSeparatorCombo->setCurrentText(QStringLiteral(";"));
    // The empty and binary files were each reported already, so going back to them adds nothing
    // and leaves one message.
    d->FPlikEdit->setText(pusty);
    d->FPlikEdit->setText(binarny);
    ASSERT_EQ(komunikaty.size(), 1) << komunikaty.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(komunikaty.constFirst().startsWith(QStringLiteral("Plik nie jest plikiem tekstowym CSV")));
    komunikaty.clear();

    // "," chosen for a file separated by ";": one column, and the hint.
    d->FSeparatorCombo->setCurrentText(QStringLiteral(","));
    d->FPlikEdit->setText(srednik);
    // With "," the ';' file is one column, and the hint comes once although the file is named
    // twice.
    EXPECT_EQ(d->FPolaLista->topLevelItemCount(), 1);
    d->FPlikEdit->setText(pusty);
    d->FPlikEdit->setText(srednik);
    EXPECT_EQ(komunikaty, QStringList{QStringLiteral("Pierwsza linia pliku ma tylko jedną kolumnę, a w liniach pliku "
                                                     "stoi znak „;”: plik ma zapewne inny separator. Wybierz "
                                                     "separator „;”.")});
    komunikaty.clear();
    // Choosing the right separator reads two columns and adds no message.
    d->FSeparatorCombo->setCurrentText(QStringLiteral(";"));
    EXPECT_EQ(d->FPolaLista->topLevelItemCount(), 2);
    EXPECT_TRUE(komunikaty.isEmpty());
    // A single column of names with commas in them is no reason for the hint.
    d->FPlikEdit->setText(Plik("\"KONTRAHENT\"\r\n\"Kowalski, Jan\"\r\n", QStringLiteral("jedna.csv")));
    EXPECT_TRUE(komunikaty.isEmpty()) << komunikaty.join(QLatin1Char('|')).toStdString();
}

TEST_F(Import, ExportReadBackGivesTheSameRows)
{
    // A second data module on a copy of the template is the export's source; the fixture's module
    // receives the import.
    TDataModuleFak zrodlo;
    {
        const QString p = testy::KopiaSzablonu(katalog, QStringLiteral("zrodlo.kes"));
        ASSERT_FALSE(p.isEmpty());
        zrodlo.Baza.open(p, DomyslneHasloBazy());
    }
    platform::Dataset &z = zrodlo.Nabywcy;
    z.open();
    {
        // All 10000 appends are committed once, at the end.
        platform::Connection::Transaction t(zrodlo.Baza);
        for (int i = 0; i < 10000; ++i) {
            z.append();
            auto ustaw = [&z](const char *k, const QVariant &v) { z.fieldByName(QString::fromLatin1(k)).setValue(v); };
            ustaw("KONTRAHENT", QStringLiteral("Przedsiębiorstwo \"Źródło\"; nr %1").arg(i, 5, 10, QLatin1Char('0')));
            ustaw("KONTRAHENTS", QStringLiteral("ŹR;%1").arg(i));
            ustaw("ADRES1", QStringLiteral("90-%1 Łódź").arg(i % 1000, 3, 10, QLatin1Char('0')));
            ustaw("ADRES2", QStringLiteral("ul. Żwirki i Wigury %1").arg(i));
            // Every third UWAGI mixes quotes, ';', CR LF, a lone LF and doubled quotes, and the
            // rest stay null. Every other NIP is null.
            ustaw("UWAGI", i % 3 == 0 ? QVariant(QStringLiteral("Uwaga \"pierwsza\";\r\ndruga linia ąęó;\n\"\"trzecia\"\""))
                                      : QVariant());
            ustaw("NIP", i % 2 ? QVariant(QStringLiteral("123-456-32-18")) : QVariant());
            // PESEL's leading zero and REGON's surrounding spaces must survive as text.
            ustaw("PESEL", QStringLiteral("0%1").arg(i));
            ustaw("REGON", QStringLiteral(" %1 ").arg(i));
            ustaw("TELEFON", QStringLiteral("+48 42 %1").arg(i));
            ustaw("FAX", QString());
            ustaw("OSOBA_KONTAKT", QStringLiteral("Łukasz Ćwik"));
            ustaw("EMAIL", QStringLiteral("biuro%1@firma.pl").arg(i));
            ustaw("WWW", QStringLiteral("https://firma.pl/?a=1;b=2"));
            ustaw("RACHUNEK", QStringLiteral("12 3456 7890 1234 5678 9012 3456"));
            ustaw("GRUPA", QStringLiteral("Grupa %1").arg(i % 7));
            ustaw("DOM_TYT1", QStringLiteral("Faktura; \"%1\"").arg(i));
            ustaw("DOM_TYT2", QStringLiteral("za usługi"));
            // RABAT is null for every fifth row, else i/8. Eighths are exact in binary, and
            // TekstLiczby writes them exactly (i = 3 gives "0,375").
            ustaw("RABAT", i % 5 ? QVariant(i / 8.0) : QVariant());
            ustaw("DOM_KWOTA", (i * 7 % 100000) / 100.0);
            z.post();
        }
        t.commit();
    }
    z.first();
    const QString plik = katalog.filePath(QStringLiteral("kartoteka.csv"));
    // An empty result means the file was written.
    ASSERT_TRUE(ZapiszPlikCSV(plik, LinieEksportuNabywcow(z)).isEmpty());

    // Into an empty data file: every column but the key is mapped by name.
    modul.WykonajSQL(QStringLiteral("delete from SL_KONTRAHENT"), false);
    modul.Nabywcy.requery();
    const _PlikCSV csv = WczytajPlikCSV(plik, QLatin1Char(';'));
    ASSERT_TRUE(csv.blad.isEmpty()) << csv.blad.toStdString();
    QList<_PowiazaniePola> p = PowiazaniaZNaglowka(csv.wiersze.constFirst().pola);
    Automapuj(p, PolaImportu(modul.Nabywcy));
    ASSERT_EQ(p.size(), 20);
    // The first column, ID, is the key and is not selected; the other 19 are mapped by name.
    EXPECT_FALSE(p.at(0).zaznaczone);
    for (int i = 1; i < p.size(); ++i)
        EXPECT_TRUE(p.at(i).zaznaczone) << p.at(i).kolumna.toStdString();
    EXPECT_EQ(p.at(6).pole, QStringLiteral("ADRES2"));
    EXPECT_EQ(p.at(7).pole, QStringLiteral("ADRES1"));
    const _WynikImportu w = ImportujWiersze(modul.Nabywcy, csv, p);
    ASSERT_TRUE(w.blad.isEmpty()) << w.blad.toStdString();
    // All 10000 rows are added in one pass.
    EXPECT_EQ(w.dodane, 10000);

    const char *kolumny[] = {"KONTRAHENTS", "KONTRAHENT", "NIP", "PESEL", "REGON", "ADRES1", "ADRES2", "RABAT",
                             "UWAGI", "TELEFON", "FAX", "OSOBA_KONTAKT", "EMAIL", "WWW", "RACHUNEK", "GRUPA",
                             "DOM_TYT1", "DOM_TYT2", "DOM_KWOTA"};
    for (const char *k : kolumny) {
        // The export wrote the rows in name order; the import added them in file order.
        ASSERT_TRUE(zrodlo.WykonajSQL(QStringLiteral("select %1 from SL_KONTRAHENT order by KONTRAHENT").arg(k), true));
        ASSERT_TRUE(modul.WykonajSQL(QStringLiteral("select %1 from SL_KONTRAHENT order by IDK").arg(k), true));
        platform::Dataset &a = zrodlo.Zapytanie, &b = modul.Zapytanie;
        ASSERT_EQ(a.recordCount(), b.recordCount());
        int rozne = 0;
        for (int r = 0; r < a.recordCount(); ++r) {
            const QVariant va = a.rawValue(r, 0), vb = b.rawValue(r, 0);
            // Texts compare as texts (an empty text stands for NULL in the file), numbers exactly.
            if (QByteArray(k) == "RABAT" || QByteArray(k) == "DOM_KWOTA") {
                // Numbers must match in nullness and then exactly.
                if (va.isNull() != vb.isNull() || (!va.isNull() && va.toDouble() != vb.toDouble()))
                    ++rozne;
            } else if (va.toString() != vb.toString()) {
                ++rozne;
            }
        }
        EXPECT_EQ(rozne, 0) << k;
    }
}

TEST_F(Import, DialogMapsByHandAndAutomaticallyAndImports)
{
    const QString plik = Plik("\"ID\";\"KONTRAHENT\";\"KOD POCZTA\";\"Inna\"\r\n\"7\";\"Nowy\";\"00-001 Warszawa\";\"x\"\r\n");
    TFormImportCSV *d = FormImportCSV();
    d->PrzygotujImport(&modul.Nabywcy, QStringLiteral("Kartoteka osób / firm"));
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Import z pliku CSV"));
    // The list offers 20 fields starting with GRUPA, and the key ID is not among them.
    EXPECT_EQ(d->FPoleCombo->count(), 20);
    EXPECT_EQ(d->FPoleCombo->itemText(0), QStringLiteral("GRUPA"));
    EXPECT_EQ(d->FPoleCombo->findText(QStringLiteral("ID")), -1);

    d->Importuj();
    // Importing before a file is named only asks for one.
    EXPECT_EQ(komunikaty.constLast(), QStringLiteral("Wskaż plik z danymi!"));
    d->FSeparatorCombo->setCurrentText(QStringLiteral(";"));
    d->FPlikEdit->setText(plik);
    ASSERT_EQ(d->FPolaLista->topLevelItemCount(), 4);
    d->Automapowanie();
    QList<_PowiazaniePola> p = d->Powiazania();
    // ID is left unchecked, KOD POCZTA goes to ADRES2, and the unknown column "Inna" shows "-".
    EXPECT_FALSE(p.at(0).zaznaczone);
    EXPECT_EQ(p.at(1).pole, QStringLiteral("KONTRAHENT"));
    EXPECT_EQ(p.at(2).pole, QStringLiteral("ADRES2"));
    EXPECT_EQ(p.at(3).etykieta, QStringLiteral("-"));

    // Unchecking shows "-"; checking again maps the field chosen in the list.
    d->FPolaLista->topLevelItem(2)->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(d->FPolaLista->topLevelItem(2)->text(1), QStringLiteral("-"));
    // "ADRES" in the list stands for field ADRES1.
    d->FPoleCombo->setCurrentText(QStringLiteral("ADRES"));
    d->FPolaLista->topLevelItem(2)->setCheckState(0, Qt::Checked);
    EXPECT_EQ(d->Powiazania().at(2).pole, QStringLiteral("ADRES1"));
    // Choosing a field maps the selected row.
    d->FPolaLista->setCurrentItem(d->FPolaLista->topLevelItem(3));
    d->FPoleCombo->setCurrentText(QStringLiteral("UWAGI"));
    // PoWyborzePola gives the chosen field to the selected row and checks it.
    d->PoWyborzePola();
    EXPECT_EQ(d->Powiazania().at(3).pole, QStringLiteral("UWAGI"));
    EXPECT_TRUE(d->Powiazania().at(3).zaznaczone);

    d->Importuj();
    EXPECT_EQ(komunikaty.constLast(), QStringLiteral("Dane zostały wczytane"));
    // 1 means the dialog was accepted after a successful import.
    EXPECT_EQ(d->result(), 1);
    // The file's ID 7 is not used as the key. ADRES2 stays empty because KOD POCZTA was moved to
    // ADRES1.
    EXPECT_EQ(Liczba(QStringLiteral("KONTRAHENT = 'Nowy' and ADRES1 = '00-001 Warszawa' and ADRES2 is null "
                                    "and UWAGI = 'x' and IDK <> 7")),
              1);

    // Another separator reads the header again and the mapping is gone.
    d->FSeparatorCombo->setCurrentText(QStringLiteral(","));
    ASSERT_EQ(d->FPolaLista->topLevelItemCount(), 1);
    // With "," the quoted "ID" loses its quotes, and the rest of the line follows as it stands, as
    // in RozbierzCSV.
    EXPECT_EQ(d->Powiazania().at(0).kolumna, QStringLiteral("ID;\"KONTRAHENT\";\"KOD POCZTA\";\"Inna\""));
    d->FPlikEdit->setText(Plik(QByteArray(), QStringLiteral("pusty.csv")));
    EXPECT_EQ(komunikaty.constLast(), QStringLiteral("Plik jest pusty!"));
    d->FPlikEdit->setText(katalog.filePath(QStringLiteral("nie-ma.csv")));
    d->Importuj();
    // A missing file is named in the message at import.
    EXPECT_EQ(komunikaty.constLast(), QStringLiteral("Nie można otworzyć pliku: ") + katalog.filePath(QStringLiteral("nie-ma.csv")));
}

} // namespace
