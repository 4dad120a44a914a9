#pragma once
// A whole number in Polish words with the grammatical forms of the group
// names. Every result but "zero" ends with one blank.
#include <QString>
#include <cstdint>

QString Slownie(int64_t n);
