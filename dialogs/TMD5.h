#pragma once
// MD5 digests (RFC 1321) of 8-bit texts, and the data-file password the
// program derives from a password the user types.
#include <QByteArray>
#include <QObject>
#include <QString>

class TMD5 : public QObject {
    Q_OBJECT
public:
    explicit TMD5(QObject *parent = nullptr) : QObject(parent) {}

    QString InputString;
    // The last digest: 32 upper-case hexadecimal digits.
    QString DigestString;

    // Digest of the bytes up to the first NUL.
    void MDString(const QByteArray &tekst);
    // MDString of InputString taken as Windows-1250 bytes.
    void HashString();
};

// 32 upper-case hexadecimal digits of the MD5 digest of `bajty` (all of them).
QString SkrotMD5(const QByteArray &bajty);

// The data-file password made from a user's password: the first 16 characters
// of the lower-case MD5 digest of its Windows-1250 bytes up to the first NUL.
QString HasloZTekstu(const QString &tekst);
