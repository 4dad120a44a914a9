#pragma once
// The controls every window of the program builds the same way: named so that
// tests and settings find them, buttons that never take Enter from a field,
// memos that leave Tab to the focus chain, and the right-aligned row of
// buttons under a window's pages.
#include <QComboBox>
#include <QString>
#include <functional>
#include <initializer_list>

class QCheckBox;
class QDateEdit;
class QHBoxLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace platform {

// A combo box that asks for its items just before its list drops down.
class OnDemandComboBox : public QComboBox {
public:
    using QComboBox::QComboBox;
    std::function<void()> beforePopup;
    void showPopup() override;
};

QLineEdit *namedLineEdit(const QString &name, QWidget *parent);
QCheckBox *namedCheckBox(const QString &name, const QString &text, QWidget *parent);
// A date edit in day-month-year form with a calendar to drop down.
QDateEdit *namedDateEdit(const QString &name, QWidget *parent);
// A push button that is not the dialog's default: Enter in a field presses nothing.
QPushButton *namedButton(const QString &name, const QString &text, QWidget *parent);
// A plain-text memo in which Tab moves to the next control.
QPlainTextEdit *namedMemo(const QString &name, QWidget *parent);
// The buttons in a row pushed to the right edge, in the given order.
QHBoxLayout *buttonRow(std::initializer_list<QPushButton *> buttons);

} // namespace platform
