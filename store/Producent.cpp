/*
 * Keeps the maker's host in a global that can be repointed, and builds the maker's page address
 * from it on every call.
 */
#include "store/Producent.h"

QString gHostProducenta = QStringLiteral("www.ravmont.pl");

QString StronaProducenta() { return QStringLiteral("http://") + gHostProducenta + QLatin1Char('/'); }
