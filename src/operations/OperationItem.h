#pragma once

#include <QString>

// The entry fields of an item as typed; each kind uses its own subset. The lists hand over the chosen entry
// as shown ("1-Bien de capital nuevo", "AR-Argentina"), or an empty text when none is chosen.
struct OperationItemEntry {
    QString identificacion;
    QString descripcion;
    // Voucher: the three Mercosur-code blocks (4, 2 and 2 digits) and the country of origin.
    QString ncm1;
    QString ncm2;
    QString ncm3;
    QString pais;
    // Dispatch: the tariff position blocks (4, 2, 2 and 3 digits and the check letter) and the item number.
    QString capitulo;
    QString subpartida;
    QString mercosur;
    QString sim;
    QString letra;
    QString item;
    // Amortization figures.
    QString neto;
    QString tasaSin;
    QString tasaCon;
    QString vida;
    QString anios;
};

// The three kinds of operation whose items are entered: purchase vouchers, import dispatches (voucher type
// "66") and service-import deposits (voucher type "67").
enum class OperationItemKind { Voucher, Dispatch, Deposit };

namespace OperationItemKinds {
inline const QString TipoDespacho = QStringLiteral("66");
inline const QString TipoDeposito = QStringLiteral("67");

// The kind of an operation from its voucher type.
inline OperationItemKind fromTipo(const QString& tipo) {
    if (tipo == TipoDespacho)
        return OperationItemKind::Dispatch;
    if (tipo == TipoDeposito)
        return OperationItemKind::Deposit;
    return OperationItemKind::Voucher;
}
}  // namespace OperationItemKinds

// What identifies an item inside its operation: the stored description (vouchers, deposits), or the
// 12-character tariff position and the item number formatted "0000" (dispatches).
struct OperationItemIdentity {
    QString descripcion;
    QString posicion;
    QString item;
};

// One stored item as the list holds it, before formatting: what the screen copies into its entry fields.
struct OperationItemRow {
    QString identificacion;  // the one-character code
    QString descripcion;
    QString ncm;       // vouchers: 8 digits
    QString pais;      // vouchers: two-letter code
    QString posicion;  // dispatches: 12 characters
    QString item;      // dispatches: the item number kept in PuntoVenta
    double neto = 0;
    double tasaSin = 0;
    double cuotaSin = 0;
    double tasaCon = 0;
    double cuotaCon = 0;
    double vida = 0;
    double anios = 0;
    double beneficio = 0;
};

// The object names of the item screens' entry fields, which are also the fields a refusal puts the focus on.
// The numbered ones were arrays of controls: net amount 1 and benefit 0, rate and quota 0 without benefit
// and 1 with it, useful life 0 and years 1.
namespace OperationItemFields {
inline constexpr const char* Identificacion = "cmbIdentificacion";
inline constexpr const char* Descripcion = "txtDescripcion";
// Mercosur code blocks of a voucher item (4, 2 and 2 digits).
inline constexpr const char* Ncm1 = "txtPEAnio";
inline constexpr const char* Ncm2 = "txtPEAduana";
inline constexpr const char* Ncm3 = "txtPETD";
inline constexpr const char* Pais = "CmbPais";
// Tariff position blocks of a dispatch item: chapter (4), subheading (2), Mercosur (2), SIM (3), letter.
inline constexpr const char* Capitulo = "txtPosAra1";
inline constexpr const char* Subpartida = "txtPosAra3";
inline constexpr const char* Mercosur = "txtPosAra4";
inline constexpr const char* Sim = "txtPosAra5";
inline constexpr const char* Letra = "txtPosAra6";
inline constexpr const char* Item = "txtItem";
inline constexpr const char* Neto = "dblImportes(1)";
inline constexpr const char* Beneficio = "dblImportes(0)";
inline constexpr const char* TasaSin = "dblPorcentaje(0)";
inline constexpr const char* TasaCon = "dblPorcentaje(1)";
inline constexpr const char* CuotaSin = "dblCuota(0)";
inline constexpr const char* CuotaCon = "dblCuota(1)";
inline constexpr const char* Vida = "dblAnios(0)";
inline constexpr const char* Anios = "dblAnios(1)";
}  // namespace OperationItemFields
