/*
 * Builds the texts of the four record kinds from stored rows, using the FilingFields notations in
 * record order. The field widths of each function add up to the matching length constant in the
 * header, so a text of any other length means a value overflowed its field. operation lays out the
 * fields an operation header shares with its items once. item joins those fields with the item's
 * own, and swaps in the item's point of sale and tariff position when the item is a dispatch.
 */
#include "filing/FilingRecords.h"

#include "filing/FilingFields.h"
#include "shell/TextRules.h"

#include <QStringBuilder>

using namespace FilingFields;

namespace {

// Compared with the item's voucher type after trimming.
const QString kDispatchType = QStringLiteral("66");

QString upper(const QVariant& value, int width) {
    // Upper-cased before fitting; a missing value gives blanks.
    return T(textOf(value).toUpper(), width);
}

bool isNegative(const QVariant& value) {
    // A missing or non-numeric value counts as not negative.
    const std::optional<double> number = numberOf(value);
    return number && *number < 0;
}

}  // namespace

QString FilingRecords::versionMarkOf(const QString& versionLabel) {
    // "1.0 beta " upper-cases to "1.0 BETA " and gives "B0100". "1.0 beta", with no trailing
    // blank, gives "00100".
    return versionLabel.toUpper().endsWith(QLatin1String("BETA ")) ? QStringLiteral("B0100")
                                                                   : QStringLiteral("00100");
}

QString FilingRecords::header(const ApplicationRow& row, const Informant& informant,
                              const QString& verificationNumber, const QString& versionMark) {
    // Widths: 2+11+200+2+1+1+1+1+14+8+8+2+6+5+1+6 = 269 = HeaderLength. The verification number is
    // a text of digits, so Z reads it exactly; "42" becomes "000042".
    return QStringLiteral("01") % Z(informant.cuit, 11) % T(informant.name, 200) +
           Z(informant.closingMonth, 2) % upper(row.MarcaTC, 1) % T(row.MarcaPromovido, 1) +
           upper(row.MarcaExportador, 1) % upper(row.MarcaPyme, 1) % T(row.NroExpediente, 14) +
           T(FechaInvertida(textOf(row.FechaPresentacion), false), 8) % T(informant.resolution, 8) +
           Z(informant.sequence, 2) % Z(verificationNumber, 6) % T(versionMark, 5) +
           upper(row.TipoInversion, 1) % QStringLiteral("48217G");
}

QString FilingRecords::location(const LocationRow& row) {
    // Widths: 2+30+6+5×5+30+8+2+13+200+1 = 317 = LocationLength. A field that is not numeric, such
    // as a door number "S/N", becomes blanks of its width.
    return QStringLiteral("02") % C(row.Calle, 30) % TIfNumeric(row.NroPuerta, 6) +
           TIfNumeric(row.Piso, 5) % TIfNumeric(row.DptoOf, 5) % TIfNumeric(row.Sector, 5) +
           TIfNumeric(row.Torre, 5) % TIfNumeric(row.Manzana, 5) % T(row.Localidad, 30) +
           T(row.CodigoPostal, 8) % Z(row.Provincia, 2) % TIfNumeric(row.Telefono, 13) +
           T(row.DescripcionProyecto, 200) % QStringLiteral(".");
}

OperationFields FilingRecords::operation(const OperationHeaderRow& row) {
    OperationFields fields;
    // A15 writes the net total without its sign, so this mark ('1' when negative) is the only
    // place the sign is kept. The part is 2+2+1+8 = 13 characters.
    fields.start = QStringLiteral("03") % Z(row.TipoComprobante, 2) %
                   (isNegative(row.ImpNetototal) ? QLatin1Char('1') : QLatin1Char('0')) %
                   Z(row.FechaComprobante, 8);
    fields.pointOfSale = Z(row.PuntoVenta, 4);
    fields.voucher = RellenoCampo(textOf(row.NroComprobante), 20, QLatin1Char('0'), QStringLiteral("1"));
    // 11+40+15 = 66 characters.
    fields.issuer = Z(row.CuitEmisor, 11) % C(row.DenoEmisor, 40) % A15(row.ImpNetototal);
    return fields;
}

QString FilingRecords::item(const OperationFields& operation, const ItemRow& row, const QString& itemNumber) {
    const bool dispatch = textOf(row.TipoComprobante).trimmed() == kDispatchType;
    QString record;
    // Reserving the full item length lets the appends below run without reallocating.
    record.reserve(ItemLength);
    record += operation.start;
    // A dispatch item writes its own point of sale in place of the header's.
    record += dispatch ? Z(row.PuntoVenta, 4) : operation.pointOfSale;
    record += operation.voucher;
    // Any other item writes this fixed 12-character text where a dispatch writes its tariff
    // position.
    record += dispatch ? T(row.PosicionArancelaria, 12) : QStringLiteral("00000000000 ");
    record += operation.issuer;
    record += T(itemNumber, 4);
    // Only a numeric identification is written, cut to its first character; anything else writes
    // "0".
    record += isNumeric(row.Identificacion) ? T(row.Identificacion, 1) : QStringLiteral("0");
    record += C(row.Descripcion, 60);
    record += Z(row.NCM, 8);
    record += T(row.Pais, 2);
    record += A15(row.ImporteNeto);
    // A rate of 12.5 gives 1250, which is written as "01250".
    record += R5(row.TasaSinBene);
    record += R5(row.TasaConBene);
    record += A15(row.CuotaSinBene);
    record += A15(row.CuotaConBene);
    record += Z(row.VidaUtil, 2);
    record += Z(row.AnioAmorti, 2);
    record += A15(row.BeneficioSoli);
    // Widths: 13+4+20+12+66+4+1+60+8+2+15+5+5+15+15+2+2+15 = 264 = ItemLength.
    return record;
}

QString FilingRecords::trailer(const Informant& informant, const TrailerFigures& figures) {
    // 19 characters of date and time plus a blank fill the 20-character field exactly.
    const QString programDate =
        figures.programDate.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) + QLatin1Char(' ');
    // Widths: 2+150+17+17+4+17+20+8 = 235 = TrailerLength. The sums are written rounded but not
    // multiplied by 100. A negative sum gives "-" and 16 digits.
    return QStringLiteral("04") % T(informant.taxAddress, 150) % Z(figures.quotaWithoutBenefitSum, 17) +
           Z(figures.quotaWithBenefitSum, 17) % Z(figures.nCantidadR2, 4) % Z(figures.nDestinado, 17) +
           T(programDate, 20) % figures.today.toString(QStringLiteral("yyyyMMdd"));
}
