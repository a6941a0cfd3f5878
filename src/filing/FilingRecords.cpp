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

CamposOperacion FilingRecords::operacion(const OperacionFila& fila) {
    CamposOperacion campos;
    campos.inicio = QStringLiteral("03") % Z(fila.TipoComprobante, 2) %
                    (esNegativo(fila.ImpNetototal) ? QLatin1Char('1') : QLatin1Char('0')) %
                    Z(fila.FechaComprobante, 8);
    campos.puntoVenta = Z(fila.PuntoVenta, 4);
    campos.comprobante = RellenoCampo(texto(fila.NroComprobante), 20, QLatin1Char('0'), QStringLiteral("1"));
    campos.emisor = Z(fila.CuitEmisor, 11) % C(fila.DenoEmisor, 40) % A15(fila.ImpNetototal);
    return campos;
}

QString FilingRecords::item(const CamposOperacion& operacion, const ItemFila& fila,
                            const QString& numeroItem) {
    const bool despacho = texto(fila.TipoComprobante).trimmed() == kTipoDespacho;
    QString registro;
    registro.reserve(LargoItem);
    registro += operacion.inicio;
    registro += despacho ? Z(fila.PuntoVenta, 4) : operacion.puntoVenta;
    registro += operacion.comprobante;
    registro += despacho ? T(fila.PosicionArancelaria, 12) : QStringLiteral("00000000000 ");
    registro += operacion.emisor;
    registro += T(numeroItem, 4);
    registro += esNumerico(fila.Identificacion) ? T(fila.Identificacion, 1) : QStringLiteral("0");
    registro += C(fila.Descripcion, 60);
    registro += Z(fila.NCM, 8);
    registro += T(fila.Pais, 2);
    registro += A15(fila.ImporteNeto);
    registro += R5(fila.TasaSinBene);
    registro += R5(fila.TasaConBene);
    registro += A15(fila.CuotaSinBene);
    registro += A15(fila.CuotaConBene);
    registro += Z(fila.VidaUtil, 2);
    registro += Z(fila.AnioAmorti, 2);
    registro += A15(fila.BeneficioSoli);
    return registro;
}

QString FilingRecords::cierre(const Informante& informante, const CierreDatos& datos) {
    const QString fechaPrograma =
        datos.fechaPrograma.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) + QLatin1Char(' ');
    return QStringLiteral("04") % T(informante.domicilioFiscal, 150) % Z(datos.sumaCuotaSinBene, 17) +
           Z(datos.sumaCuotaConBene, 17) % Z(datos.nCantidadR2, 4) % Z(datos.nDestinado, 17) +
           T(fechaPrograma, 20) % datos.hoy.toString(QStringLiteral("yyyyMMdd"));
}
