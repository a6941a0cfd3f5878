#include "shell/ui/CuitBox.h"

#include "shell/Messages.h"
#include "shell/TextRules.h"

#include <QFocusEvent>
#include <QRegularExpressionValidator>

namespace {

constexpr int kDigits = 11;

QString onlyDigits(const QString& text) {
    QString digits;
    for (QChar c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
    }
    return digits;
}

}  // namespace

CuitBox::CuitBox(QWidget* parent) : QLineEdit(parent) {
    setConseparador(false);
}

void CuitBox::setConseparador(bool on) {
    m_conseparador = on;
    const QString pattern = on ? QStringLiteral("[0-9-]{0,13}") : QStringLiteral("[0-9]{0,11}");
    setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), this));
    setMaxLength(on ? kDigits + 2 : kDigits);
    setText(on ? value() : digits().left(kDigits));
}

QString CuitBox::digits() const {
    return onlyDigits(text());
}

QString CuitBox::value() const {
    const QString d = digits();
    if (d.size() != kDigits)
        return QStringLiteral("");
    return m_conseparador ? formatoCuit(d) : d;
}

void CuitBox::setValue(const QString& cuit) {
    const QString d = onlyDigits(cuit).left(kDigits);
    setText(m_conseparador && d.size() == kDigits ? formatoCuit(d) : d);
}

bool CuitBox::acceptable() const {
    if (text().isEmpty())
        return true;
    const QString d = digits();
    return d.size() == kDigits && (!m_checker || m_checker(d));
}

void CuitBox::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // Another window or a popup taking the focus is not the user leaving the box.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    if (!acceptable() && m_messages && !m_mensajeerr.isEmpty())
        m_messages->MuestroAdvertencia(m_mensajeerr);
    emit lostFocus();
}
