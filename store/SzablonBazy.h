#pragma once
// The template data file "tempdb" from which every new data file is copied:
// the five tables the program does not create itself, in the older state that
// the schema upgrade after connecting brings up to date, and one company row.
#include <QString>
#include <QStringList>

// Statements that make the template's tables (Jet SQL, run through the data layer).
QStringList InstrukcjeSzablonuBazy();
// Makes the template file at `plik` (which must not exist), keyed with `haslo`.
void UtworzSzablonBazy(const QString &plik, const QString &haslo);
