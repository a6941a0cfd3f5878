/*
 * Runs the service-import deposit header screen: a deposit number of up to 20 digits, the date and
 * the total. It has no issuer CUIT box, so the base class's save skips the CUIT test for it.
 */
#include "operations/ui/FrmServCab.h"

#include "shell/ui/DateBox.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

FrmServCab::FrmServCab(Messages& messages, ContextoTrabajo& contexto, const Settings& settings,
                       QWidget* parent)
    : OperationHeaderScreen(OperationKind::Deposits, messages, contexto, settings, parent) {
    setUp();
}

void FrmServCab::buildFields(QGridLayout& layout) {
    m_numero = addDigits(QStringLiteral("txtNroDeposito"), 20);
    // Right-aligned like the total, since it is made of digits only.
    m_numero->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_fecha = addDate();
    m_total = addTotal();

    layout.addWidget(addLabel(QStringLiteral("Nº de Depósito")), 0, 0);
    layout.addWidget(m_numero, 0, 1);
    layout.addWidget(addLabel(QStringLiteral("Fecha de Depósito")), 0, 2);
    layout.addWidget(m_fecha, 0, 3);
    layout.addWidget(addLabel(QStringLiteral("Importe Neto Gravado Total $")), 1, 2);
    layout.addWidget(m_total, 1, 3);
}

OperationHeaderEntry FrmServCab::gather() const {
    OperationHeaderEntry entry;
    entry.deposito = m_numero->text();
    entry.fecha = m_fecha->typed();
    entry.importe = m_total->text();
    return entry;
}

void FrmServCab::writeBack(const OperationHeaderRules::Checked& checked) {
    // Shows the deposit number as the rules left it after checking.
    m_numero->setText(checked.entry.deposito);
}

void FrmServCab::copyRow(const OperationHeader& row) {
    m_numero->setText(row.NroComprobante);
    m_fecha->setValue(row.FechaComprobante);
    // Uses two decimals and the context's decimal separator, as leaving the total field does.
    m_total->setText(amountText(row.ImpNetototal));
}
