/*
 * Makes MD5 digests as upper-case hex through the md5 library's Init, Update and Final calls. TMD5
 * cuts its input at the first NUL, and HashString encodes InputString as Windows-1250 first.
 */
#include "dialogs/TMD5.h"

#include "platform/Codepage.h"

#include <md5.h>

QString SkrotMD5(const QByteArray &bajty)
{
    MD5_CTX ctx;
    MD5Init(&ctx);
    MD5Update(&ctx, reinterpret_cast<const uint8_t *>(bajty.constData()), static_cast<size_t>(bajty.size()));
    uint8_t skrot[MD5_DIGEST_LENGTH];
    MD5Final(skrot, &ctx);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(skrot), MD5_DIGEST_LENGTH).toHex().toUpper());
}

namespace {
QByteArray DoPierwszegoZera(const QByteArray &b)
{
    const qsizetype zero = b.indexOf('\0');
    return zero < 0 ? b : b.left(zero);
}
} // namespace

void TMD5::MDString(const QByteArray &tekst) { DigestString = SkrotMD5(DoPierwszegoZera(tekst)); }

void TMD5::HashString() { MDString(platform::toWindows1250(InputString).bytes); }

QString HasloZTekstu(const QString &tekst)
{
    TMD5 md5;
    md5.InputString = tekst;
    md5.HashString();
    // Keeps 16 of the 32 hex digits, which are the first 8 digest bytes, in lower case.
    return md5.DigestString.toLower().left(16);
}
