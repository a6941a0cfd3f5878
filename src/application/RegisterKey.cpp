#include "application/RegisterKey.h"

#include "shell/TextRules.h"

#include <QStringList>

namespace {

constexpr int kFileLength = 14;
constexpr int kResolutionLength = 8;

std::optional<QString> fileNumber(const QString& text) {
    const QStringList blocks = text.split(QLatin1Char('-'));
    QString joined;
    if (blocks.size() == 3) {
        if (!SoloDigitos(blocks.at(1)) || blocks.at(1).size() > 7)
            return std::nullopt;
        joined = RegisterKey::nroExpediente(blocks.at(0), blocks.at(1), blocks.at(2));
    } else if (blocks.size() == 1) {
        joined = text;
    } else {
        return std::nullopt;
    }
    if (joined.size() != kFileLength || !SoloDigitos(joined.mid(3)))
        return std::nullopt;
    return joined;
}

std::optional<QString> resolution(const QString& text) {
    const QStringList blocks = text.split(QLatin1Char('/'));
    QString joined;
    if (blocks.size() == 2) {
        if (blocks.at(0).size() > 4 || blocks.at(1).size() > 4)
            return std::nullopt;
        joined = RegisterKey::rgMEP(blocks.at(0), blocks.at(1));
    } else if (blocks.size() == 1) {
        joined = text;
    } else {
        return std::nullopt;
    }
    if (joined.size() != kResolutionLength || !SoloDigitos(joined))
        return std::nullopt;
    return joined;
}

}  // namespace

QString RegisterKey::formatted(const QString& number, int width) {
    if (number.isEmpty() || number.size() >= width)
        return number;
    return QString(width - number.size(), QLatin1Char('0')) + number;
}

QString RegisterKey::rgMEP(const QString& numero, const QString& anio) {
    return formatted(numero, 4) + formatted(anio, 4);
}

QString RegisterKey::nroExpediente(const QString& primero, const QString& segundo, const QString& anio) {
    return primero + formatted(segundo, 7) + anio;
}

QString RegisterKey::cuitText(double cuit) {
    return QString::number(cuit, 'f', 0);
}

QString RegisterKey::CondicionActiva(double cuit, const QString& nroExpediente, const QString& rgMEP) {
    return QStringLiteral("CUIT = ") + cuitText(cuit) + QStringLiteral(" and NroExpediente = '") +
           nroExpediente + QStringLiteral("' and RgMEP = '") + rgMEP + QStringLiteral("'");
}

std::optional<ApplicationKey> RegisterKey::parse(const QString& text, double cuit) {
    const QStringList parts = text.trimmed().split(QLatin1Char(':'));
    if (parts.size() != 2)
        return std::nullopt;
    const std::optional<QString> file = fileNumber(parts.at(0).trimmed().toUpper());
    const std::optional<QString> rg = resolution(parts.at(1).trimmed());
    if (!file || !rg)
        return std::nullopt;
    return ApplicationKey{cuit, *file, *rg};
}
