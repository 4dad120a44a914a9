/*
 * Asks the producer's host over plain HTTP whether a newer version exists, and opens its download
 * page. PobierzHttp makes one libcurl GET with the CzasyZapytania time-outs, a byte cap and an
 * optional cancel flag, and returns status, body and error text in an OdpowiedzHttp.
 * PrzyjmijOdpowiedzOWersji reads the "OK:<version>" reply and, when a different version comes
 * back, stores the next check day in the settings file. CzyJestNowaWersja does all of this in the
 * calling thread; TZapytanieOWersje runs the fetch through FZadanie and emits Odpowiedz with the
 * result.
 */
#include "app/NowaWersja.h"

#include "app/Konfiguracja.h"
#include "platform/Clock.h"
#include "platform/Text.h"
#include "platform/Opener.h"

#include <QUrl>
#include <curl/curl.h>

// Shared time-outs; the background query takes a copy of them when it starts.
CzasyZapytania gCzasyZapytania;

namespace {
const QString kProdukt = QStringLiteral("KS");

// Percent-encodes the version so that no character outside the unreserved set can break the query
// string.
QString Wersja(const QString &wersja) { return QString::fromLatin1(QUrl::toPercentEncoding(wersja)); }

struct Odbior {
    QByteArray *tresc;
    int limit;
    bool obciete = false;
};

// curl's write callback: it appends at most limit bytes in total. Returning fewer bytes than
// offered makes curl stop with CURLE_WRITE_ERROR, which PobierzHttp accepts when obciete is set.
// For example, with limit 100, 90 bytes held and a 30-byte chunk, 10 bytes are kept and the
// transfer ends.
size_t Zapisz(char *dane, size_t rozmiar, size_t ile, void *cel)
{
    auto *o = static_cast<Odbior *>(cel);
    const size_t n = rozmiar * ile;
    const qsizetype wolne = o->limit - o->tresc->size();
    if (qsizetype(n) <= wolne) {
        o->tresc->append(dane, qsizetype(n));
        return n;
    }
    // Enough read: the rest of the reply is not wanted.
    o->tresc->append(dane, wolne);
    o->obciete = true;
    return 0;
}
// Called by curl about once a second while it waits: a non-zero answer gives
// the request up.
int CzyPrzerwac(void *przerwij, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return static_cast<const std::atomic_bool *>(przerwij)->load() ? 1 : 0;
}
} // namespace

QString AdresZapytania(const QString &wersja)
{
    return QStringLiteral("http://") + gHostProducenta + QStringLiteral("/akt.php?akc=check&id=") + kProdukt
           + QStringLiteral("&ver=") + Wersja(wersja);
}

QString AdresPobrania(const QString &wersja)
{
    return QStringLiteral("http://") + gHostProducenta + QStringLiteral("/update.php?id=") + kProdukt
           + QStringLiteral("&ver=") + Wersja(wersja);
}

// Needs "OK:" followed by at least one more character, and takes up to 100 characters after it.
// Any text that differs from wersja counts as newer, so "OK:2.1" against "2.0" gives "2.1";
// versions are never compared by order.
std::optional<QString> NowszaWersjaZOdpowiedzi(const QString &odpowiedz, const QString &wersja)
{
    if (odpowiedz.size() <= 3 || !odpowiedz.startsWith(QLatin1String("OK:")))
        return std::nullopt;
    const QString v = odpowiedz.mid(3, 100);
    if (v == wersja)
        return std::nullopt;
    return v;
}

OdpowiedzHttp PobierzHttp(const QString &adres, const CzasyZapytania &czasy, int limitBajtow,
                          const std::atomic_bool *przerwij)
{
    // A function-local static, so curl_global_init runs once, on the first call; if it fails then,
    // every later call fails as well.
    static const bool gotowe = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    OdpowiedzHttp w;
    if (!gotowe) {
        w.blad = QStringLiteral("curl_global_init");
        return w;
    }
    CURL *c = curl_easy_init();
    if (!c) {
        w.blad = QStringLiteral("curl_easy_init");
        return w;
    }
    const QByteArray url = adres.toUtf8();
    Odbior odbior{&w.tresc, limitBajtow};
    curl_slist *naglowki = curl_slist_append(nullptr, "Accept: text/html, */*");
    char bufor[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
    // Plain HTTP only, with no redirects. The empty proxy together with the "*" no-proxy list
    // keeps any proxy set in the environment from being used.
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(c, CURLOPT_PROXY, "");
    curl_easy_setopt(c, CURLOPT_NOPROXY, "*");
    curl_easy_setopt(c, CURLOPT_USERAGENT, "Mozilla/3.0 (compatible; Indy Library)");
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, naglowki);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, czasy.polaczenieMs);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, czasy.calkowityMs);
    // libcurl requires NOSIGNAL when transfers run outside the main thread, as the background
    // query does.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &Zapisz);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &odbior);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, bufor);
    // Progress callbacks are turned on only when a cancel flag is given. CzyPrzerwac returning 1
    // ends the transfer with an error, which then fills blad.
    if (przerwij) {
        curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &CzyPrzerwac);
        curl_easy_setopt(c, CURLOPT_XFERINFODATA, przerwij);
    }
    const CURLcode rc = curl_easy_perform(c);
    // Read before cleanup; the status stays 0 when no reply arrived.
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &w.status);
    curl_slist_free_all(naglowki);
    curl_easy_cleanup(c);
    // A transfer cut off at the byte cap counts as read, with the body holding the first
    // limitBajtow bytes.
    const bool przeczytane = rc == CURLE_OK || (rc == CURLE_WRITE_ERROR && odbior.obciete);
    if (!przeczytane)
        w.blad = QString::fromUtf8(bufor[0] ? bufor : curl_easy_strerror(rc));
    else if (w.status < 200 || w.status > 299)
        w.blad = QStringLiteral("HTTP %1").arg(w.status);
    w.ok = przeczytane && w.status >= 200 && w.status <= 299;
    return w;
}

bool CzyJestNowaWersja(const QString &wersja, const QString &plikUstawien)
{
    return PrzyjmijOdpowiedzOWersji(PobierzHttp(AdresZapytania(wersja), gCzasyZapytania, kMaksOdpowiedzi), wersja,
                                    plikUstawien);
}

bool PrzyjmijOdpowiedzOWersji(const OdpowiedzHttp &o, const QString &wersja, const QString &plikUstawien)
{
    if (!o.ok)
        return false;
    // One character per byte, as the service sends plain ASCII.
    if (!NowszaWersjaZOdpowiedzi(QString::fromLatin1(o.tresc), wersja))
        return false;
    const int dzis = static_cast<int>(platform::dayNumber(platform::today()));
    // The next check day is written only when a newer version was found.
    ZapiszSprawdz(plikUstawien, dzis + 7); // a failure to write is not reported
    return true;
}

void SprawdzNowaWersja(const QString &wersja) { platform::openExternal(AdresPobrania(wersja)); }

TZapytanieOWersje::TZapytanieOWersje(QObject *parent) : QObject(parent) {}

// Returns whatever FZadanie.start returns; the response reaches Odpowiedz through the second
// lambda.
bool TZapytanieOWersje::Uruchom(const QString &wersja)
{
    // The thread gets copies: the address and the time-outs as they are now.
    return FZadanie.start(
        [adres = AdresZapytania(wersja), czasy = gCzasyZapytania](const std::atomic_bool &przerwij) {
            return PobierzHttp(adres, czasy, kMaksOdpowiedzi, &przerwij);
        },
        [this](const OdpowiedzHttp &o) { emit Odpowiedz(o); });
}
