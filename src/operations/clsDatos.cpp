#include "operations/clsDatos.h"

#include "operations/IdentifierChecks.h"
#include "shell/TextRules.h"
#include "storage/Database.h"
#include "storage/Statement.h"

#include <QLocale>

namespace {

// The tax agency's own CUIT and the name it is shown with.
constexpr qint64 kCuitAgencia = 33500000002;
const char* const kNombreAgencia = "O.R.V.A. ";

// Older application databases were made without the cache; it is created with this statement when missing.
const char* const kCreateInformados = "CREATE TABLE Informados (CUIT TEXT(11), Denominacion TEXT(30))";

std::optional<qint64> numericValue(const QString& cuit) {
    bool ok = false;
    const qint64 value = cuit.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

// An error number as "#,###" shows it: digits grouped by thousands, nothing for 0.
QString formatErrorNumber(int number) {
    if (number == 0)
        return QString();
    const QString digits = groupThousands(QString::number(qAbs(number)), QLocale::system().groupSeparator());
    return number < 0 ? QLatin1Char('-') + digits : digits;
}

}  // namespace

clsDatos::clsDatos(Database& db, double cuitInformante, QString apynInformante)
    : m_db(db), m_cuitInformante(cuitInformante), m_apynInformante(std::move(apynInformante)) {}

Outcome<QString> clsDatos::getInformados(const QString& cuit) {
    if (CampoVacio(cuit))
        return QString();
    const std::optional<qint64> value = numericValue(cuit);
    if (value && double(*value) == m_cuitInformante)
        return m_apynInformante.left(40);
    if (value && *value == kCuitAgencia)
        return QString::fromLatin1(kNombreAgencia);
    return runCreatingTable<QString>([&] { return readName(cuit); });
}

Outcome<> clsDatos::setInformados(const QString& cuit, const QString& name) {
    if (IdentifierChecks::EsCuitPais(cuit))
        return {};
    const QString upper = name.toUpper();
    return runCreatingTable<Done>([&] { return storeName(cuit, upper); });
}

// Runs a step over Informados; when it fails because the table is missing, creates the table and runs the
// step once more. Any other failure is the outcome, the engine's number beside its text.
template <typename T>
Outcome<T> clsDatos::runCreatingTable(const std::function<std::optional<T>()>& step) {
    std::optional<T> result = step();
    if (result)
        return *result;
    int code = m_db.lastErrorCode();
    QString description = m_db.lastError();
    if (!m_db.tableExists(QStringLiteral("Informados"))) {
        if (m_db.exec(QString::fromLatin1(kCreateInformados))) {
            result = step();
            if (result)
                return *result;
        }
        code = m_db.lastErrorCode();
        description = m_db.lastError();
    }
    return Failure{code, QStringLiteral("Informados"),
                   description + QStringLiteral(" (") + formatErrorNumber(code) + QLatin1Char(')')};
}

std::optional<QString> clsDatos::readName(const QString& cuit) {
    Statement st = m_db.prepare(QStringLiteral("SELECT Denominacion FROM Informados WHERE CUIT = ?1"));
    if (!st.isValid() || !st.bind(1, cuit))
        return std::nullopt;
    if (st.next())
        return st.text(0);
    if (st.hasFailed())
        return std::nullopt;
    return QString();
}

std::optional<Done> clsDatos::storeName(const QString& cuit, const QString& name) {
    if (!m_db.run(QStringLiteral("UPDATE Informados SET Denominacion = ?2 WHERE CUIT = ?1"), {cuit, name}))
        return std::nullopt;
    if (m_db.changes() > 0)
        return Done{};
    if (!m_db.run(QStringLiteral("INSERT INTO Informados (CUIT, Denominacion) VALUES (?1, ?2)"),
                  {cuit, name}))
        return std::nullopt;
    return Done{};
}
