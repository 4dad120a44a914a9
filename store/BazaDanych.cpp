/*
 * Holds the program's data module: one database connection Baza, the datasets for transfer orders,
 * contractors and doctors, a general query Zapytanie, and the code that upgrades and checks the
 * database schema. The constructor sets up the global DataModuleFak, defines each dataset's fields
 * from the column tables below and attaches display-text and calculated-field callbacks. When Baza
 * connects, PoPolaczeniu runs the upgrade statements if a column is missing, verifies every
 * required table and column, repairs empty paid amounts and loads the settings. Orders move
 * between rows and _PrzelewDane through PrzelewZWiersza and KolumnyPrzelewu, and ZapiszPrzelew
 * writes only changed columns and detects concurrent edits. Most methods share Zapytanie, so each
 * one closes and reopens it and leaves it on its own result.
 */
#include "store/BazaDanych.h"

#include "platform/Messages.h"
#include "platform/Text.h"
#include "store/Faktura.h"

#include <cmath>

// Set by the first module constructed and cleared by its destructor; other code reaches the data
// through it.
TDataModuleFak *DataModuleFak = nullptr;

using platform::DatabaseError;
using platform::Dataset;
using platform::Field;
using platform::FieldDef;
using platform::FieldType;

namespace {

// One column's name, field type and size; the size is 0 for the types that take none.
struct Kolumna {
    const char *nazwa;
    FieldType typ;
    int rozmiar;
};

// Columns of przelewy in their order after the upgrade.
const Kolumna kPrzelewy[] = {
    {"idp", FieldType::Integer, 0},
    {"typ_dok", FieldType::Integer, 0},
    {"data_wystawienia", FieldType::DateTime, 0},
    {"odbiorca", FieldType::String, 200},
    {"odbiorca_cd", FieldType::String, 200},
    {"odbiorca_konto", FieldType::String, 200},
    {"zlec", FieldType::String, 200},
    {"zlec_cd", FieldType::String, 200},
    {"zlec_konto", FieldType::String, 200},
    {"bnk_tytulem", FieldType::String, 200},
    {"bnk_tytulem_cd", FieldType::String, 200},
    {"zus_typ_rachunku", FieldType::String, 200},
    {"zus_nip", FieldType::String, 100},
    {"identyfikator_typ", FieldType::String, 100},
    {"identyfikator_numer", FieldType::String, 100},
    {"zus_typ_wplaty", FieldType::String, 200},
    {"zus_numer", FieldType::String, 100},
    {"zus_deklaracja", FieldType::String, 100},
    {"decyzja", FieldType::String, 100},
    {"us_okres", FieldType::String, 200},
    {"us_formularz", FieldType::String, 100},
    {"wplata", FieldType::Integer, 0},
    {"waluta", FieldType::String, 200},
    {"kwota", FieldType::Float, 0},
    {"skrocony", FieldType::Integer, 0},
    {"adresat", FieldType::String, 250},
    {"id_dotyczy", FieldType::Integer, 0},
    {"uwagi", FieldType::String, 250},
    {"zaplacono", FieldType::Integer, 0},
    {"data_wplaty", FieldType::DateTime, 0},
    {"wplata_kwota", FieldType::Float, 0},
    {"wplata_data", FieldType::DateTime, 0},
    {"wplata_uwagi", FieldType::String, 250},
    {"bnk_tytulem_opis", FieldType::String, 250},
    {"termin_platnosci_data", FieldType::DateTime, 0},
    {"oplata", FieldType::Float, 0},
    {"obiorca_skrot", FieldType::String, 200},
    {"zleceniodawca_skrot", FieldType::String, 200},
};

// Contractor columns. The constructor derives each field's tag and label from this list, and
// wymaganySchemat requires each of them in SL_KONTRAHENT.
const Kolumna kNabywcy[] = {
    {"IDK", FieldType::Integer, 0},
    {"GRUPA", FieldType::String, 200},
    {"KONTRAHENTS", FieldType::String, 250},
    {"KONTRAHENT", FieldType::String, 250},
    {"ADRES1", FieldType::String, 100},
    {"ADRES2", FieldType::String, 100},
    {"UWAGI", FieldType::String, 250},
    {"RABAT", FieldType::Float, 0},
    {"TELEFON", FieldType::String, 50},
    {"FAX", FieldType::String, 50},
    {"OSOBA_KONTAKT", FieldType::String, 200},
    {"EMAIL", FieldType::String, 100},
    {"WWW", FieldType::String, 100},
    {"RACHUNEK", FieldType::String, 50},
    {"NIP", FieldType::String, 50},
    {"ADRESAT", FieldType::String, 255},
    {"PESEL", FieldType::String, 50},
    {"REGON", FieldType::String, 50},
    {"DOM_TYT1", FieldType::String, 100},
    {"DOM_TYT2", FieldType::String, 100},
    {"DOM_KWOTA", FieldType::Float, 0},
};

// Doctor columns. The constructor pairs each one by index with a label and width, so the two lists
// must keep the same length and order.
const Kolumna kLekarze[] = {
    {"idl", FieldType::Integer, 0},
    {"kodLekarza", FieldType::String, 200},
    {"nazwa1", FieldType::String, 200},
    {"nazwa2", FieldType::String, 200},
    {"numer_umowy", FieldType::String, 200},
};

// Every table and column the program reads or writes.
struct Tabela {
    const char *nazwa;
    QStringList kolumny;
};

// Names of the first n columns, for the schema check.
QStringList nazwy(const Kolumna *k, int n)
{
    QStringList l;
    for (int i = 0; i < n; ++i)
        l << QString::fromLatin1(k[i].nazwa);
    return l;
}

// The tables the connection must hold after the upgrade, with the columns SprawdzSchemat requires
// (compared without case). USTAWIENIA's columns are one space-separated string split into names,
// so a name must hold no space.
QList<Tabela> wymaganySchemat()
{
    return {
        {"przelewy", nazwy(kPrzelewy, std::size(kPrzelewy))},
        {"SL_KONTRAHENT", nazwy(kNabywcy, std::size(kNabywcy))},
        {"LEKARZE", nazwy(kLekarze, std::size(kLekarze))},
        {"USTAWIENIA",
         QStringLiteral("Nazwa Adres1 Adres2 DomyslnaRola MiejsceWystawienia DomyslnyKodVat DomyslnyJM "
                        "DomyslnyTypPlatnosci DomyslnyTerminPlatnosci TypWyliczenia PodatnikMP SumujPodatek NK1 NK2 NK3 "
                        "NR1 NR2 NR3 UWAGA Stopka WYSTAWIL MARGINES_TOP MARGINES_BOTTOM STOPKA_LOGO TLO_LOGO "
                        "STOPKA_ALIGN STOPKA_LOGO_ALIGN SYMBOL_WALUTY")
             .split(QLatin1Char(' '))},
        {"DANE_JEDNOSTKI", {QStringLiteral("kod"), QStringLiteral("umowa"), QStringLiteral("nazwa1"),
                            QStringLiteral("nazwa2"), QStringLiteral("nazwa3")}},
        {"sl_szablony", {QStringLiteral("IDS"), QStringLiteral("TEMAT"), QStringLiteral("TRESC")}},
    };
}

// The tag is 0 unless given; only the contractor fields pass one.
FieldDef pole(const Kolumna &k, int tag = 0)
{
    FieldDef f;
    f.name = QString::fromLatin1(k.nazwa);
    f.type = k.typ;
    f.size = k.rozmiar;
    f.tag = tag;
    return f;
}

QString kwotaDoWyswietlenia(const Field &f)
{
    // An empty dataset has no current row, so the amount shows as empty text instead of a
    // formatted zero.
    if (f.dataset().isEmpty())
        return QString();
    return platform::formatMoney(f.asFloat());
}

} // namespace

TDataModuleFak::TDataModuleFak(QObject *parent)
    : QObject(parent), Zapytanie(&Baza), Przelewy(&Baza), Nabywcy(&Baza),
      Lekarze(&Baza), ZapytaniePomocnicze(&Baza)
{
    // Only the first module becomes global. A later one does not replace it, and the destructor
    // clears the pointer only when it points here.
    if (!DataModuleFak)
        DataModuleFak = this;
    // The schema work runs on every connection, before any dataset is opened.
    Baza.setAfterConnect([this](platform::Connection &c) { PoPolaczeniu(c); });

    // Register list.
    Przelewy.setSql(QStringLiteral("select * from przelewy order by data_wystawienia desc"));
    for (const Kolumna &k : kPrzelewy) {
        FieldDef f = pole(k);
        // Only idp is read-only among the order columns.
        f.readOnly = f.name == QLatin1String("idp");
        Przelewy.addField(f);
    }
    // DoZaplaty is calculated, not stored: PoliczPolaPrzelewow fills it for each row as kwota
    // minus wplata_kwota.
    FieldDef doZaplaty;
    doZaplaty.name = QStringLiteral("DoZaplaty");
    doZaplaty.type = FieldType::Float;
    doZaplaty.calculated = true;
    Przelewy.addField(doZaplaty);
    Przelewy.setOnCalcFields([this](Dataset &ds) { PoliczPolaPrzelewow(ds); });
    Przelewy.setOnGetText(QStringLiteral("typ_dok"), [](const Field &f) {
        // Types 1 to 3 show as names, and any other value shows empty.
        switch (f.asInteger()) {
        case 1: return QStringLiteral("Przelew/Wpłata");
        case 2: return QStringLiteral("ZUS");
        case 3: return QStringLiteral("Podatkowy");
        default: return QString();
        }
    });
    // wplata shows "Tak" only for 1, and any other value shows empty.
    Przelewy.setOnGetText(QStringLiteral("wplata"),
                                  [](const Field &f) { return f.asInteger() == 1 ? QStringLiteral("Tak") : QString(); });
    for (const char *k : {"kwota", "wplata_kwota", "oplata"})
        Przelewy.setOnGetText(QString::fromLatin1(k), kwotaDoWyswietlenia);
    // Line breaks in zlec become spaces, with CR LF counting as one, so that a payer written on
    // several lines fits one cell.
    Przelewy.setOnGetText(QStringLiteral("zlec"), [](const Field &f) {
        QString t = f.asString();
        t.replace(QLatin1String("\r\n"), QLatin1String(" "));
        t.replace(QLatin1Char('\r'), QLatin1Char(' '));
        t.replace(QLatin1Char('\n'), QLatin1Char(' '));
        return platform::trimControl(t);
    });
    Przelewy.setOnGetText(QStringLiteral("termin_platnosci_data"), [](const Field &f) {
        if (f.dataset().isEmpty())
            return QString();
        const double d = f.asDateTime();
        // A date whose whole part is below 100 shows empty, and so does any value of an empty
        // dataset.
        return std::trunc(d) >= 100 ? platform::formatDate(d) : QString();
    });
    Przelewy.setOnGetText(QStringLiteral("DoZaplaty"), [](const Field &f) {
        return f.isNull() ? QString() : platform::formatMoney(f.asFloat());
    });

    // Contractors: text fields tag 10, amounts tag 30 (the CSV import converts by tag).
    Nabywcy.setSql(QStringLiteral("select * from SL_KONTRAHENT order by KONTRAHENT asc"));
    const QHash<QString, QString> etykiety{
        {QStringLiteral("KONTRAHENTS"), QStringLiteral("KONTRAHENT SKROT")},
        // These labels are the column names of the contractors' CSV files, which the import maps by
        // name: files in users' hands put "KOD POCZTA" over ADRES2 and "ADRES" over ADRES1, so the
        // labels stay paired so even though the windows show ADRES1 as the postcode and town.
        {QStringLiteral("ADRES1"), QStringLiteral("ADRES")},
        {QStringLiteral("ADRES2"), QStringLiteral("KOD POCZTA")},
        {QStringLiteral("OSOBA_KONTAKT"), QStringLiteral("OSOBA KONTAKT")},
        {QStringLiteral("DOM_TYT1"), QStringLiteral("DOM_TYTUL_PLATNOSCI")},
        {QStringLiteral("DOM_TYT2"), QStringLiteral("DOM_TYTUL_PLATNOSCI_CD")},
        {QStringLiteral("DOM_KWOTA"), QStringLiteral("DOMYSLNA_KWOTA")},
    };
    for (const Kolumna &k : kNabywcy) {
        // The tag follows the type: String 10, Float 30, and 0 for the integer IDK. Columns
        // missing from etykiety get an empty label, since QHash::value returns a default string.
        FieldDef f = pole(k, k.typ == FieldType::String ? 10 : k.typ == FieldType::Float ? 30 : 0);
        f.readOnly = f.name == QLatin1String("IDK");
        f.displayLabel = etykiety.value(f.name);
        Nabywcy.addField(f);
    }

    // Doctors.
    Lekarze.setSql(QStringLiteral("select * from LEKARZE order by nazwa1"));
    const struct {
        const char *etykieta;
        int szerokosc;
    } lekarze[] = {{"", 0}, {"Kod lekarza", 80}, {"Nazwa lekarza", 100}, {"Nazwa c.d.", 100}, {"Numer umowy", 100}};
    for (int i = 0; i < int(std::size(kLekarze)); ++i) {
        FieldDef f = pole(kLekarze[i]);
        // Index 0 is idl: read-only, with an empty label and width 0.
        f.readOnly = i == 0;
        f.displayLabel = QString::fromUtf8(lekarze[i].etykieta);
        f.displayWidth = lekarze[i].szerokosc;
        Lekarze.addField(f);
    }
}

TDataModuleFak::~TDataModuleFak()
{
    if (DataModuleFak == this)
        DataModuleFak = nullptr;
}

// Opens the statement when it returns rows, executes it otherwise. Any std::exception is caught
// and stored in BladSQL for KomunikatBleduZapytania, and Zapytanie is closed, so callers test the
// result or isActive instead of catching. BladSQL is reset first, so it describes only this call.
bool TDataModuleFak::WykonajSQL(const QString &sql, bool zwracaWiersze)
{
    BladSQL = nullptr;
    try {
        Zapytanie.close();
        Zapytanie.setSql(sql);
        if (zwracaWiersze)
            Zapytanie.open();
        else
            Zapytanie.execSql();
        return true;
    } catch (const std::exception &) {
        BladSQL = std::current_exception();
        Zapytanie.close();
        return false;
    }
}

// A null blad gives the generic message with the start of the statement, shortened by quoteStart.
// A damaged-file error returns its own message, a file error gets a short prefix, and every other
// error, database or not, falls back to the generic message.
QString KomunikatBleduZapytania(std::exception_ptr blad, const QString &sql)
{
    const QString zapytanie = QStringLiteral("Błąd w zapytaniu: ") + platform::quoteStart(sql, 300);
    if (!blad)
        return zapytanie;
    try {
        std::rethrow_exception(blad);
    } catch (const platform::DatabaseError &e) {
        if (e.kind() == platform::DatabaseError::Kind::Damaged)
            return e.message();
        if (platform::isFileError(e))
            return QStringLiteral("Błąd w zapytaniu.\n") + e.message();
    } catch (...) {
    }
    return zapytanie;
}

bool TDataModuleFak::PytanieTakNie(const QString &pytanie, int domyslnieNie)
{
    // Only domyslnieNie equal to 1 reaches askYesNo as true; any other value passes false.
    return platform::askYesNo(pytanie, domyslnieNie == 1, QStringLiteral("Uwaga"));
}

// Fills the list with the distinct short names of payers or recipients found in the orders,
// skipping empty ones. With wyczysc false the names are appended to what the list holds, so they
// may repeat.
void TDataModuleFak::WczytajSkroty(bool zleceniodawcy, QStringList &lista, bool wyczysc)
{
    if (wyczysc)
        lista.clear();
    WykonajSQL(zleceniodawcy
                   ? QStringLiteral("select distinct zleceniodawca_skrot as item from przelewy order by zleceniodawca_skrot")
                   : QStringLiteral("select distinct obiorca_skrot as item from przelewy order by obiorca_skrot"),
               true);
    if (Zapytanie.isActive()) {
        for (Zapytanie.first(); !Zapytanie.eof(); Zapytanie.next()) {
            const QString s = Zapytanie[QStringLiteral("item")].asString();
            if (!s.isEmpty())
                lista << s;
        }
    }
    // The empty entry goes first even when the query failed and added nothing.
    lista.insert(0, QString());
}

// Splits one line after trimControl. A quote opens quoting only at a value's start, a doubled
// quote inside it gives one quote, and a separator inside quotes is kept. a;"b;c";"d""e" gives a,
// b;c and d"e, and an empty line gives one empty value.
void TDataModuleFak::PodzielTekst(const QString &linia, QChar separator, QStringList &pola)
{
    const QChar cudzyslow = QLatin1Char('"');
    pola.clear();
    const QString t = platform::trimControl(linia);
    QString pole;
    bool wCudzyslowie = false;
    for (int i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c == separator && !wCudzyslowie) {
            pola << pole;
            pole.clear();
        } else if (pole.isEmpty() && !wCudzyslowie) {
            if (c == cudzyslow)
                wCudzyslowie = true;
            else
                pole += c;
        } else if (c == cudzyslow) {
            if (i + 1 < t.size() && t.at(i + 1) == cudzyslow) {
                pole += cudzyslow;
                ++i;
            } else {
                wCudzyslowie = false;
            }
        } else {
            pole += c;
        }
    }
    pola << pole;
}

// Run in this order on an upgrade, each statement on its own. The last one adds obiorca_skrot, the
// column that JestPelnySchemat probes, so the probe and the last statement must name the same
// column.
QStringList TDataModuleFak::InstrukcjeAktualizacji()
{
    return {
        QStringLiteral("alter table SL_KONTRAHENT add PESEL varchar(50), REGON varchar(50)"),
        QStringLiteral("alter table SL_KONTRAHENT add GRUPA varchar(200)"),
        QStringLiteral("alter table SL_KONTRAHENT add DOM_TYT1 varchar(100),DOM_TYT2 varchar(100), DOM_KWOTA double"),
        QStringLiteral(" create table przelewy (idp autoincrement not null primary key ")
            + QStringLiteral(" ,typ_dok int, data_wystawienia date, odbiorca varchar(200), odbiorca_cd varchar(200)")
            + QStringLiteral(" ,odbiorca_konto varchar(200)")
            + QStringLiteral(", zlec varchar(200),zlec_cd varchar(200),zlec_konto varchar(200)")
            + QStringLiteral(" ,bnk_tytulem varchar(200), bnk_tytulem_cd varchar(200)")
            + QStringLiteral(" ,zus_typ_rachunku varchar(200), zus_nip varchar(100), identyfikator_typ varchar(100),identyfikator_numer varchar(100)")
            + QStringLiteral(" ,zus_typ_wplaty varchar(200), zus_numer varchar(100), zus_deklaracja varchar(100),decyzja varchar(100)")
            + QStringLiteral(" ,us_okres varchar(200), us_formularz varchar(100)")
            + QStringLiteral(",wplata int ,waluta varchar(200), kwota double, skrocony int, adresat varchar(250), id_dotyczy int, uwagi varchar(250), zaplacono int, data_wplaty date)"),
        QStringLiteral("alter table przelewy add wplata_kwota double, wplata_data date, wplata_uwagi varchar(250)"),
        QStringLiteral("alter table przelewy add bnk_tytulem_opis varchar(250)"),
        QStringLiteral("alter table przelewy add termin_platnosci_data date"),
        QStringLiteral("alter table przelewy add oplata double"),
        QStringLiteral("alter table ustawienia add DomyslnaRola int"),
        QStringLiteral("alter table przelewy add obiorca_skrot varchar(200), zleceniodawca_skrot varchar(200)"),
    };
}

bool TDataModuleFak::JestPelnySchemat()
{
    // The column the last upgrade adds; the query reads no row, so it costs the
    // same for every size of the register. A damaged file is not upgraded.
    try {
        Zapytanie.close();
        Zapytanie.setSql(QStringLiteral("select obiorca_skrot from przelewy where 1=0"));
        Zapytanie.open();
        Zapytanie.close();
        return true;
    } catch (const DatabaseError &e) {
        Zapytanie.close();
        // A damaged or locked file is passed on to the caller, so no upgrade is tried on it. Any
        // other error, such as a missing column or table, means the schema needs the upgrade.
        if (e.kind() == DatabaseError::Kind::Damaged || e.kind() == DatabaseError::Kind::Locked)
            throw;
        return false;
    }
}

// The order matters: upgrade, check, index, repair, settings. SprawdzSchemat throws when the
// upgrade could not add a table or column, which stops the connection before any data is read.
void TDataModuleFak::PoPolaczeniu(platform::Connection &polaczenie)
{
    if (!JestPelnySchemat()) {
        // Counts the upgrades this module has run.
        ++FAktualizacje;
        // One transaction: another program never sees half an upgrade, and a
        // crash leaves the file as it was.
        platform::Connection::Transaction t(polaczenie);
        for (const QString &sql : InstrukcjeAktualizacji())
            WykonajSQL(sql, false);  // a failure means the table or column is there
        // Commits even when some statements failed, since those failures are expected on a partly
        // upgraded file.
        t.commit();
    }
    SprawdzSchemat();
    // Rows without a paid amount are kept in a small partial index, so the
    // repair below reads only them, not the whole register, at every start.
    try {
        polaczenie.exec(QStringLiteral("create index if not exists przelewy_bez_wplaty on przelewy(wplata_kwota) "
                                             "where wplata_kwota is null"));
    } catch (const DatabaseError &e) {
        if (e.kind() == DatabaseError::Kind::Damaged)
            throw;
        // without it the repair reads every row, as before
    }
    // Leaves a number in every row's wplata_kwota; ZapiszPrzelew gives new orders 0 there as well.
    WykonajSQL(QStringLiteral("update przelewy set wplata_kwota=0 where wplata_kwota is null"), false);
    // Loaded last, once the check has confirmed USTAWIENIA's columns.
    WczytajUstawienia();
}

// Throws a Schema error that names the first missing table, or the first missing column with its
// table.
void TDataModuleFak::SprawdzSchemat()
{
    for (const Tabela &t : wymaganySchemat()) {
        const QString tabela = QString::fromLatin1(t.nazwa);
        if (!Baza.tableExists(tabela))
            throw DatabaseError(DatabaseError::Kind::Schema,
                                QStringLiteral("W pliku z danymi brak tabeli [%1]; to nie jest plik danych programu albo "
                                               "nie dało się go uaktualnić.")
                                    .arg(tabela));
        QStringList jest;
        for (const platform::ColumnInfo &c : Baza.columns(tabela))
            jest << c.name.toLower();
        for (const QString &k : t.kolumny)
            if (!jest.contains(k.toLower()))
                throw DatabaseError(DatabaseError::Kind::Schema,
                                    QStringLiteral("W pliku z danymi brak kolumny [%1] w tabeli [%2], a nie dało się jej "
                                                   "dodać.")
                                        .arg(k, tabela));
    }
}

// The dataset calls this for each row to fill DoZaplaty.
void TDataModuleFak::PoliczPolaPrzelewow(Dataset &ds)
{
    ds[QStringLiteral("DoZaplaty")].setValue(ds[QStringLiteral("kwota")].asFloat()
                                             - ds[QStringLiteral("wplata_kwota")].asFloat());
}

namespace {

// The order in the current row of `q`.
std::unique_ptr<_PrzelewDane> PrzelewZWiersza(Dataset &q)
{
    auto d = std::make_unique<_PrzelewDane>();
    d->idp = static_cast<int>(q[QStringLiteral("idp")].asInteger());
    d->typ_dok = static_cast<int>(q[QStringLiteral("typ_dok")].asInteger());
    d->data_wystawienia = q[QStringLiteral("data_wystawienia")].asDateTime();
    d->termin_platnosci_data = q[QStringLiteral("termin_platnosci_data")].asDateTime();
    d->obiorca_skrot = q[QStringLiteral("obiorca_skrot")].asString();
    d->odbiorca = q[QStringLiteral("odbiorca")].asString();
    d->odbiorca_cd = q[QStringLiteral("odbiorca_cd")].asString();
    d->UstawKontoOdbiorcy(q[QStringLiteral("odbiorca_konto")].asString());
    d->zleceniodawca_skrot = q[QStringLiteral("zleceniodawca_skrot")].asString();
    d->zlec = q[QStringLiteral("zlec")].asString();
    d->zlec_cd = q[QStringLiteral("zlec_cd")].asString();
    d->UstawKontoZleceniodawcy(q[QStringLiteral("zlec_konto")].asString());
    d->bnk_tytulem = q[QStringLiteral("bnk_tytulem")].asString();
    d->bnk_tytulem_cd = q[QStringLiteral("bnk_tytulem_cd")].asString();
    d->bnk_tytulem_opis = q[QStringLiteral("bnk_tytulem_opis")].asString();
    // Held as the decimal text of a whole number; a row written elsewhere
    // without one takes the default account type.
    const Field typRachunku = q[QStringLiteral("zus_typ_rachunku")];
    if (!typRachunku.isNull()) {
        bool ok = false;
        d->zus_typ_rachunku = typRachunku.asString().trimmed().toInt(&ok);
        if (!ok)
            throw DatabaseError(DatabaseError::Kind::Conversion,
                                QStringLiteral("'%1' nie jest poprawną liczbą całkowitą (pole [zus_typ_rachunku]).")
                                    .arg(typRachunku.asString()));
    }
    d->zus_nip = q[QStringLiteral("zus_nip")].asString();
    d->identyfikator_typ = q[QStringLiteral("identyfikator_typ")].asString();
    d->identyfikator_numer = q[QStringLiteral("identyfikator_numer")].asString();
    d->zus_typ_wplaty = q[QStringLiteral("zus_typ_wplaty")].asString();
    d->zus_numer = q[QStringLiteral("zus_numer")].asString();
    d->zus_deklaracja = q[QStringLiteral("zus_deklaracja")].asString();
    d->decyzja = q[QStringLiteral("decyzja")].asString();
    d->us_okres = q[QStringLiteral("us_okres")].asString();
    d->us_formularz = q[QStringLiteral("us_formularz")].asString();
    d->wplata = static_cast<int>(q[QStringLiteral("wplata")].asInteger());
    d->waluta = q[QStringLiteral("waluta")].asString();
    d->kwota = q[QStringLiteral("kwota")].asFloat();
    // A null fee stays empty text; any stored value is formatted by TekstOplaty.
    const Field oplata = q[QStringLiteral("oplata")];
    d->oplata = oplata.isNull() ? QString() : TekstOplaty(oplata.asFloat());
    d->id_dotyczy = static_cast<int>(q[QStringLiteral("id_dotyczy")].asInteger());
    d->skrocony = static_cast<int>(q[QStringLiteral("skrocony")].asInteger());
    d->adresat = q[QStringLiteral("adresat")].asString();
    d->uwagi = q[QStringLiteral("uwagi")].asString();
    d->zaplacono = static_cast<int>(q[QStringLiteral("zaplacono")].asInteger());
    d->data_wplaty = q[QStringLiteral("data_wplaty")].asDateTime();
    return d;
}

// The stored columns of an order with the values that represent it there.
QList<QPair<QString, QVariant>> KolumnyPrzelewu(const _PrzelewDane &d)
{
    // A fee typed with blanks between digit groups ("1 234,50") is accepted.
    const QVariant oplata = d.oplata.isEmpty() ? QVariant() : QVariant(platform::parseMoney(d.oplata).value_or(0.0));
    // The order is fixed: ZapiszPrzelew compares three of these lists position by position, so
    // every list must hold the same columns in the same order. idp is not among them, so it is
    // never written from here.
    return {
        {QStringLiteral("data_wystawienia"), d.data_wystawienia},
        {QStringLiteral("termin_platnosci_data"), d.termin_platnosci_data},
        {QStringLiteral("typ_dok"), d.typ_dok},
        {QStringLiteral("obiorca_skrot"), d.obiorca_skrot},
        {QStringLiteral("odbiorca"), d.odbiorca},
        {QStringLiteral("odbiorca_cd"), d.odbiorca_cd},
        {QStringLiteral("odbiorca_konto"), d.KontoOdbiorcy(false)},
        {QStringLiteral("zleceniodawca_skrot"), d.zleceniodawca_skrot},
        {QStringLiteral("zlec"), d.zlec},
        {QStringLiteral("zlec_cd"), d.zlec_cd},
        {QStringLiteral("zlec_konto"), d.KontoZleceniodawcy(false)},
        {QStringLiteral("bnk_tytulem"), d.bnk_tytulem},
        {QStringLiteral("bnk_tytulem_cd"), d.bnk_tytulem_cd},
        {QStringLiteral("bnk_tytulem_opis"), d.bnk_tytulem_opis},
        {QStringLiteral("zus_typ_rachunku"), QString::number(d.zus_typ_rachunku)},
        {QStringLiteral("zus_nip"), d.zus_nip},
        {QStringLiteral("identyfikator_typ"), d.identyfikator_typ},
        {QStringLiteral("identyfikator_numer"), d.identyfikator_numer},
        {QStringLiteral("zus_typ_wplaty"), d.zus_typ_wplaty},
        {QStringLiteral("zus_numer"), d.zus_numer},
        {QStringLiteral("zus_deklaracja"), d.zus_deklaracja},
        {QStringLiteral("decyzja"), d.decyzja},
        {QStringLiteral("us_okres"), d.us_okres},
        {QStringLiteral("us_formularz"), d.us_formularz},
        {QStringLiteral("wplata"), d.wplata},
        {QStringLiteral("waluta"), d.waluta},
        {QStringLiteral("kwota"), d.kwota},
        {QStringLiteral("oplata"), oplata},
        {QStringLiteral("id_dotyczy"), d.id_dotyczy},
        {QStringLiteral("skrocony"), d.skrocony},
        {QStringLiteral("adresat"), d.adresat},
        {QStringLiteral("uwagi"), d.uwagi},
        {QStringLiteral("zaplacono"), d.zaplacono},
        {QStringLiteral("data_wplaty"), d.data_wplaty},
    };
}

} // namespace

// Returns null when the query fails or no row has this idp; otherwise a new object filled from the
// row.
std::unique_ptr<_PrzelewDane> TDataModuleFak::PobierzPrzelew(int idp)
{
    if (!WykonajSQL(QStringLiteral(" select * from przelewy where idp=") + QString::number(idp), true)
        || Zapytanie.isEmpty())
        return nullptr;
    return PrzelewZWiersza(Zapytanie);
}

// idp -1 inserts a new order; any other idp edits that row. Returns 1 when saved and -10 when the
// edited row is gone. A conflict or a failed write cancels the edit and throws. After posting,
// dane->idp holds the row's key.
int TDataModuleFak::ZapiszPrzelew(_PrzelewDane *dane, const _PrzelewDane *wczytany)
{
    Dataset &q = Zapytanie;
    // An edit compares with the order as its editor loaded it: only the
    // columns the user changed are written, and only when the stored row
    // still holds there what was loaded (another copy of the program may
    // have changed the order meanwhile).
    const bool porownaj = wczytany && dane->idp != -1 && wczytany->idp == dane->idp;
    QList<QPair<QString, QVariant>> zapisane, teraz;
    if (dane->idp == -1) {
        // A key that matches no row opens an empty result over przelewy, which gives a dataset to
        // append to.
        if (!WykonajSQL(QStringLiteral(" select * from przelewy where idp=-100"), true))
            throw DatabaseError(DatabaseError::Kind::Schema, QStringLiteral("Nie można odczytać tabeli [przelewy]."));
        q.append();
        // New rows start with a paid amount of 0, matching the repair in PoPolaczeniu.
        q[QStringLiteral("wplata_kwota")].setValue(0.0);
    } else {
        if (!WykonajSQL(QStringLiteral(" select * from przelewy where idp=") + QString::number(dane->idp), true)
            || q.isEmpty())
            return -10;
        if (porownaj) {
            zapisane = KolumnyPrzelewu(*wczytany);
            teraz = KolumnyPrzelewu(*PrzelewZWiersza(q));
        }
        q.edit();
    }
    try {
        const QList<QPair<QString, QVariant>> kolumny = KolumnyPrzelewu(*dane);
        for (qsizetype i = 0; i < kolumny.size(); ++i) {
            if (porownaj) {
                // Suppose kwota was loaded as 100, the user typed 120 and another program stored
                // 110: 120 differs from 100 and 110 differs from 100, so a Conflict is thrown. Had
                // the other program changed only uwagi, kwota would be written and uwagi skipped,
                // because the user's uwagi still equals the loaded one.
                if (kolumny[i].second == zapisane[i].second)
                    continue;
                if (teraz[i].second != zapisane[i].second)
                    throw DatabaseError(DatabaseError::Kind::Conflict, platform::conflictMessage());
            }
            q[kolumny[i].first].setValue(kolumny[i].second);
        }
        // What post returns becomes the order's idp, so a new order learns its key here.
        dane->idp = static_cast<int>(q.post());
    } catch (...) {
        // Cancelling before rethrowing leaves Zapytanie out of its edit or insert state.
        q.cancel();
        throw;
    }
    return 1;
}

// Returns 0 when the query fails or USTAWIENIA has no row, leaving kvUstawienia unchanged; returns
// 1 after loading the current row.
int TDataModuleFak::WczytajUstawienia()
{
    if (!WykonajSQL(QStringLiteral("select * from USTAWIENIA "), true) || Zapytanie.isEmpty())
        return 0;
    Dataset &q = Zapytanie;
    auto tekst = [&q](const char *n) { return q[QString::fromLatin1(n)].asString(); };
    auto liczba = [&q](const char *n) { return static_cast<int>(q[QString::fromLatin1(n)].asInteger()); };
    // Read into a copy: a missing column leaves kvUstawienia as it was.
    TkvUstawienia u = kvUstawienia;
    u.DomyslnaRola = liczba("DomyslnaRola");
    u.Nazwa = tekst("Nazwa");
    u.Adres1 = tekst("Adres1");
    u.Adres2 = tekst("Adres2");
    u.MiejsceWystawienia = tekst("MiejsceWystawienia");
    u.DomyslnyKodVat = tekst("DomyslnyKodVat");
    u.DomyslnyJM = tekst("DomyslnyJM");
    u.DomyslnyTypPlatnosci = tekst("DomyslnyTypPlatnosci");
    u.DomyslnyTerminPlatnosci = liczba("DomyslnyTerminPlatnosci");
    u.TypWyliczenia = liczba("TypWyliczenia");
    u.PodatnikMP = liczba("PodatnikMP");
    u.SumujPodatek = liczba("SumujPodatek");
    // Values other than 2 become 1, so a 0 from an empty column reads as 1.
    if (u.SumujPodatek != 2)
        u.SumujPodatek = 1;
    if (u.TypWyliczenia != 2)
        u.TypWyliczenia = 1;
    u.NK1 = tekst("NK1");
    u.NK2 = tekst("NK2");
    u.NK3 = tekst("NK3");
    u.NR1 = tekst("NR1");
    u.NR2 = tekst("NR2");
    u.NR3 = tekst("NR3");
    u.UWAGA = tekst("UWAGA");
    u.Stopka = tekst("Stopka");
    u.WYSTAWIL = tekst("WYSTAWIL");
    u.MARGINES_TOP = liczba("MARGINES_TOP");
    u.MARGINES_BOTTOM = liczba("MARGINES_BOTTOM");
    u.STOPKA_LOGO = tekst("STOPKA_LOGO");
    u.TLO_LOGO = tekst("TLO_LOGO");
    u.STOPKA_ALIGN = liczba("STOPKA_ALIGN");
    u.STOPKA_LOGO_ALIGN = liczba("STOPKA_LOGO_ALIGN");
    u.SYMBOL_WALUTY = liczba("SYMBOL_WALUTY") == 1;
    // A zero alignment is replaced: STOPKA_ALIGN becomes 2 and STOPKA_LOGO_ALIGN becomes 1.
    if (u.STOPKA_ALIGN == 0)
        u.STOPKA_ALIGN = 2;
    if (u.STOPKA_LOGO_ALIGN == 0)
        u.STOPKA_LOGO_ALIGN = 1;
    // NIPFirmy is not read from USTAWIENIA, so the value in memory is carried over.
    u.NIPFirmy = kvUstawienia.NIPFirmy;
    kvUstawienia = u;
    return 1;
}

// Returns 0 only when the table cannot be read. Otherwise it writes kvUstawienia into the current
// row, or into a new one when there is none, and returns 1. A failed write cancels and throws.
int TDataModuleFak::ZapiszUstawienia()
{
    if (!WykonajSQL(QStringLiteral("select * from USTAWIENIA "), true))
        return 0;
    Dataset &q = Zapytanie;
    // A file without the company row gets one, so the company data is never dropped.
    if (q.isEmpty())
        q.append();
    else
        q.edit();
    const TkvUstawienia &u = kvUstawienia;
    // A new row has nothing to compare with, so every value is written.
    const bool nowy = q.state() == Dataset::State::Insert;
    auto ustaw = [&q, nowy](const char *n, const QVariant &v) {
        const Field pole = q[QString::fromLatin1(n)];
        // A value the row already holds, read as the program reads it, is not
        // written again: a column stored as none (NULL) keeps it.
        bool jest = false;
        try {
            // Strings are compared as text and every other value as an integer, which is why
            // SYMBOL_WALUTY is passed as 1 or 0. A NULL Stopka read as "" equals an empty
            // u.Stopka, so the column stays NULL.
            jest = !nowy && (v.typeId() == QMetaType::QString ? pole.asString() == v.toString()
                                                               : pole.asInteger() == v.toInt());
        } catch (const DatabaseError &) {
            // Not a number where one belongs: written anew.
        }
        if (!jest)
            pole.setValue(v);
    };
    try {
        ustaw("Nazwa", u.Nazwa);
        ustaw("Adres1", u.Adres1);
        ustaw("Adres2", u.Adres2);
        ustaw("DomyslnaRola", u.DomyslnaRola);
        ustaw("MiejsceWystawienia", u.MiejsceWystawienia);
        ustaw("DomyslnyKodVat", u.DomyslnyKodVat);
        ustaw("DomyslnyJM", u.DomyslnyJM);
        ustaw("DomyslnyTypPlatnosci", u.DomyslnyTypPlatnosci);
        ustaw("DomyslnyTerminPlatnosci", u.DomyslnyTerminPlatnosci);
        ustaw("TypWyliczenia", u.TypWyliczenia);
        ustaw("PodatnikMP", u.PodatnikMP);
        ustaw("SumujPodatek", u.SumujPodatek);
        ustaw("NK1", u.NK1);
        ustaw("NK2", u.NK2);
        ustaw("NK3", u.NK3);
        ustaw("NR1", u.NR1);
        ustaw("NR2", u.NR2);
        ustaw("NR3", u.NR3);
        ustaw("UWAGA", u.UWAGA);
        ustaw("WYSTAWIL", u.WYSTAWIL);
        ustaw("MARGINES_TOP", u.MARGINES_TOP);
        ustaw("MARGINES_BOTTOM", u.MARGINES_BOTTOM);
        ustaw("Stopka", u.Stopka);
        ustaw("STOPKA_LOGO", u.STOPKA_LOGO);
        ustaw("TLO_LOGO", u.TLO_LOGO);
        ustaw("STOPKA_ALIGN", u.STOPKA_ALIGN);
        ustaw("STOPKA_LOGO_ALIGN", u.STOPKA_LOGO_ALIGN);
        ustaw("SYMBOL_WALUTY", u.SYMBOL_WALUTY ? 1 : 0);
        // Posting once after all the values writes the row in one step.
        q.post();
    } catch (...) {
        q.cancel();
        throw;
    }
    return 1;
}
