#include "editors/PoleKwoty.h"

#include "platform/Text.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

QLineEdit *NowePoleKwoty(const QString &nazwa, QWidget *rodzic)
{
    auto *e = new QLineEdit(rodzic);
    e->setObjectName(nazwa);
    e->setAlignment(Qt::AlignRight);
    e->setMaxLength(20);
    // Blanks, no-break and narrow no-break spaces may group the digits.
    e->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("^[0-9 \\x{00A0}\\x{202F}]*([.,][0-9]{0,2})?$")), e));
    e->setText(QStringLiteral("0,00"));
    QObject::connect(e, &QLineEdit::editingFinished, e, [e] {
        if (const auto v = CzytajKwote(e->text()))
            e->setText(platform::formatMoney(*v, false));
    });
    return e;
}

std::optional<double> CzytajKwote(const QString &tekst)
{
    // parseMoney reads every kind of blank as a group separator.
    if (platform::plainBlanks(tekst).trimmed().isEmpty())
        return 0.0;
    return platform::parseMoney(tekst);
}
