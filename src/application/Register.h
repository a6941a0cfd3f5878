#pragma once

#include <QString>

// The values of the register's edit fields, as the screen or the batch tool gathered them.
struct RegisterEntry {
    // Selected entries of the three lists ("1-Bioetanol"); empty when none is selected. The register keeps
    // their first character.
    QString combustible;
    QString inversion;
    QString promovido;
    QString nroRG;       // resolution number, up to 4 digits
    QString anioRG;      // resolution year, up to 4 digits
    int secuencia = -1;  // position in the sequence list ("Original" is 0); -1 when none is selected
    QString exp1 = QStringLiteral("S01");
    QString exp2;               // up to 7 digits
    QString exp3;               // the year block, up to 4 digits
    QString fechaPresentacion;  // dd/mm/yyyy, or empty
    bool pyme = false;
    bool exportador = false;
};

// The register's controls, by the names the screen gives them; refusals name the control to focus.
namespace RegisterFields {
inline constexpr const char* Combustible = "cmbCombustible";
inline constexpr const char* Inversion = "CmbInversion";
inline constexpr const char* Promovido = "CmbPromovido";
inline constexpr const char* NroRG = "txtNroRG";
inline constexpr const char* AnioRG = "txtAnioRG";
inline constexpr const char* Secuencia = "cmbSecuencia";
inline constexpr const char* Exp1 = "txtExp1";
inline constexpr const char* Exp2 = "txtExp2";
inline constexpr const char* Exp3 = "txtExp3";
inline constexpr const char* FechaPresentacion = "txtFechaPresentacion";
inline constexpr const char* Pyme = "chkPyme";
inline constexpr const char* Exportador = "ChkExportador";
}  // namespace RegisterFields

// One Cabecera row of the taxpayer as the register lists it, values as stored.
struct RegisterRow {
    QString MarcaTC;
    QString MarcaPromovido;
    QString RgMEP;
    QString Secuencia;
    QString NroExpediente;
    QString MarcaPyme;
    QString FechaPresentacion;  // ddmmyyyy
    QString MarcaExportador;
    QString TipoInversion;
    QString NroVerificador;
};
