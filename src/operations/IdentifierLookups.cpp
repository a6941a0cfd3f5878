/*
 * Connects the identifier checks to the host system and to the reference tables. The CUIT
 * exception lookup asks the host's database about one number at a time, and a read failure counts
 * as not listed. The lookup functions pass their codes through to ReferenceData.
 * checkDispatchNumber checks the shape of a number, then its customs office and destination, and
 * only then its check character.
 */
#include "operations/IdentifierLookups.h"

#include "shell/TextRules.h"
#include "storage/HostReader.h"

namespace IdentifierChecks {

CuitExceptionLookup hostCuitExceptions(const QString& hostFolder, const QString& password) {
    return [hostFolder, password](qint64 number) {
        // When the system database cannot be read, no CUIT counts as listed.
        const Outcome<bool> listed = HostReader(hostFolder, password).isCuitListed(number);
        return listed.ok() && listed.value();
    };
}

std::function<bool(const QString& cuit)> hostCuitCheck(const QString& hostFolder, const QString& password) {
    return [exceptions = hostCuitExceptions(hostFolder, password)](const QString& cuit) {
        return VerificoCuit(cuit, exceptions);
    };
}

Outcome<bool> BuscoAduana(const ReferenceData& reference, const QString& codigo) {
    return reference.BuscoAduana(codigo);
}

Outcome<bool> BuscoDestinacion(const ReferenceData& reference, const QString& codigo) {
    // Destination codes are padded with spaces to four characters, so "IC" is looked up as "IC  ".
    return reference.BuscoDestinacion(codigo.leftJustified(4, QLatin1Char(' ')));
}

Outcome<ReferenceData::Voucher> BuscoComprobante(const ReferenceData& reference, const QString& codigo) {
    return reference.BuscoComprobante(codigo);
}

Outcome<bool> checkDispatchNumber(const ReferenceData& reference, const QString& number16) {
    // A registration number of "000000" is rejected, as are non-digits in the year or the
    // registration number.
    if (number16.size() != 16 || !SoloDigitos(number16.left(2)) || !SoloDigitos(number16.mid(9, 6)) ||
        number16.mid(9, 6).toInt() == 0)
        return false;
    const Outcome<bool> aduana = BuscoAduana(reference, number16.mid(2, 3));
    // A failed or unsuccessful lookup is returned as it stands, so later steps run only after a
    // positive answer.
    if (!aduana.ok() || !aduana.value())
        return aduana;
    const Outcome<bool> destinacion = BuscoDestinacion(reference, number16.mid(5, 4));
    if (!destinacion.ok() || !destinacion.value())
        return destinacion;
    return checkDispatchCharacter(number16);
}

}  // namespace IdentifierChecks
