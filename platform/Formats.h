#pragma once
// The process-wide number and date formats the program's texts are made with.
// They are values of our own, set once by the main window; the formatting
// helpers read them (the C library's locale is never changed).
#include <QChar>
#include <QString>

namespace platform {

struct Formats {
    QString locale = QStringLiteral("pl_PL");
    QString shortDateFormat = QStringLiteral("dd/mm/yyyy"); // "/" stands for dateSeparator
    QChar dateSeparator = QLatin1Char('-');
    QChar decimalSeparator = QLatin1Char(',');
    QString thousandSeparator = QStringLiteral(" ");
    QString currencyString;                                  // amounts carry no symbol
};

const Formats &formats();
void setFormats(const Formats &formats);

} // namespace platform
