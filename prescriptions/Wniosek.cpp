/*
 * Reads a pad file into _Wniosek. First it picks the text encoding from the byte order marks and
 * the XML declaration. Then it walks the XML tokens, taking the doctor's data and the pads from
 * the children of <wniosek> under the root <komunikat>. WczytajWniosek reads the bytes and hands
 * them to CzytajWniosek, which fills the caller's _Wniosek only when the whole file passes.
 * NumerRecepty, CyfraKontrolna and ZbudujRecepty then turn the ticked pads into one _DaneRecepty
 * per prescription, each with its number and check digit.
 */
#include "prescriptions/Wniosek.h"

#include "platform/Codepage.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QXmlStreamReader>
#include <cerrno>
#include <iconv.h>
#include <limits>

namespace {

// Text in a code page named by the file's declaration, through iconv; false
// when the code page is unknown or the bytes are not in it.
bool ZKodowania(const QByteArray &bajty, const QString &kodowanie, QString &tekst)
{
    // Every name other than UTF-8 and the Windows-1250 aliases reaches this function, so iconv
    // decides which code pages are known.
    iconv_t cd = iconv_open("UTF-8", kodowanie.toLatin1().constData());
    if (cd == reinterpret_cast<iconv_t>(-1))
        return false;
    QByteArray wynik;
    QByteArray wejscie = bajty;
    char *in = wejscie.data();
    size_t inLeft = size_t(wejscie.size());
    char bufor[4096];
    bool dobrze = true;
    // When iconv stops with E2BIG, the output buffer is full. Its contents are kept and the loop
    // goes round with an empty buffer. Any other failure ends the conversion as a failure.
    while (inLeft > 0) {
        char *out = bufor;
        size_t outLeft = sizeof bufor;
        const size_t r = iconv(cd, &in, &inLeft, &out, &outLeft);
        // The bytes converted so far are kept even when this call stops with E2BIG.
        wynik.append(bufor, int(sizeof bufor - outLeft));
        if (r == size_t(-1) && errno != E2BIG) {
            dobrze = false;
            break;
        }
    }
    iconv_close(cd);
    if (dobrze)
        tekst = QString::fromUtf8(wynik);
    return dobrze;
}

// The file's text. The XML declaration names the code page; a file without
// one is read as the program reads every text file of the Windows era
// (platform::decodeFileText: UTF-8 when it starts with its mark, else line by
// line UTF-8 unless the Windows-1250 reading is plainly the better one).
bool Odkoduj(const QByteArray &bajty, QString &tekst, QString &blad)
{
    // Both UTF-16 byte orders come here, ahead of the declaration check, because the declaration
    // cannot be read as Latin-1 from UTF-16 bytes.
    if (bajty.startsWith("\xFF\xFE") || bajty.startsWith("\xFE\xFF")) {
        QStringDecoder d(QStringDecoder::Utf16, QStringDecoder::Flag::ConvertInitialBom);
        tekst = d.decode(bajty);
        if (d.hasError()) {
            blad = QStringLiteral("Plik nie jest poprawnie zapisany w kodowaniu UTF-16.");
            return false;
        }
        return true;
    }
    const bool bom = bajty.startsWith("\xEF\xBB\xBF");
    // The UTF-8 mark is cut off before the declaration search, because the pattern is anchored at
    // the start of the text.
    const QByteArray tresc = bom ? bajty.mid(3) : bajty;
    static const QRegularExpression deklaracja(
        QStringLiteral(R"(^\s*<\?xml\s[^>]*?encoding\s*=\s*["']([A-Za-z0-9._:-]+)["'])"));
    // Only the first 512 bytes are searched. Read as Latin-1, every byte maps to one character, so
    // any file can be searched whatever its encoding.
    const QRegularExpressionMatch m = deklaracja.match(QString::fromLatin1(tresc.left(512)));
    // The name is lowercased for the comparisons below. The error message still shows the name as
    // the file writes it.
    const QString kodowanie = m.hasMatch() ? m.captured(1).toLower() : QString();

    // A UTF-8 mark wins even over a declaration that names another code page.
    if (bom || kodowanie == QLatin1String("utf-8") || kodowanie == QLatin1String("utf8")) {
        if (!platform::isValidUtf8(tresc)) {
            blad = QStringLiteral("Plik nie jest poprawnie zapisany w kodowaniu UTF-8, które deklaruje.");
            return false;
        }
        tekst = QString::fromUtf8(tresc);
        return true;
    }
    if (kodowanie.isEmpty()) {
        tekst = platform::decodeFileText(tresc);
        return true;
    }
    if (kodowanie == QLatin1String("windows-1250") || kodowanie == QLatin1String("cp1250")
        || kodowanie == QLatin1String("x-cp1250")) {
        tekst = platform::fromWindows1250(tresc);
        return true;
    }
    if (!ZKodowania(tresc, kodowanie, tekst)) {
        blad = QStringLiteral("Nieobsługiwane kodowanie znaków pliku: %1.").arg(m.captured(1));
        return false;
    }
    return true;
}

// A whole number as the file writes it: digits with an optional sign, blanks
// around allowed.
bool Liczba(const QString &tekst, qint64 &wartosc)
{
    // At most 18 digits always fit in qint64, so toLongLong cannot overflow. For example, " -42 "
    // gives -42, while "1e3" and a 19-digit number are refused.
    static const QRegularExpression wzor(QStringLiteral(R"(^\s*[+-]?[0-9]{1,18}\s*$)"));
    if (!wzor.match(tekst).hasMatch())
        return false;
    wartosc = tekst.trimmed().toLongLong();
    return true;
}

bool LiczbaInt(const QString &tekst, int &wartosc)
{
    qint64 v = 0;
    // Values outside the range of int are refused, not cut down.
    if (!Liczba(tekst, v) || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        return false;
    wartosc = int(v);
    return true;
}

} // namespace

int _Wniosek::LiczbaRecept() const
{
    int suma = 0;
    // Each count lies between 0 and MaksReceptWBloczku, because CzytajWniosek checks every pad
    // before storing it.
    for (const _Bloczek &b : bloczki)
        suma += b.liczba_recept;
    return suma;
}

_Bloczek _Wniosek::PobierzBloczek(int i) const
{
    // An index out of range gives a default-built pad, not an error.
    if (i < 0 || i >= LiczbaBloczkow())
        return {};
    return bloczki[size_t(i)];
}

bool WczytajWniosek(const QString &plik, _Wniosek &wniosek, QString *blad)
{
    QFile f(plik);
    // Checked before opening, so a missing path and a folder both give the same message.
    if (!QFileInfo(plik).isFile()) {
        if (blad)
            *blad = QStringLiteral("Plik nie istnieje.");
        return false;
    }
    if (!f.open(QIODevice::ReadOnly)) {
        if (blad)
            *blad = QStringLiteral("Nie można otworzyć pliku: %1").arg(f.errorString());
        return false;
    }
    const QByteArray zawartosc = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        if (blad)
            *blad = QStringLiteral("Nie można odczytać pliku: %1").arg(f.errorString());
        return false;
    }
    // The file's bytes were read in full. Decoding and checking are left to CzytajWniosek, which
    // can also be called on bytes that do not come from a file.
    return CzytajWniosek(zawartosc, wniosek, blad);
}

bool CzytajWniosek(const QByteArray &zawartosc, _Wniosek &wniosek, QString *blad)
{
    QString powod;
    auto nie = [&](const QString &p) {
        if (blad)
            *blad = p;
        return false;
    };
    QString tekst;
    if (!Odkoduj(zawartosc, tekst, powod))
        return nie(powod);

    // The text is already decoded: the reader takes it as it stands. A pad
    // file needs no document type declaration; one is refused before anything
    // in it is read, so no entity is ever fetched or expanded.
    QXmlStreamReader r(tekst);
    // All results go into this local copy, so on any failure the caller's wniosek keeps its
    // earlier contents.
    _Wniosek w;
    int poziom = 0;          // depth of the current element: 1 root, 2 wniosek, 3 its children
    bool wWniosku = false;
    bool korzen = false;
    qint64 receptWPliku = 0;
    while (!r.atEnd()) {
        const QXmlStreamReader::TokenType t = r.readNext();
        if (t == QXmlStreamReader::DTD)
            return nie(QStringLiteral("Plik zawiera deklarację typu dokumentu (DTD), a plik z receptami nie może jej "
                                      "zawierać."));
        if (t == QXmlStreamReader::EntityReference)
            return nie(QStringLiteral("Plik zawiera odwołanie do nieznanej encji &%1;.").arg(r.name().toString()));
        if (t == QXmlStreamReader::EndElement) {
            // Leaving a second-level element ends the <wniosek> section. Third-level elements
            // outside it are ignored.
            if (poziom == 2)
                wWniosku = false;
            --poziom;
            continue;
        }
        if (t != QXmlStreamReader::StartElement)
            continue;
        ++poziom;
        const QXmlStreamAttributes a = r.attributes();
        const QStringView nazwa = r.qualifiedName();   // names compare exactly, prefix and all
        if (poziom == 1) {
            if (nazwa != QLatin1String("komunikat"))
                return nie(QStringLiteral("Głównym elementem pliku jest <%1>, a powinien być <komunikat>.")
                               .arg(r.qualifiedName().toString()));
            korzen = true;
        } else if (poziom == 2 && nazwa == QLatin1String("wniosek")) {
            wWniosku = true;
            if (a.hasAttribute(QStringLiteral("id")) && !LiczbaInt(a.value(QStringLiteral("id")).toString(), w.id))
                return nie(QStringLiteral("Atrybut id elementu <wniosek> nie jest liczbą całkowitą: \"%1\".")
                               .arg(a.value(QStringLiteral("id"))));
        } else if (poziom == 3 && wWniosku) {
            auto wez = [&a](const char *atrybut, QString &pole) {
                const QString n = QString::fromLatin1(atrybut);
                if (a.hasAttribute(n))
                    pole = a.value(n).toString();
            };
            if (nazwa == QLatin1String("umowa_up")) {
                wez("nr_umowy", w.nr_umowy);
            } else if (nazwa == QLatin1String("lekarz")) {
                wez("kod", w.kod);
                wez("pesel", w.pesel);
                wez("nazwisko", w.nazwisko);
                wez("imiona", w.imiona);
            } else if (nazwa == QLatin1String("bloczki")) {
                _Bloczek b;
                // The pad's 1-based place in file order, counted across all <wniosek> elements.
                // Error messages use it to name the pad.
                const int numer = int(w.bloczki.size()) + 1;
                auto liczba = [&](const char *atrybut, int &pole) {
                    const QString n = QString::fromLatin1(atrybut);
                    if (!a.hasAttribute(n))
                        return true;   // a missing count reads as 0
                    if (LiczbaInt(a.value(n).toString(), pole))
                        return true;
                    powod = QStringLiteral("Bloczek %1: atrybut %2 nie jest liczbą całkowitą: \"%3\".")
                                .arg(numer)
                                .arg(n, a.value(n).toString());
                    return false;
                };
                if (!liczba("lp_bloczka", b.lp_bloczka) || !liczba("liczba_recept", b.liczba_recept))
                    return nie(powod);
                // The first and last numbers are kept as text. Only nr_recepty_od is used later to
                // build the numbers.
                wez("nr_recepty_od", b.nr_recepty_od);
                wez("nr_recepty_do", b.nr_recepty_do);
                if (b.liczba_recept < 0)
                    return nie(QStringLiteral("Bloczek %1: liczba recept nie może być ujemna (%2).")
                                   .arg(numer)
                                   .arg(b.liczba_recept));
                if (b.liczba_recept > MaksReceptWBloczku)
                    return nie(QStringLiteral("Bloczek %1: liczba recept %2 jest większa niż %3 – to nie może być "
                                              "bloczek recept.")
                                   .arg(numer)
                                   .arg(b.liczba_recept)
                                   .arg(MaksReceptWBloczku));
                // A pad with no prescriptions may have an empty or short first number, because no
                // number is ever built from it.
                if (b.liczba_recept > 0 && b.nr_recepty_od.size() < MinDlugoscNumeru)
                    return nie(QStringLiteral("Bloczek %1: numer pierwszej recepty \"%2\" jest za krótki (ma %3 "
                                              "znaków, potrzeba co najmniej %4).")
                                   .arg(numer)
                                   .arg(b.nr_recepty_od)
                                   .arg(b.nr_recepty_od.size())
                                   .arg(MinDlugoscNumeru));
                w.bloczki.push_back(b);
                // The count so far, kept as the pads come: summing every pad again after each
                // made a file of many pads take minutes.
                receptWPliku += b.liczba_recept;
                if (receptWPliku > MaksReceptWPliku)
                    return nie(QStringLiteral("Plik opisuje więcej niż %1 recept – to nie może być plik z bloczkami "
                                              "recept.")
                                   .arg(MaksReceptWPliku));
            }
        }
    }
    // Reader errors are checked only after the loop. The checks inside the loop return first for a
    // DTD, an entity, a wrong root or a bad pad.
    if (r.hasError())
        return nie(QStringLiteral("Plik nie jest poprawnym dokumentem XML (wiersz %1, kolumna %2): %3")
                       .arg(r.lineNumber())
                       .arg(r.columnNumber())
                       .arg(r.errorString()));
    // Reached only when the reader reported no error but saw no start element at all.
    if (!korzen)
        return nie(QStringLiteral("Plik nie zawiera elementu <komunikat>."));
    wniosek = std::move(w);
    return true;
}

QString CyfraKontrolna(const QString &tekst)
{
    // Weights 1, 3, 7, 9 repeat along the text, and a non-digit counts as 0. For example, "123"
    // gives 1·1 + 2·3 + 3·7 = 28, so the digit is "8".
    static constexpr int wagi[4] = {1, 3, 7, 9};
    int suma = 0;
    for (int i = 0; i < tekst.size(); ++i) {
        const QChar c = tekst.at(i);
        const int wartosc = c >= QLatin1Char('0') && c <= QLatin1Char('9') ? c.unicode() - '0' : 0;
        suma += wagi[i % 4] * wartosc;
    }
    return QString::number(suma % 10);
}

QString NumerRecepty(const QString &od, int k)
{
    // Characters 0–11 are kept as they are, 12–17 hold the running number, and 18 is kept as one
    // more character. Parts past the end of a shorter text come out empty.
    const QString przedrostek = od.mid(0, 12);
    const QString kolejny = od.mid(12, 6);
    const QString przyrostek = od.mid(18, 1);
    qint64 wartosc = 0;
    // Reading stops at the first non-digit, so "12ab56" counts as 12.
    for (const QChar c : kolejny) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        wartosc = wartosc * 10 + (c.unicode() - '0');
    }
    // For example, with od = "123456789012000099" and k = 2, the number is 99 + 2 = 101, written
    // as "000101". The text "123456789012000101" then gets its check digit, 4.
    const QString tekst = przedrostek + QString::number(wartosc + k).rightJustified(6, QLatin1Char('0')) + przyrostek;
    return tekst + CyfraKontrolna(tekst);
}

QString NumerPrawaWykonywaniaZawodu(const QString &numer)
{
    // Only a 7-character number gets the "30" in front and a check digit, giving 10 characters.
    // Any other length is returned as it is.
    if (numer.size() != 7)
        return numer;
    const QString t = QStringLiteral("30") + numer;
    return t + CyfraKontrolna(t);
}

std::vector<_DaneRecepty> ZbudujRecepty(const _Wniosek &wniosek, const std::vector<bool> &zaznaczone,
                                        const _DaneWspolneRecept &wspolne)
{
    std::vector<_DaneRecepty> recepty;
    // The total of all pads is an upper bound on the size, since unticked pads add nothing.
    recepty.reserve(size_t(wniosek.LiczbaRecept()));
    for (int i = 0; i < wniosek.LiczbaBloczkow(); ++i) {
        // A pad with no entry in zaznaczone counts as unticked.
        if (size_t(i) >= zaznaczone.size() || !zaznaczone[size_t(i)])
            continue;
        const _Bloczek b = wniosek.PobierzBloczek(i);
        // Prescriptions of a pad are numbered from nr_recepty_od upward, one per step of k,
        // starting at k = 0.
        for (int k = 0; k < b.liczba_recept; ++k) {
            _DaneRecepty r;
            r.NumerRecepty = NumerRecepty(b.nr_recepty_od, k);
            r.UmowaSwiadczeniodawcy = wspolne.umowa;
            r.NazwaSwiadczeniodawcy1 = wspolne.nazwa1;
            r.NazwaSwiadczeniodawcy2 = wspolne.nazwa2;
            r.NazwaSwiadczeniodawcy3 = wspolne.nazwa3;
            r.NumerLekarza = wspolne.numerLekarza;
            r.NazwiskoLekarza = wniosek.nazwisko;
            r.ImionaLekarza = wniosek.imiona;
            r.PeselLekarza = wniosek.pesel;
            recepty.push_back(std::move(r));
        }
    }
    return recepty;
}
