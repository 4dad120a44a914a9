// Build-time maker of the template data file "tempdb" that stands beside the
// program: `make_tempdb <target file>`. The file is made under a temporary
// name and renamed, so a failed build never leaves half a template.
#include "platform/Database.h"
#include "store/Faktura.h"
#include "store/SzablonBazy.h"

#include <QFile>
#include <QString>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_tempdb <file>\n");
        return 2;
    }
    const QString target = QString::fromLocal8Bit(argv[1]);
    const QString temporary = target + QStringLiteral(".new");
    QFile::remove(temporary);
    try {
        UtworzSzablonBazy(temporary, DomyslneHasloBazy());
    } catch (const platform::DatabaseError &e) {
        QFile::remove(temporary);
        std::fprintf(stderr, "make_tempdb: %s\n", e.message().toLocal8Bit().constData());
        return 1;
    }
    QFile::remove(target);
    if (!QFile::rename(temporary, target)) {
        std::fprintf(stderr, "make_tempdb: cannot rename to %s\n", argv[1]);
        return 1;
    }
    return 0;
}
