#pragma once
// Small helpers for tests that check files with the command-line tools
// (pdfinfo, pdftotext, pdffonts, pdftoppm, zbarimg).
#include <QMap>
#include <QProcess>
#include <QSizeF>
#include <QString>
#include <QStringList>

namespace testy {

struct Wynik {
    int kod = -1;
    QString wyjscie;
    QString bledy;
};

inline Wynik uruchom(const QString &program, const QStringList &argumenty, int limitMs = 60000)
{
    QProcess p;
    p.start(program, argumenty);
    Wynik w;
    if (!p.waitForStarted(limitMs))
        return w;
    p.waitForFinished(limitMs);
    w.kod = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    w.wyjscie = QString::fromUtf8(p.readAllStandardOutput());
    w.bledy = QString::fromUtf8(p.readAllStandardError());
    return w;
}

// pdfinfo's "Key: value" lines.
inline QMap<QString, QString> pdfinfo(const QString &plik)
{
    QMap<QString, QString> m;
    const Wynik w = uruchom(QStringLiteral("pdfinfo"), {plik});
    for (const QString &linia : w.wyjscie.split(QLatin1Char('\n'))) {
        const int i = linia.indexOf(QLatin1Char(':'));
        if (i > 0)
            m.insert(linia.left(i).trimmed(), linia.mid(i + 1).trimmed());
    }
    return m;
}

inline int liczbaStronPdf(const QString &plik)
{
    return pdfinfo(plik).value(QStringLiteral("Pages"), QStringLiteral("-1")).toInt();
}

// Width and height of the first page in points.
inline QSizeF rozmiarStronyPdf(const QString &plik)
{
    const QString s = pdfinfo(plik).value(QStringLiteral("Page size"));
    const QStringList cz = s.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (cz.size() < 3)
        return {};
    return {cz[0].toDouble(), cz[2].toDouble()};
}

// Text of the PDF; pages from..to when given (1-based).
inline QString pdftotext(const QString &plik, int od = 0, int doStrony = 0, bool uklad = false)
{
    QStringList a;
    if (uklad)
        a << QStringLiteral("-layout");
    if (od > 0)
        a << QStringLiteral("-f") << QString::number(od);
    if (doStrony > 0)
        a << QStringLiteral("-l") << QString::number(doStrony);
    a << plik << QStringLiteral("-");
    return uruchom(QStringLiteral("pdftotext"), a).wyjscie;
}

} // namespace testy
