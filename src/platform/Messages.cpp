/*
 * Shapes every message into a Box and hands it to the subclass's present(), which decides how the
 * user sees it or how it is answered. The wrappers fix the icon, the caption and the buttons. The
 * help-desk contact set by setHelpDesk is appended to every error.
 */
#include "platform/Messages.h"

QString Messages::programTitle() {
    return QStringLiteral("Ley 48.217 - Solicitantes Ganancias");
}

void Messages::MuestroInformacion(const QString& text) {
    show(Icon::Information, QStringLiteral("INFORMACION"), text);
}

void Messages::MuestroAdvertencia(const QString& text) {
    // The warning box uses the Information icon.
    show(Icon::Information, QStringLiteral("ADVERTENCIA"), text);
}

void Messages::MuestroError(const QString& text) {
    // The sentence uses the contact set at the time of the call; before setHelpDesk both parts are
    // empty.
    show(Icon::Critical, QStringLiteral("ERROR"), text + QStringLiteral("\n\n") + helpDeskSentence());
}

void Messages::show(Icon icon, const QString& caption, const QString& text) {
    ask(Box{icon, caption, text, Buttons::Ok, Answer::Ok});
}

Messages::Answer Messages::ask(const Box& box) {
    // The program title is filled into a copy, so the caller's box stays as it was.
    Box shown = box;
    if (shown.caption.isEmpty())
        shown.caption = programTitle();
    return present(shown);
}

bool Messages::askYesNo(const QString& caption, const QString& text, Icon icon, Answer defaultAnswer) {
    return ask(Box{icon, caption, text, Buttons::YesNo, defaultAnswer}) == Answer::Yes;
}

void Messages::setHelpDesk(const QString& email, const QString& telephone) {
    m_email = email;
    m_telephone = telephone;
}

QString Messages::helpDeskSentence() const {
    return QStringLiteral(
               "Por consultas o errores en el aplicativo comunicarse con la Mesa de Ayuda por email a la "
               "dirección %1 o telefónicamente al %2.")
        .arg(m_email, m_telephone);
}
