/*
 * Reads an application key typed as text into its stored file number and resolution, padding short
 * blocks with leading zeros. It also writes the stored form back out with the usual separators.
 */
#include "application/ApplicationKeyText.h"

#include <QRegularExpression>

namespace {

const QString kFirstBlock = QStringLiteral("S01");

// A number of at most `width` digits with its leading zeros.
QString padded(const QString& digits, int width) {
    return digits.rightJustified(width, QLatin1Char('0'));
}

}  // namespace

std::optional<ApplicationKeyText> ApplicationKeyText::parse(const QString& text) {
    static const QRegularExpression plain(QStringLiteral("^(S01)([0-9]{7})([0-9]{4}):([0-9]{4})([0-9]{4})$"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression separated(
        QStringLiteral("^(S01)-([0-9]{1,7})-([0-9]{4}):([0-9]{1,4})/([0-9]{4})$"),
        QRegularExpression::CaseInsensitiveOption);
    const QString trimmed = text.trimmed();
    QRegularExpressionMatch match = plain.match(trimmed);
    // The plain form is tried first, and the separated form only when the plain one does not
    // match.
    if (!match.hasMatch())
        match = separated.match(trimmed);
    if (!match.hasMatch())
        return std::nullopt;
    ApplicationKeyText key;
    // The prefix is written from kFirstBlock, so a lower-case "s01" accepted by the case-blind
    // match is stored upper-case. For example, "s01-123-2020:12/2020" gives NroExpediente
    // "S0100001232020" and RgMEP "00122020".
    key.NroExpediente = kFirstBlock + padded(match.captured(2), 7) + match.captured(3);
    key.RgMEP = padded(match.captured(4), 4) + match.captured(5);
    return key;
}

QString ApplicationKeyText::display() const {
    // Slices the number at 3 and 10, so it relies on NroExpediente having the stored widths.
    return NroExpediente.left(3) + QLatin1Char('-') + NroExpediente.mid(3, 7) + QLatin1Char('-') +
           NroExpediente.mid(10) + QLatin1Char(':') + RgMEP.left(4) + QLatin1Char('/') + RgMEP.mid(4);
}

QString ApplicationKeyText::notAKey(const QString& text) {
    return QStringLiteral(
               "APP no es una solicitud: se espera S0100001232020:00122020 o S01-0000123-2020:0012/2020, "
               "no %1.")
        .arg(text);
}
