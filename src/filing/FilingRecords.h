#pragma once

#include "filing/FilingRows.h"

#include <QDate>
#include <QDateTime>
#include <QString>

// What the header and trailer records take from the working context.
struct Informante {
    double cuit = 0;          // CuitInformante
    QString apyn;             // ApynInformante
    QString mesCierre;        // MesCierre
    QString domicilioFiscal;  // DomicilioFiscal
    QString rgMEP;            // RgMEPActivo
    QString secuencia;        // SecuenciaActiva
};

// The trailer's figures.
struct CierreDatos {
    double sumaCuotaSinBene = 0;  // signed sums over the item records written
    double sumaCuotaConBene = 0;
    double nCantidadR2 = 0;  // from the generation dialog
    double nDestinado = 0;
    QDateTime fechaPrograma;  // last modification of the program file
    QDate hoy;
};

// What an operation header gives each of its item records, laid out once for all of them.
struct CamposOperacion {
    QString inicio;       // record type, voucher type, negative-total mark, date
    QString puntoVenta;   // the header's point of sale (a dispatch item has its own)
    QString comprobante;  // voucher number
    QString emisor;       // issuer CUIT and name, net total
};

// The four record texts of the filing file, before encoding and scrambling. Each has a fixed length; a value
// too wide for its field makes a longer text, which the writer refuses.
namespace FilingRecords {
inline constexpr int LargoCabecera = 269;
inline constexpr int LargoLocalizacion = 317;
inline constexpr int LargoItem = 264;
inline constexpr int LargoCierre = 235;

// "00100", or "B0100" for a version label ending, upper-cased, in "BETA ".
QString MarcaVersion(const QString& versionLabel);

QString cabecera(const CabeceraFila& fila, const Informante& informante, const QString& verificador,
                 const QString& marcaVersion);
QString localizacion(const LocalizacionFila& fila);
CamposOperacion operacion(const OperacionFila& fila);
// numeroItem: the four-digit item number (see FilingWriter).
QString item(const CamposOperacion& operacion, const ItemFila& fila, const QString& numeroItem);
QString cierre(const Informante& informante, const CierreDatos& datos);
}  // namespace FilingRecords
