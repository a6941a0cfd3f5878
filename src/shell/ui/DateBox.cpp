/*
 * A date line edit that lets in only digits and the separator and reshapes the text to dd/mm/yyyy
 * while typing. DateShapeValidator does the reshaping and moves the caret, so it stays after the
 * same digit. value gives the shaped text only for a real date. focusOutEvent warns about an
 * impossible date first and otherwise about one before fechamin.
 */
#include "shell/ui/DateBox.h"

#include "platform/Messages.h"
#include "shell/TextRules.h"
#include "shell/ui/ScreenProcedures.h"

#include <QDate>
#include <QFocusEvent>
#include <QValidator>

namespace {

constexpr int kDigits = 8;

// Up to eight digits shaped as dd/mm/yyyy, as far as they go.
QString shape(const QString& digits, QChar separator) {
    // For example "2503" becomes "25/03", and "25032024" becomes "25/03/2024".
    QString text = digits.left(2);
    if (digits.size() > 2)
        text += separator + digits.mid(2, 2);
    if (digits.size() > 4)
        text += separator + digits.mid(4);
    return text;
}

bool isDate(const QString& digits) {
    // The date format check rejects impossible dates such as 31/02.
    return digits.size() == kDigits && QDate::fromString(digits, QStringLiteral("ddMMyyyy")).isValid();
}

// Lets only digits and separators in, and places the separators itself.
class DateShapeValidator : public QValidator {
  public:
    DateShapeValidator(QChar separator, QObject* parent) : QValidator(parent), m_separator(separator) {}

    // Counts the digits before the caret, reshapes, then puts the caret back after that many
    // digits. For example, with input "2503" and pos 4, the text becomes "25/03" and pos becomes
    // 5.
    State validate(QString& input, int& pos) const override {
        for (QChar c : input) {
            if (c != m_separator && !(c >= QLatin1Char('0') && c <= QLatin1Char('9')))
                return Invalid;
        }
        const QString digits = digitsOf(input);
        // More than eight digits are refused, so the shaped text never passes the ten-character
        // limit.
        if (digits.size() > kDigits)
            return Invalid;
        const int digitsBeforeCaret = int(digitsOf(input.left(pos)).size());
        input = shape(digits, m_separator);
        pos = caretAfterDigits(input, digitsBeforeCaret);
        // An empty text is acceptable so the box can be cleared; a partial date is only
        // intermediate.
        if (digits.isEmpty() || isDate(digits))
            return Acceptable;
        return Intermediate;
    }

  private:
    // Gives the position just after the count-th digit, or 0 when count is 0.
    static int caretAfterDigits(const QString& text, int count) {
        if (count == 0)
            return 0;
        int seen = 0;
        for (int i = 0; i < text.size(); ++i) {
            if (text.at(i).isDigit() && ++seen == count)
                return i + 1;
        }
        // With fewer digits than count, the caret goes to the end.
        return int(text.size());
    }

    QChar m_separator;
};

}  // namespace

DateBox::DateBox(QWidget* parent) : QLineEdit(parent) {
    // m_separador starts as "/", so this installs the validator and the length limit at once.
    setSeparador(m_separador);
}

QChar DateBox::separatorChar() const {
    // Only the first character of separador is used; an empty one falls back to '/'.
    return m_separador.isEmpty() ? QLatin1Char('/') : m_separador.at(0);
}

void DateBox::setSeparador(const QString& separador) {
    m_separador = separador;
    const QValidator* previous = validator();
    setValidator(new DateShapeValidator(separatorChar(), this));
    delete previous;
    setMaxLength(kDigits + 2);
    // The digits already typed are reshaped with the new separator.
    setText(shape(digitsOf(text()), separatorChar()));
}

QString DateBox::value() const {
    const QString digits = digitsOf(text());
    if (!isDate(digits))
        return QStringLiteral("");
    return shape(digits, separatorChar());
}

void DateBox::setValue(const QString& fecha) {
    setText(shape(digitsOf(fecha).left(kDigits), separatorChar()));
}

bool DateBox::belowMinimum() const {
    const QString minimum = digitsOf(m_fechamin);
    const QString fecha = value();
    if (!isDate(minimum) || fecha.isEmpty())
        return false;
    // A fechamin that is not a whole valid date, or an empty value, never counts as below the
    // minimum.
    return FechaInvertida(digitsOf(fecha), false) < FechaInvertida(minimum, false);
}

void DateBox::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // Another window or a popup taking the focus is not the user leaving the box.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    if (m_messages) {
        // An empty box triggers neither message. An impossible date takes precedence, so at most
        // one warning is shown.
        const bool invalid = !text().isEmpty() && value().isEmpty();
        const QString refusal = invalid ? m_mensajeerr : belowMinimum() ? m_mensajeerrmin : QString();
        if (!refusal.isEmpty()) {
            m_messages->MuestroAdvertencia(refusal);
            keepFocusAfterRefusal(*this, event->reason());
        }
    }
    emit lostFocus();
}
