#include "cli/OperationsCommand.h"

#include "application/ApplicationKeyText.h"
#include "application/RegisterService.h"
#include "cli/CliOutput.h"
#include "cli/CliSession.h"
#include "cli/ExitStatus.h"
#include "storage/ApplicationKey.h"
#include "storage/Database.h"
#include "storage/Statement.h"

#include <QCommandLineParser>

#include <optional>

namespace {

// The types of each kind: vouchers are every stored type but dispatches and deposits.
struct KindFilter {
    QString condition;  // on TipoComprobante, values from ?4 on
    // Bound after the key's values, in the order the placeholders appear in condition.
    QVariantList values;
};

// An empty --kind matches every header through "1 = 1" with nothing to bind. Kind 7 excludes types
// 66 and 67, 71 keeps only 66 and 72 only 67. Any other text gives no filter, which run reports as
// a usage error.
std::optional<KindFilter> filterOf(const QString& kind) {
    if (kind.isEmpty())
        return KindFilter{QStringLiteral("1 = 1"), {}};
    if (kind == QLatin1String("7"))
        return KindFilter{QStringLiteral("TipoComprobante NOT IN (?4, ?5)"),
                          {QStringLiteral("66"), QStringLiteral("67")}};
    if (kind == QLatin1String("71"))
        return KindFilter{QStringLiteral("TipoComprobante = ?4"), {QStringLiteral("66")}};
    if (kind == QLatin1String("72"))
        return KindFilter{QStringLiteral("TipoComprobante = ?4"), {QStringLiteral("67")}};
    return std::nullopt;
}

struct Header {
    QStringList fields;  // as printed, after "H"
    // Values bound to the item query in placeholder order: the key's values, type and number, then
    // point of sale and issuer for vouchers.
    QVariantList itemsKey;
    bool byIssuer = false;  // a voucher's items are told apart by issuer and point of sale too
};

QString cuitDigits(const QVariant& value) {
    // The issuer is read as a number and printed as 11 digits with leading zeros, e.g. 20123456
    // becomes 00020123456.
    return QString::number(qint64(value.toDouble())).rightJustified(11, QLatin1Char('0'));
}

// Items belong to a header as the item screen finds them: type and number, and for vouchers also the point
// of sale and the issuer.
QString itemsSql(bool byIssuer) {
    QString sql =
        QStringLiteral(
            "SELECT Item, PuntoVenta, PosicionArancelaria, NCM, Pais, Identificacion, Descripcion, "
            "ImporteNeto, TasaSinBene, TasaConBene, CuotaSinBene, CuotaConBene, VidaUtil, AnioAmorti, "
            "BeneficioSoli FROM Rubro7Det WHERE ") +
        ApplicationKey::condition(1) + QStringLiteral(" AND TipoComprobante = ?4 AND NroComprobante = ?5");
    // The issuer clause adds ?6 and ?7, which only a voucher header binds.
    if (byIssuer)
        sql += QStringLiteral(" AND PuntoVenta = ?6 AND CuitEmisor = ?7");
    return sql + QStringLiteral(" ORDER BY rowid");
}

bool readHeaders(Database& db, const ApplicationKey& key, const KindFilter& filter, QList<Header>* headers) {
    Statement st =
        db.prepare(QStringLiteral("SELECT TipoComprobante, FechaComprobante, PuntoVenta, NroComprobante, "
                                  "CuitEmisor, DenoEmisor, ImpNetototal FROM Rubro7Cab WHERE ") +
                   ApplicationKey::condition(1) + QStringLiteral(" AND ") + filter.condition +
                   QStringLiteral(" ORDER BY rowid"));
    // A statement that fails to prepare or bind returns false before any header is added.
    if (!st.isValid() || !st.bindAll(key.values() + filter.values))
        return false;
    while (st.next()) {
        Header header;
        header.fields = {CliOutput::field(st.value(0)), CliOutput::field(st.value(1)),
                         CliOutput::field(st.value(2)), CliOutput::field(st.value(3)),
                         cuitDigits(st.value(4)),       CliOutput::field(st.value(5)),
                         CliOutput::field(st.value(6))};
        // The type's text, not the printed field, decides how items are matched and goes into the
        // item key.
        const QString tipo = st.text(0);
        // Every type other than 66 and 67 is treated as a voucher and also matched by point of
        // sale and issuer.
        header.byIssuer = tipo != QLatin1String("66") && tipo != QLatin1String("67");
        header.itemsKey = key.values();
        header.itemsKey << tipo << st.text(3);
        if (header.byIssuer)
            header.itemsKey << st.text(2) << st.value(4);
        headers->append(header);
    }
    // A step that fails part way returns false even though some headers were already appended.
    return !st.hasFailed();
}

bool readItems(Database& db, const Header& header, QList<QStringList>* lines) {
    Statement st = db.prepare(itemsSql(header.byIssuer));
    if (!st.isValid() || !st.bindAll(header.itemsKey))
        return false;
    while (st.next()) {
        QStringList fields{QStringLiteral("I")};
        for (int column = 0; column < st.columnCount(); ++column)
            fields << CliOutput::field(st.value(column));
        lines->append(fields);
    }
    return !st.hasFailed();
}

}  // namespace

void OperationsCommand::addOptions(QCommandLineParser& parser) const {
    parser.addOption({QStringLiteral("kind"), QString(), QStringLiteral("K")});
}

int OperationsCommand::run(CliSession& session, const QCommandLineParser& arguments) {
    const QStringList positional = arguments.positionalArguments();
    const std::optional<KindFilter> filter = filterOf(arguments.value(QStringLiteral("kind")));
    // A wrong count of positional arguments and an unknown kind share the same usage text.
    if (positional.size() != 1 || !filter)
        return session.usageError(QStringLiteral("uso: operations APP [--kind K] (K es 7, 71 o 72)"));
    const CliSession::NamedApplication app = session.application(positional.first(), CliSession::Use::Open);
    if (!app)
        return app.status;
    Database* db = session.applicationDatabase();
    const ApplicationKey key = app.key;
    // A failed lookup is a failure; a lookup that finds no register row is a refusal naming the
    // application.
    const Outcome<std::optional<RegisterRow>> found =
        RegisterService(session.context(), session.messages()).find(key);
    if (!found.ok())
        return session.failure(found.message());
    if (!found.value())
        return session.refused(
            QStringLiteral("El contribuyente no tiene la solicitud %1.").arg(app->display()));

    // Everything is read before anything is printed, so that a failure prints no partial list.
    QList<Header> headers;
    QList<QStringList> lines;
    bool read = readHeaders(*db, key, *filter, &headers);
    for (qsizetype i = 0; read && i < headers.size(); ++i) {
        lines << (QStringList{QStringLiteral("H")} + headers.at(i).fields);
        read = readItems(*db, headers.at(i), &lines);
    }
    if (!read)
        return session.failure(QStringLiteral("No se pudo leer las operaciones: %1").arg(db->lastError()));
    for (const QStringList& fields : lines)
        session.printLine(fields);
    return ExitStatus::Done;
}
