/*
 * Reads the staged rows once, in the kind's staging order, and feeds each row to a Scan. The Scan
 * follows the current operation and the current run of equal items within it. When a run of more
 * than one item ends, it reports a duplicate. When an operation ends, it reports each distinct
 * total if there are several, and reports items above their total. Every finding goes to the
 * `found` callback, and a false from the callback stops the scan. run() then returns the
 * database's failure.
 */
#include "import/CrossRecordChecks.h"

#include "import/ImportFields.h"
#include "operations/AmortizationText.h"
#include "storage/Database.h"
#include "storage/Statement.h"

#include <QList>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace CrossRecordChecks {
namespace {

using Found = std::function<bool(Check, const QString&)>;

// Followed by the operation's identity and a closing "]".
const QString kAboveTotal =
    QStringLiteral("La sumatoria del Importe Neto Gravado de Iva es mayor al Importe Neto Gravado Total [");

// The staged columns the checks read, in this order.
enum Column { Tipo, PuntoVenta, Numero, Cuit, Descripcion, Posicion, Total, Neto, Read };

// One staged row, its members in the order of the SELECT list.
struct Row {
    QString tipo;
    QString puntoVenta;
    QString numero;
    double cuit = 0;
    QString descripcion;
    QString posicion;
    double total = 0;
    double neto = 0;

    // Reads by the Column positions, which must match the SELECT list's order; moving either one
    // misreads the fields.
    static Row of(const Statement& st) {
        return {st.text(Tipo),        st.text(PuntoVenta), st.text(Numero), st.real(Cuit),
                st.text(Descripcion), st.text(Posicion),   st.real(Total),  st.real(Neto)};
    }
};

// Type "/" point of sale "-" number "/" CUIT: a voucher's identity in the findings.
QString voucherIdentity(const Row& row) {
    return row.tipo + QLatin1Char('/') + row.puntoVenta + QLatin1Char('-') + row.numero + QLatin1Char('/') +
           ImportFields::cuitConGuiones(row.cuit);
}

class Scan {
  public:
    Scan(const ImportKindRules& kind, QChar separadorDecimal, const Found& found)
        : m_kind(kind), m_separador(separadorDecimal), m_found(found) {}

    // The previous operation closes first (which also closes its item run), then the previous item
    // run, and a false from either one stops the scan.
    bool add(Row row) {
        if (m_count > 0 && !sameOperation(row) && !closeOperation())
            return false;
        if (m_items > 0 && !sameItem(row) && !closeItem())
            return false;
        // A new operation starts with no totals and zero sums, because closeOperation() left
        // m_count at zero.
        if (m_count == 0) {
            m_totals.clear();
            m_sumaNeto = 0;
            m_sumaTotal = 0;
        }
        if (m_items == 0)
            m_item = row;
        ++m_items;
        ++m_count;
        m_sumaNeto += row.neto;
        m_sumaTotal += row.total;
        // Sorted insertion keeps the totals distinct and ascending: totals of 100, 90 and 100
        // leave [90, 100].
        const auto at = std::lower_bound(m_totals.begin(), m_totals.end(), row.total);
        if (at == m_totals.end() || *at != row.total)
            m_totals.insert(at, row.total);
        m_operation = std::move(row);
        return true;
    }

    // With no rows read there is nothing to close.
    bool finish() { return m_count == 0 || closeOperation(); }

  private:
    bool dispatches() const { return m_kind.kind == ImportKind::Dispatches; }

    // Dispatches ignore PuntoVenta when grouping operations, because sameItem() uses it to tell
    // their items apart.
    bool sameOperation(const Row& row) const {
        const Row& o = m_operation;
        return row.cuit == o.cuit && row.tipo == o.tipo && row.numero == o.numero &&
               (dispatches() || row.puntoVenta == o.puntoVenta);
    }
    bool sameItem(const Row& row) const {
        return dispatches() ? row.posicion == m_item.posicion && row.puntoVenta == m_item.puntoVenta
                            : row.descripcion == m_item.descripcion;
    }

    bool closeItem() {
        // No finding for a run of one row, or for a type whose duplicates the kind does not check.
        const bool written = m_items < 2 || !m_kind.checksDuplicates(m_item.tipo) ||
                             m_found(Check::Duplicates, duplicate(m_item));
        m_items = 0;
        return written;
    }

    // Every distinct total of an operation whose items carry more than one, then the sum of its items
    // against its total (the rows' totals over their number, each item row repeating the total).
    bool closeOperation() {
        if (!closeItem())
            return false;
        const Row& o = m_operation;
        // Totals of [90, 100] give two findings, one naming each amount.
        if (m_totals.size() > 1)
            for (double total : m_totals)
                if (!m_found(Check::DifferentTotals, differentTotal(o, total)))
                    return false;
        // Compared in cents, so that the binary remainders of adding amounts do not make equal sums differ.
        const bool above =
            std::llround(std::fabs(m_sumaNeto) * 100) > std::llround(std::fabs(m_sumaTotal) / m_count * 100);
        // Reset before the finding is written, so the next add() starts a new operation even when
        // writing fails.
        m_count = 0;
        // Reported only for types whose duplicates the kind checks.
        if (above && m_kind.checksDuplicates(o.tipo))
            return m_found(Check::AboveTotal,
                           kAboveTotal +
                               (m_kind.kind == ImportKind::Vouchers ? voucherIdentity(o) : o.numero) +
                               QLatin1Char(']'));
        return true;
    }

    QString duplicate(const Row& row) const {
        switch (m_kind.kind) {
            case ImportKind::Vouchers:
                // The description is cut to its first 40 characters.
                return QStringLiteral("Comprobante Duplicado (TIPO/Nº/CUIT/DESCRIPCION) ") +
                       voucherIdentity(row) + QLatin1Char('/') + row.descripcion.left(40);
            case ImportKind::Dispatches:
                // A country CUIT always has eleven digits, so "##-########-#" reads as "00-00000000-0".
                return QStringLiteral("Comprobante Duplicado (Nº Desp./Pos.Aranc./Item/CUIT) ") + row.numero +
                       QLatin1Char('/') + row.posicion + QLatin1Char('/') + row.puntoVenta +
                       QLatin1Char('/') + ImportFields::cuitConGuiones(row.cuit);
            case ImportKind::Deposits:
                break;
        }
        return QStringLiteral("Depósito Duplicado (Nº DESCRIPCION) ") + row.numero + QStringLiteral(" - ") +
               row.descripcion.left(40);
    }

    QString differentTotal(const Row& row, double total) const {
        // The amount has two decimals and uses the separator passed to run().
        const QString amount = QStringLiteral(" $ ") + AmortizationText::twoDecimalText(total, m_separador);
        const QString numberAndCuit = row.numero + QLatin1Char('/') + ImportFields::cuitConGuiones(row.cuit);
        switch (m_kind.kind) {
            case ImportKind::Vouchers:
                return QStringLiteral(
                           "Comprobante (TIPO/Nº/CUIT) con [Importe Neto Gravado Total] Diferente ") +
                       voucherIdentity(row) + amount;
            case ImportKind::Dispatches:
                return QStringLiteral(
                           "Comprobante (Nº Desp./CUIT)) con [Importe Neto Gravado Total] Diferente ") +
                       numberAndCuit + amount;
            case ImportKind::Deposits:
                break;
        }
        return QStringLiteral("Depósito con [Importe Neto Gravado Total] Diferente ") + numberAndCuit +
               amount;
    }

    const ImportKindRules& m_kind;
    QChar m_separador;
    // Held by reference; run's parameter outlives the Scan.
    const Found& m_found;
    Row m_operation;  // the last row of the operation being read
    Row m_item;       // the first row of the run of equal items being read
    qint64 m_count = 0;
    qint64 m_items = 0;
    double m_sumaNeto = 0;
    double m_sumaTotal = 0;
    QList<double> m_totals;  // distinct, ascending
};

}  // namespace

// The SELECT list is fixed, and only the ORDER BY follows the kind, so the operation and item
// checks rely on that order.
Outcome<> run(Database& db, const ImportKindRules& kind, QChar decimalSeparator, const Found& found) {
    Statement st =
        db.prepare(QStringLiteral("SELECT TipoComprobante, PuntoVenta, NroComprobante, CuitEmisor, "
                                  "Descripcion, PosicionArancelaria, ImpNetototal, ImporteNeto FROM "
                                  "Rubro7Tmp ORDER BY ") +
                   kind.stagingOrder.join(QStringLiteral(", ")));
    if (!st.isValid())
        return failureOf(db);
    Scan scan(kind, decimalSeparator, found);
    bool written = true;
    // Stops at the first row whose finding could not be written.
    while (written && st.next())
        written = scan.add(Row::of(st));
    // A false from the callback also returns the database's failure.
    if (!written || st.hasFailed() || !scan.finish())
        return failureOf(db);
    return {};
}

}  // namespace CrossRecordChecks
