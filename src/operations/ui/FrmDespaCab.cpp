/*
 * Builds the import-dispatch header screen's fields in the shared entry frame and converts between
 * those fields and the shared rules' entry and stored row. The base constructor makes the
 * services, and setUp then calls buildFields to fill the frame. Typing moves through the five
 * dispatch-number blocks by itself, and an eñe typed in the check character is refused before it
 * reaches the field. gather hands every field to the rules as typed. copyRow splits a stored row
 * through the rules' entryOf, and the header's writeBack leaves the fields untouched after saving.
 */
#include "operations/ui/FrmDespaCab.h"

#include "platform/Messages.h"
#include "shell/ui/CuitBox.h"
#include "shell/ui/DateBox.h"
#include "shell/ui/TypedKey.h"
#include "startup/ContextoTrabajo.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

FrmDespaCab::FrmDespaCab(Messages& messages, ContextoTrabajo& contexto, const Settings& settings,
                         QWidget* parent)
    : OperationHeaderScreen(OperationKind::Dispatches, messages, contexto, settings, parent) {
    // Called from this constructor's body rather than the base's, so that setUp's call of
    // buildFields reaches this class's override.
    setUp();
}

void FrmDespaCab::buildFields(QGridLayout& layout) {
    // The block lengths 2 + 3 + 4 + 6 + 1 add up to the 16 characters of a dispatch number.
    m_anio = addDigits(QStringLiteral("txtPEAnio"), 2);
    m_aduana = addLine(QStringLiteral("txtPEAduana"), 3);
    m_destinacion = addLine(QStringLiteral("txtPETD"), 4);
    m_registro = addDigits(QStringLiteral("txtPENPE"), 6);
    m_verificador = addLine(QStringLiteral("txtPEDV"), 1);
    m_verificador->setAlignment(Qt::AlignCenter);
    // Has no tool tip; dates before 01/01/1990 get the below-minimum message that addDate sets.
    m_fecha = addDate(QString(), QStringLiteral("01/01/1990"));
    m_denominacion = addLine(QStringLiteral("txtDenoEmisor"), 40);
    // Made after the name field because addIssuerCuit writes the remembered name into it when the
    // CUIT box is left.
    m_cuit = addIssuerCuit(*m_denominacion);
    m_total = addTotal();

    layout.addWidget(addLabel(QStringLiteral("Nº de Despacho")), 0, 0);
    auto* numero = new QHBoxLayout;
    // All five blocks share one grid cell, side by side, in typing order.
    for (QLineEdit* block : {m_anio, m_aduana, m_destinacion, m_registro, m_verificador})
        numero->addWidget(block);
    layout.addLayout(numero, 0, 1);
    layout.addWidget(addLabel(QStringLiteral("Fecha Despacho:")), 0, 2);
    layout.addWidget(m_fecha, 0, 3);
    layout.addWidget(addLabel(QStringLiteral("CUIT País de origen")), 1, 0);
    layout.addWidget(m_cuit, 1, 1);
    layout.addWidget(addLabel(QStringLiteral("Razón Social del Emisor ")), 1, 2);
    layout.addWidget(m_denominacion, 1, 3);
    layout.addWidget(addLabel(QStringLiteral("Importe Neto Gravado Total $")), 2, 2);
    layout.addWidget(m_total, 2, 3);

    // The CUIT comes before the name, so the name is already filled from the cache when Tab
    // reaches it.
    inTabOrder({m_anio, m_aduana, m_destinacion, m_registro, m_verificador, m_fecha, m_cuit, m_denominacion,
                m_total});

    // Each full block passes focus to the next, and the one-character check block passes it on to
    // the date.
    advanceWhenFull(*m_anio, *m_aduana);
    advanceWhenFull(*m_aduana, *m_destinacion);
    advanceWhenFull(*m_destinacion, *m_registro);
    advanceWhenFull(*m_registro, *m_verificador);
    advanceWhenFull(*m_verificador, *m_fecha);
    // Returning true from the filter swallows the key press.
    watch(*m_verificador, [this](QEvent* event) { return refusesEnye(event); });
    upperCaseWhenLeft(*m_destinacion);
    upperCaseWhenLeft(*m_verificador);
    upperCaseWhenLeft(*m_denominacion);
}

// The check character is a letter A-Z or a digit: an eñe is refused outright and never reaches the field.
bool FrmDespaCab::refusesEnye(QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    // typedKey gives nothing for keys without a character, and those pass through.
    const std::optional<QChar> key = typedKey(*static_cast<QKeyEvent*>(event));
    if (!key || (*key != QChar(u'ñ') && *key != QChar(u'Ñ')))
        return false;
    m_messages.MuestroError(QStringLiteral("El Caracter ingresado es inválido."));
    // Focus stays on the check field so the user can type another character.
    m_verificador->setFocus();
    return true;
}

OperationHeaderEntry FrmDespaCab::gather() const {
    OperationHeaderEntry entry;
    entry.anio = m_anio->text();
    entry.aduana = m_aduana->text();
    entry.destinacion = m_destinacion->text();
    entry.registro = m_registro->text();
    entry.verificador = m_verificador->text();
    // An incomplete or impossible date reaches the rules as typed, which name it invalid.
    entry.fecha = m_fecha->typed();
    entry.cuit = m_cuit->value();
    entry.denominacion = m_denominacion->text();
    entry.importe = m_total->text();
    return entry;
}

// entryOf splits the stored number back into its five blocks; the date is taken from the row
// directly.
void FrmDespaCab::copyRow(const OperationHeader& row) {
    const OperationHeaderEntry entry =
        OperationHeaderRules::entryOf(OperationKind::Dispatches, row, m_context.SeparadorDecimal);
    m_fecha->setValue(row.FechaComprobante);
    m_anio->setText(entry.anio);
    m_aduana->setText(entry.aduana);
    m_destinacion->setText(entry.destinacion);
    m_registro->setText(entry.registro);
    m_verificador->setText(entry.verificador);
    m_cuit->setValue(entry.cuit);
    m_denominacion->setText(entry.denominacion);
    m_total->setText(entry.importe);
}
