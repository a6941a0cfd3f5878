/*
 * A line edit for a CUIT whose text is kept as digits, with or without dashes. setConseparador
 * swaps the validator and length limit for the chosen form and re-renders the current digits
 * through setValue. value, refused and acceptable all read the digits back through digitsOf, so
 * typed dashes never count. focusOutEvent uses acceptable to warn when the user leaves with an
 * incomplete or checker-refused CUIT.
 */
#include "shell/ui/CuitBox.h"

#include "platform/Messages.h"
#include "shell/TextRules.h"
#include "shell/ui/ScreenProcedures.h"
#include "startup/StartupRules.h"

#include <QFocusEvent>
#include <QRegularExpressionValidator>

namespace {

constexpr int kDigits = 11;

}  // namespace

CuitBox::CuitBox(QWidget* parent) : QLineEdit(parent) {
    // Installs the digits-only validator and the 11-character limit from the start.
    setConseparador(false);
}

void CuitBox::setConseparador(bool on) {
    m_conseparador = on;
    const QString pattern = on ? QStringLiteral("[0-9-]{0,13}") : QStringLiteral("[0-9]{0,11}");
    const QValidator* previous = validator();
    // The first time there is no previous validator, and deleting null does nothing; later the old
    // one, a child of the box, is deleted once it is replaced so that switches leave none behind.
    setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), this));
    delete previous;
    // Thirteen characters hold 11 digits and two dashes, matching the pattern above.
    setMaxLength(on ? kDigits + 2 : kDigits);
    // Re-renders the current digits in the new form, so "20-12345678-9" becomes "20123456789" when
    // dashes are turned off.
    setValue(digits());
}

QString CuitBox::digits() const {
    return digitsOf(text());
}

QString CuitBox::value() const {
    const QString d = digits();
    if (d.size() != kDigits)
        return QStringLiteral("");
    // Eleven digits fit a double exactly, so the conversion loses none of them.
    return m_conseparador ? dashedCuit(d.toDouble()) : d;
}

void CuitBox::setValue(const QString& cuit) {
    const QString d = digitsOf(cuit).left(kDigits);
    // Only a complete CUIT is dashed; a partial one such as "2012" stays plain.
    setText(m_conseparador && d.size() == kDigits ? dashedCuit(d.toDouble()) : d);
}

bool CuitBox::refused() const {
    const QString d = digits();
    // An incomplete CUIT is not refused here, though acceptable still rejects it.
    return d.size() == kDigits && m_checker && !m_checker(d);
}

bool CuitBox::acceptable() const {
    // An empty box is acceptable, so a field can be left blank.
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
    // Warns only when a messages interface and a message were given; lostFocus is emitted either
    // way.
    if (!acceptable() && m_messages && !m_mensajeerr.isEmpty()) {
        m_messages->MuestroAdvertencia(m_mensajeerr);
        keepFocusAfterRefusal(*this, event->reason());
    }
    emit lostFocus();
}
