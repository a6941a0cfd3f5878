#include "import/CrossRecordChecks.h"

#include "import/ImportFields.h"
#include "operations/AmortizationText.h"
#include "storage/Database.h"
#include "storage/Statement.h"

#include <QVariantList>

#include <algorithm>

namespace CrossRecordChecks {
namespace {

using Found = std::function<bool(const QString&)>;

// Vouchers of these types are left out of the voucher checks, as are dispatches and deposits.
const QVariantList kVoucherExclusions = {QStringLiteral("66"), QStringLiteral("67"), QStringLiteral("84"),
                                         QStringLiteral("85"), QStringLiteral("86")};
const QString kVoucherFilter = QStringLiteral("TipoComprobante NOT IN (?1, ?2, ?3, ?4, ?5)");
const QString kOneTypeFilter = QStringLiteral("TipoComprobante = ?1");

const QString kAboveTotal =
    QStringLiteral("La sumatoria del Importe Neto Gravado de Iva es mayor al Importe Neto Gravado Total [");
// Compared in cents, so that the binary remainders of adding amounts do not make equal sums differ.
const QString kAboveTotalCondition =
    QStringLiteral(" HAVING round(abs(sum(ImporteNeto)), 2) > round(abs(sum(ImpNetototal)) / count(*), 2)");

// One grouping query and how each of its rows reads as a finding.
struct GroupCheck {
    QString sql;
    QVariantList values;
    std::function<QString(const Statement&)> text;
};

QString cuit(const Statement& row, int column) {
    return ImportFields::cuitConGuiones(row.real(column));
}

// Type "/" point of sale "-" number "/" CUIT, the voucher's identity in the findings.
QString voucherIdentity(const Statement& row) {
    return row.text(0) + QLatin1Char('/') + row.text(1) + QLatin1Char('-') + row.text(2) + QLatin1Char('/') +
           cuit(row, 3);
}

QList<GroupCheck> duplicates(ImportKind kind) {
    switch (kind) {
        case ImportKind::Vouchers:
            return {
                {QStringLiteral("SELECT TipoComprobante, PuntoVenta, NroComprobante, CuitEmisor, Descripcion "
                                "FROM Rubro7Tmp WHERE ") +
                     kVoucherFilter +
                     QStringLiteral(" GROUP BY CuitEmisor, TipoComprobante, PuntoVenta, NroComprobante, "
                                    "Descripcion HAVING count(*) > 1"),
                 kVoucherExclusions, [](const Statement& row) {
                     return QStringLiteral("Comprobante Duplicado (TIPO/Nº/CUIT/DESCRIPCION) ") +
                            voucherIdentity(row) + QLatin1Char('/') + row.text(4).left(40);
                 }}};
        case ImportKind::Dispatches:
            // A country CUIT always has eleven digits, so "##-########-#" reads as "00-00000000-0".
            return {{QStringLiteral("SELECT NroComprobante, PosicionArancelaria, PuntoVenta, CuitEmisor FROM "
                                    "Rubro7Tmp WHERE ") +
                         kOneTypeFilter +
                         QStringLiteral(" GROUP BY CuitEmisor, TipoComprobante, NroComprobante, "
                                        "PosicionArancelaria, PuntoVenta HAVING count(*) > 1"),
                     {QStringLiteral("66")},
                     [](const Statement& row) {
                         return QStringLiteral("Comprobante Duplicado (Nº Desp./Pos.Aranc./Item/CUIT) ") +
                                row.text(0) + QLatin1Char('/') + row.text(1) + QLatin1Char('/') +
                                row.text(2) + QLatin1Char('/') + cuit(row, 3);
                     }}};
        case ImportKind::Deposits:
            break;
    }
    return {
        {QStringLiteral("SELECT NroComprobante, Descripcion FROM Rubro7Tmp WHERE ") + kOneTypeFilter +
             QStringLiteral(" GROUP BY CuitEmisor, TipoComprobante, PuntoVenta, NroComprobante, Descripcion "
                            "HAVING count(*) > 1"),
         {QStringLiteral("67")},
         [](const Statement& row) {
             return QStringLiteral("Depósito Duplicado (Nº DESCRIPCION) ") + row.text(0) +
                    QStringLiteral(" - ") + row.text(1).left(40);
         }}};
}

QList<GroupCheck> aboveTotal(ImportKind kind) {
    switch (kind) {
        case ImportKind::Vouchers:
            return {{QStringLiteral("SELECT TipoComprobante, PuntoVenta, NroComprobante, CuitEmisor FROM "
                                    "Rubro7Tmp WHERE ") +
                         kVoucherFilter +
                         QStringLiteral(" GROUP BY CuitEmisor, TipoComprobante, PuntoVenta, NroComprobante") +
                         kAboveTotalCondition,
                     kVoucherExclusions, [](const Statement& row) {
                         return kAboveTotal + voucherIdentity(row) + QLatin1Char(']');
                     }}};
        case ImportKind::Dispatches:
            return {{QStringLiteral("SELECT NroComprobante FROM Rubro7Tmp WHERE ") + kOneTypeFilter +
                         QStringLiteral(" GROUP BY CuitEmisor, NroComprobante") + kAboveTotalCondition,
                     {QStringLiteral("66")},
                     [](const Statement& row) { return kAboveTotal + row.text(0) + QLatin1Char(']'); }}};
        case ImportKind::Deposits:
            break;
    }
    return {{QStringLiteral("SELECT NroComprobante FROM Rubro7Tmp WHERE ") + kOneTypeFilter +
                 QStringLiteral(" GROUP BY CuitEmisor, TipoComprobante, PuntoVenta, NroComprobante") +
                 kAboveTotalCondition,
             {QStringLiteral("67")},
             [](const Statement& row) { return kAboveTotal + row.text(0) + QLatin1Char(']'); }}};
}

bool runGroups(Database& db, const QList<GroupCheck>& checks, const Found& found, QString* error) {
    for (const GroupCheck& check : checks) {
        Statement st = db.prepare(check.sql);
        if (!st.isValid() || !st.bindAll(check.values)) {
            *error = db.lastError();
            return false;
        }
        // Findings go to another table than the one read, so each is written as its row arrives.
        while (st.next())
            if (!found(check.text(st))) {
                *error = db.lastError();
                return false;
            }
        if (st.hasFailed()) {
            *error = db.lastError();
            return false;
        }
    }
    return true;
}

// Every distinct total of an operation whose items carry more than one. The rows come sorted by the
// operation and then the total, so each operation's totals arrive together.
bool differentTotals(Database& db, const ImportKindRules& kind, QChar separadorDecimal, const Found& found,
                     QString* error) {
    const bool dispatches = kind.kind == ImportKind::Dispatches;
    const QString operation = dispatches
                                  ? QStringLiteral("TipoComprobante, NroComprobante, CuitEmisor")
                                  : QStringLiteral("TipoComprobante, PuntoVenta, NroComprobante, CuitEmisor");
    Statement st = db.prepare(
        QStringLiteral("SELECT %1, ImpNetototal FROM Rubro7Tmp GROUP BY %1, ImpNetototal ORDER BY %1, "
                       "ImpNetototal")
            .arg(operation));
    if (!st.isValid()) {
        *error = db.lastError();
        return false;
    }
    const int keyColumns = dispatches ? 3 : 4;
    auto textOf = [&](const QStringList& key, double total) {
        const QString amount =
            QStringLiteral(" $ ") + AmortizationText::dosDecimales(total, separadorDecimal);
        const QString cuitText = ImportFields::cuitConGuiones(key.last().toDouble());
        if (dispatches)
            return QStringLiteral(
                       "Comprobante (Nº Desp./CUIT)) con [Importe Neto Gravado Total] Diferente ") +
                   key.at(1) + QLatin1Char('/') + cuitText + amount;
        if (kind.kind == ImportKind::Deposits)
            return QStringLiteral("Depósito con [Importe Neto Gravado Total] Diferente ") + key.at(2) +
                   QLatin1Char('/') + cuitText + amount;
        return QStringLiteral("Comprobante (TIPO/Nº/CUIT) con [Importe Neto Gravado Total] Diferente ") +
               key.at(0) + QLatin1Char('/') + key.at(1) + QLatin1Char('-') + key.at(2) + QLatin1Char('/') +
               cuitText + amount;
    };
    QStringList current;
    QList<double> totals;
    auto close = [&] {
        const bool written =
            totals.size() < 2 || std::all_of(totals.cbegin(), totals.cend(),
                                             [&](double total) { return found(textOf(current, total)); });
        totals.clear();
        return written;
    };
    while (st.next()) {
        QStringList key;
        for (int column = 0; column < keyColumns; ++column)
            key << (column == keyColumns - 1 ? QString::number(st.real(column), 'f', 0) : st.text(column));
        if (key != current) {
            if (!close()) {
                *error = db.lastError();
                return false;
            }
            current = key;
        }
        totals << st.real(keyColumns);
    }
    if (st.hasFailed() || !close()) {
        *error = db.lastError();
        return false;
    }
    return true;
}

}  // namespace

bool run(Database& db, const ImportKindRules& kind, QChar separadorDecimal, const Found& found,
         QString* error) {
    return runGroups(db, duplicates(kind.kind), found, error) &&
           differentTotals(db, kind, separadorDecimal, found, error) &&
           runGroups(db, aboveTotal(kind.kind), found, error);
}

}  // namespace CrossRecordChecks
