#include "filing/FilingRecords.h"

#include "filing/FilingFields.h"
#include "shell/TextRules.h"

#include <QStringBuilder>

using namespace FilingFields;

namespace {

const QString kTipoDespacho = QStringLiteral("66");

QString mayuscula(const QVariant& valor, int ancho) {
    return T(texto(valor).toUpper(), ancho);
}

bool esNegativo(const QVariant& valor) {
    const std::optional<double> number = numero(valor);
    return number && *number < 0;
}

}  // namespace

QString FilingRecords::MarcaVersion(const QString& versionLabel) {
    return versionLabel.toUpper().endsWith(QLatin1String("BETA ")) ? QStringLiteral("B0100")
                                                                   : QStringLiteral("00100");
}

QString FilingRecords::cabecera(const CabeceraFila& fila, const Informante& informante,
                                const QString& verificador, const QString& marcaVersion) {
    return QStringLiteral("01") % Z(informante.cuit, 11) % T(informante.apyn, 200) +
           Z(informante.mesCierre, 2) % mayuscula(fila.MarcaTC, 1) % T(fila.MarcaPromovido, 1) +
           mayuscula(fila.MarcaExportador, 1) % mayuscula(fila.MarcaPyme, 1) % T(fila.NroExpediente, 14) +
           T(FechaInvertida(texto(fila.FechaPresentacion), false), 8) % T(informante.rgMEP, 8) +
           Z(informante.secuencia, 2) % Z(verificador, 6) % T(marcaVersion, 5) +
           mayuscula(fila.TipoInversion, 1) % QStringLiteral("48217G");
}

QString FilingRecords::localizacion(const LocalizacionFila& fila) {
    return QStringLiteral("02") % C(fila.Calle, 30) % TSiNumerico(fila.NroPuerta, 6) +
           TSiNumerico(fila.Piso, 5) % TSiNumerico(fila.DptoOf, 5) % TSiNumerico(fila.Sector, 5) +
           TSiNumerico(fila.Torre, 5) % TSiNumerico(fila.Manzana, 5) % T(fila.Localidad, 30) +
           T(fila.CodigoPostal, 8) % Z(fila.Provincia, 2) % TSiNumerico(fila.Telefono, 13) +
           T(fila.DescripcionProyecto, 200) % QStringLiteral(".");
}

QString FilingRecords::item(const OperacionFila& operacion, const ItemFila& fila, const QString& numeroItem) {
    const bool despacho = texto(fila.TipoComprobante).trimmed() == kTipoDespacho;
    const QString posicion = despacho ? T(fila.PosicionArancelaria, 12) : QStringLiteral("00000000000 ");
    const QVariant& puntoVenta = despacho ? fila.PuntoVenta : operacion.PuntoVenta;
    const QString identificacion =
        esNumerico(fila.Identificacion) ? T(fila.Identificacion, 1) : QStringLiteral("0");
    return QStringLiteral("03") % Z(operacion.TipoComprobante, 2) +
           (esNegativo(operacion.ImpNetototal) ? QStringLiteral("1") : QStringLiteral("0")) +
           Z(operacion.FechaComprobante, 8) % Z(puntoVenta, 4) +
           RellenoCampo(texto(operacion.NroComprobante), 20, QLatin1Char('0'), QStringLiteral("1")) +
           posicion % Z(operacion.CuitEmisor, 11) % C(operacion.DenoEmisor, 40) +
           A15(operacion.ImpNetototal) % T(numeroItem, 4) % identificacion % C(fila.Descripcion, 60) +
           Z(fila.NCM, 8) % T(fila.Pais, 2) % A15(fila.ImporteNeto) % R5(fila.TasaSinBene) +
           R5(fila.TasaConBene) % A15(fila.CuotaSinBene) % A15(fila.CuotaConBene) % Z(fila.VidaUtil, 2) +
           Z(fila.AnioAmorti, 2) % A15(fila.BeneficioSoli);
}

QString FilingRecords::cierre(const Informante& informante, const CierreDatos& datos) {
    const QString fechaPrograma =
        datos.fechaPrograma.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) + QLatin1Char(' ');
    return QStringLiteral("04") % T(informante.domicilioFiscal, 150) % Z(datos.sumaCuotaSinBene, 17) +
           Z(datos.sumaCuotaConBene, 17) % Z(datos.nCantidadR2, 4) % Z(datos.nDestinado, 17) +
           T(fechaPrograma, 20) % datos.hoy.toString(QStringLiteral("yyyyMMdd"));
}
