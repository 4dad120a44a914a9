#pragma once
// The version check: asks the maker's web service which version is the
// newest and opens the download page. The reply is outside input: only its
// first characters are read, and nothing in it is run or opened.
#include "platform/Background.h"
#include "store/Producent.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <atomic>
#include <optional>

// How long the start-up waits for the service at most.
struct CzasyZapytania {
    long polaczenieMs = 3000;
    long calkowityMs = 5000;
};
extern CzasyZapytania gCzasyZapytania;

// At most this many characters of the reply are read: "OK:" and a version of up to 100.
constexpr int kMaksOdpowiedzi = 3 + 100;

QString AdresZapytania(const QString &wersja);
QString AdresPobrania(const QString &wersja);

// The reply's grammar: "OK:" followed by the newest version V (at most 100
// characters, as they stand). The version when it differs from `wersja` in
// any way; nullopt when the reply says nothing newer.
std::optional<QString> NowszaWersjaZOdpowiedzi(const QString &odpowiedz, const QString &wersja);

struct OdpowiedzHttp {
    bool ok = false;     // a 2xx reply was received (possibly cut at the limit)
    long status = 0;     // HTTP status, 0 when none came
    QByteArray tresc;    // at most the limit's bytes of the body
    QString blad;        // what went wrong, for a log or a test
};
// A plain HTTP GET with no proxy, no redirects and the given time-outs; reads
// at most `limitBajtow` bytes of the body. When `przerwij` is given and becomes
// true, the request is given up within about a second.
OdpowiedzHttp PobierzHttp(const QString &adres, const CzasyZapytania &czasy, int limitBajtow,
                          const std::atomic_bool *przerwij = nullptr);

// What the service's reply means: true when a version other than `wersja` is
// on offer, and then [Aktualizacja] Sprawdz = today + 7 in the settings file.
// A failed request means false and nothing written.
bool PrzyjmijOdpowiedzOWersji(const OdpowiedzHttp &odpowiedz, const QString &wersja, const QString &plikUstawien);

// Asks the service and waits for its answer: PrzyjmijOdpowiedzOWersji of the
// reply to AdresZapytania(wersja).
bool CzyJestNowaWersja(const QString &wersja, const QString &plikUstawien);

// The version query of the start-up, on a thread of its own, so that the
// window paints and answers while the service takes its time (up to the
// time-outs of gCzasyZapytania). The reply comes back as Odpowiedz on the
// thread that started the query; the reply is only read there.
class TZapytanieOWersje : public QObject {
    Q_OBJECT
public:
    // Going away gives up a query under way and waits for its thread.
    explicit TZapytanieOWersje(QObject *parent = nullptr);

    // Starts the query for `wersja`; false when one is under way already.
    bool Uruchom(const QString &wersja);
    // A query is under way: started, its reply not yet handed over.
    bool Trwa() const { return FZadanie.running(); }

signals:
    void Odpowiedz(const OdpowiedzHttp &odpowiedz);

private:
    platform::BackgroundTask FZadanie;
};

// Opens the download page in the web browser.
void SprawdzNowaWersja(const QString &wersja);
