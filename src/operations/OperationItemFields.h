#pragma once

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
