#include "app/Start.h"

#include <QApplication>

namespace app {

int uruchom(int argc, char **argv)
{
    QApplication aplikacja(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kestrino"));
    return 0;
}

} // namespace app
