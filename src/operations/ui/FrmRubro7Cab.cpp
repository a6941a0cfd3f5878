/*
 * Runs the purchase-voucher header screen: a code field and a type list that follow each other,
 * point of sale and number zero-filled on leaving, issuer CUIT with its remembered name, and the
 * total. buildFields loads the voucher types from the reference data into the list. A typed code
 * selects its entry through typeFollowsCode, and a list change rewrites the code through
 * codeFollowsType. gather sends the list entry's full text as the type, and writeBack puts the
 * rules' type code back into the code field. copyRow may raise the number's length limit to show
 * an imported number, and editingStarts puts the eight-digit limit back before typing starts.
 */
#include "operations/ui/FrmRubro7Cab.h"

#include "operations/VoucherNumberText.h"
#include "platform/Messages.h"
#include "shell/TextRules.h"
#include "shell/ui/CuitBox.h"
#include "shell/ui/DateBox.h"
#include "shell/ui/FieldWidths.h"
#include "shell/ui/ScreenProcedures.h"
#include "startup/ContextoTrabajo.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace {

// A typed number has 8 digits; an imported one is stored with up to 20.
constexpr int kTypedNumber = 8;
// Only sets the number field's minimum width, so a stored 20-character number stays visible.
constexpr int kStoredNumber = 20;

// A non-empty number shown left-filled with zeros to its width when the field is left.
QString filledWhenLeft(const QString& text, int width) {
    // Example: a point of sale "5" left with width 4 shows "0005"; an empty field stays empty, so
    // the rules still see the value as missing.
    return text.isEmpty() ? text : RellenoCampo(text, width, QLatin1Char('0'), QStringLiteral("I"));
}

}  // namespace

FrmRubro7Cab::FrmRubro7Cab(Messages& messages, ContextoTrabajo& contexto, const Settings& settings,
                           QWidget* parent)
    : OperationHeaderScreen(OperationKind::Vouchers, messages, contexto, settings, parent) {
    setUp();
}

void FrmRubro7Cab::buildFields(QGridLayout& layout) {
    m_codigo = addDigits(QStringLiteral("txtTcom"), 2, QStringLiteral("Código Tipo de Comprobante"));
    // A list cannot be made through the line helpers, so it is placed in the code field's parent,
    // the entry frame.
    m_tipo = new QComboBox(m_codigo->parentWidget());
    m_tipo->setObjectName(QStringLiteral("cmbTipoComprobante"));
    m_tipo->setToolTip(QStringLiteral("Seleccione el Tipo de Comprobante"));
    const Outcome<QStringList> types = m_reference.voucherTypes();
    if (!types.ok())
        m_messages.MuestroError(types.message());
    // If the types cannot be read, the error is shown and the list stays empty, so no code can
    // select a type.
    LlenoCombo(*m_tipo, types.ok() ? types.value() : QStringList());
    // Starts with no type chosen; gather then sends an empty type.
    m_tipo->setCurrentIndex(-1);
    m_fecha = addDate(QStringLiteral("Ingrese la Fecha del Comprobante"));
    m_puntoVenta = addDigits(QStringLiteral("dblPtoVenta"), 4, QStringLiteral("Ingrese el Punto de Venta"));
    m_numero = addDigits(QStringLiteral("dblNroComprobante"), kTypedNumber,
                         QStringLiteral("Ingrese el Numero de Comprobante"));
    // Wide enough for 20 characters, while typing is limited to 8.
    m_numero->setMinimumWidth(FieldWidths::forLength(*m_numero, kStoredNumber));
    m_denominacion =
        addLine(QStringLiteral("txtDenoEmisor"), 40, QStringLiteral("Ingrese la Denominación del Emisor"));
    m_cuit = addIssuerCuit(*m_denominacion, QStringLiteral("Completar con la CUIT del informante."));
    m_total = addTotal(QStringLiteral("Ingrese el Importe Neto"));

    layout.addWidget(addLabel(QStringLiteral("Tipo Cpbte:")), 0, 0);
    layout.addWidget(m_codigo, 0, 1);
    layout.addWidget(m_tipo, 0, 2, 1, 3);
    layout.addWidget(addLabel(QStringLiteral("Fecha Comprobante:")), 1, 0);
    layout.addWidget(m_fecha, 1, 1, 1, 2);
    layout.addWidget(addLabel(QStringLiteral("N° de Cpbte:")), 1, 3);
    auto* numero = new QHBoxLayout;
    numero->addWidget(m_puntoVenta);
    numero->addWidget(addLabel(QStringLiteral("-")));
    numero->addWidget(m_numero);
    layout.addLayout(numero, 1, 4);
    layout.addWidget(addLabel(QStringLiteral("CUIT Proveedor")), 2, 0);
    layout.addWidget(m_cuit, 2, 1, 1, 2);
    layout.addWidget(addLabel(QStringLiteral("Denominación Proveedor")), 2, 3);
    layout.addWidget(m_denominacion, 2, 4);
    layout.addWidget(addLabel(QStringLiteral("Importe Neto Gravado Total $")), 3, 3);
    layout.addWidget(m_total, 3, 4);

    inTabOrder({m_codigo, m_tipo, m_fecha, m_puntoVenta, m_numero, m_cuit, m_denominacion, m_total});

    connect(m_codigo, &QLineEdit::textChanged, this, [this](const QString& text) {
        // Clearing the code does not clear the list's choice here; leaving the field does that,
        // through whenLeft below.
        if (!text.isEmpty())
            typeFollowsCode();
    });
    // A code that chose its type has done the list's work: Tab goes on to the date, so that the date typed
    // next never lands in the list and changes the type. Shift+Tab still reaches the list.
    watch(*m_codigo, [this](QEvent* event) {
        // Only a code that has chosen an entry skips the list.
        if (event->type() != QEvent::KeyPress || m_tipo->currentIndex() < 0)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool moves =
            key->key() == Qt::Key_Tab || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Keypad Enter carries the keypad modifier, which is masked out so it counts as a plain
        // move; any other modifier lets the key through.
        if (!moves || (key->modifiers() & ~Qt::KeypadModifier))
            return false;
        m_fecha->setFocus(Qt::TabFocusReason);
        // Consumed, so the default focus move does not also run.
        return true;
    });
    whenLeft(*m_codigo, [this] {
        // Example: with an entry chosen for "1", leaving the field rewrites it as "01"; a code
        // that matched no type is emptied.
        m_codigo->setText(m_tipo->currentIndex() < 0 ? QString() : m_tipo->currentText().left(2));
    });
    watch(*m_tipo, [this](QEvent* event) {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease ||
            event->type() == QEvent::FocusOut) {
            // After the key has reached the list, so that the code follows the new entry.
            QMetaObject::invokeMethod(
                this, [this] { codeFollowsType(); }, Qt::QueuedConnection);
        }
        // Never consumes a key, so the list still handles its own navigation.
        return false;
    });
    // Covers choices made with the mouse, which the key filter does not see.
    connect(m_tipo, &QComboBox::activated, this, [this] { codeFollowsType(); });
    whenLeft(*m_puntoVenta, [this] { m_puntoVenta->setText(filledWhenLeft(m_puntoVenta->text(), 4)); });
    // Example: "123" becomes "00000123".
    whenLeft(*m_numero, [this] { m_numero->setText(filledWhenLeft(m_numero->text(), kTypedNumber)); });
    upperCaseWhenLeft(*m_denominacion);
}

// The list selects the entry of the typed code ("1" and "01" alike), or none when there is no such type.
void FrmRubro7Cab::typeFollowsCode() {
    const QString code = m_codigo->text();
    // Example: "7" is looked up as "07"; a code with non-digits is looked up unchanged.
    const QString formatted = SoloDigitos(code) ? code.rightJustified(2, QLatin1Char('0')) : code;
    QStringList entries;
    for (int i = 0; i < m_tipo->count(); ++i)
        entries << m_tipo->itemText(i);
    // The index found, or none, becomes the list's selection, so a code with no type leaves
    // nothing chosen.
    m_tipo->setCurrentIndex(indexOfCode(entries, formatted, 2));
}

void FrmRubro7Cab::codeFollowsType() {
    // The code is the first two characters of the entry, and with no entry chosen the current text
    // is empty, so the code is cleared.
    m_codigo->setText(m_tipo->currentText().left(2));
    // The tool tip shows the whole entry, which may be wider than the list.
    m_tipo->setToolTip(m_tipo->currentText());
}

OperationHeaderEntry FrmRubro7Cab::gather() const {
    OperationHeaderEntry entry;
    // The full entry text is sent, not only its two-character code.
    entry.tipo = m_tipo->currentIndex() < 0 ? QString() : m_tipo->currentText();
    entry.fecha = m_fecha->typed();
    entry.puntoVenta = m_puntoVenta->text();
    entry.numero = m_numero->text();
    entry.cuit = m_cuit->value();
    entry.denominacion = m_denominacion->text();
    entry.importe = m_total->text();
    return entry;
}

void FrmRubro7Cab::writeBack(const OperationHeaderRules::Checked& checked) {
    // An empty type code from the rules leaves the code as the user typed it.
    if (!checked.header.TipoComprobante.isEmpty())
        m_codigo->setText(checked.header.TipoComprobante);
}

void FrmRubro7Cab::copyRow(const OperationHeader& row) {
    // Cleared first, so the list does not keep the previous row's type when this row's code is not
    // found.
    m_tipo->setCurrentIndex(-1);
    UbicoEnCombo(*m_tipo, row.TipoComprobante, 2);
    // Taken from the stored type rather than from the list, so it shows even when the list has no
    // such entry.
    m_codigo->setText(row.TipoComprobante.left(2));
    m_fecha->setValue(row.FechaComprobante);
    m_puntoVenta->setText(row.PuntoVenta);
    // An imported number shows as a typed one; one longer than that would be cut by the field's length.
    const QString numero = shownVoucherNumber(row.NroComprobante);
    // Example: a 12-character imported number raises the limit to 12, while a 5-character one
    // keeps the limit at 8.
    m_numero->setMaxLength(std::max(kTypedNumber, int(numero.size())));
    m_numero->setText(numero);
    const OperationHeaderEntry entry =
        OperationHeaderRules::entryOf(OperationKind::Vouchers, row, m_context.SeparadorDecimal);
    m_cuit->setValue(entry.cuit);
    m_denominacion->setText(entry.denominacion);
    m_total->setText(entry.importe);
}

void FrmRubro7Cab::editingStarts(Mode) {
    // Undoes the wider limit copyRow may have set, so a typed number again holds at most 8 digits.
    m_numero->setMaxLength(kTypedNumber);
}
