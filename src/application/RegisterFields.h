#pragma once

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
