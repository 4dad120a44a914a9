#pragma once
// Pad files for the prescription tests, written as a doctor's office would
// receive them: Windows-1250 or UTF-8, with the declaration they carry.
#include "platform/Codepage.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

namespace testy {

struct Bloczek {
    int lp;
    QString od, do_;
    int liczba;
};

// The XML text of a pad file with one request: the doctor (left out when
// `nazwisko` is null) and the pads.
inline QString TekstWniosku(const QString &nazwisko, const QString &imiona, const QString &pesel,
                            const QList<Bloczek> &bloczki, const QString &kodowanie = QStringLiteral("windows-1250"))
{
    QString t = QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>\n<komunikat>\n <wniosek id=\"17\">\n"
                               "  <umowa_up nr_umowy=\"0612/345\"/>\n")
                    .arg(kodowanie);
    if (!nazwisko.isNull())
        t += QStringLiteral("  <lekarz kod=\"1\" pesel=\"%1\" nazwisko=\"%2\" imiona=\"%3\"/>\n")
                 .arg(pesel, nazwisko.toHtmlEscaped(), imiona.toHtmlEscaped());
    for (const Bloczek &b : bloczki)
        t += QStringLiteral("  <bloczki lp_bloczka=\"%1\" nr_recepty_od=\"%2\" nr_recepty_do=\"%3\" liczba_recept=\"%4\"/>\n")
                 .arg(b.lp)
                 .arg(b.od, b.do_)
                 .arg(b.liczba);
    t += QStringLiteral(" </wniosek>\n</komunikat>\n");
    return t;
}

// The text in Windows-1250 or UTF-8 as its declaration says.
inline QByteArray Bajty(const QString &tekst)
{
    if (tekst.contains(QStringLiteral("encoding=\"UTF-8\""), Qt::CaseInsensitive))
        return tekst.toUtf8();
    return platform::toWindows1250(tekst).bytes;
}

inline bool ZapiszPlik(const QString &sciezka, const QByteArray &bajty)
{
    QFile f(sciezka);
    return f.open(QIODevice::WriteOnly) && f.write(bajty) == bajty.size() && f.flush();
}

} // namespace testy
