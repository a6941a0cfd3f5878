#include "import/ReferenceLookups.h"

#include "operations/IdentifierLookups.h"
#include "storage/ReferenceData.h"

namespace {

constexpr qsizetype kRememberedCodes = 4096;

}  // namespace

ReferenceLookups::ReferenceLookups(const ReferenceData& reference,
                                   IdentifierChecks::CuitExceptionLookup cuitExceptions)
    : m_reference(reference), m_cuitExceptions(std::move(cuitExceptions)) {}

template <typename Value, typename Read>
Value ReferenceLookups::remembered(QHash<QString, Value>& cache, const QString& codigo, Read&& read) {
    if (const auto found = cache.constFind(codigo); found != cache.constEnd())
        return *found;
    Value value{};
    const ReferenceData::Result result = read(value);
    if (!result.ok()) {
        if (m_failure.isEmpty())
            m_failure = result.error;
        return value;
    }
    if (cache.size() < kRememberedCodes)
        cache.insert(codigo, value);
    return value;
}

ImportLookups::VoucherType ReferenceLookups::BuscoComprobante(const QString& codigo) {
    return remembered(m_vouchers, codigo, [&](VoucherType& value) -> ReferenceData::Result {
        const ReferenceData::Voucher voucher = IdentifierChecks::BuscoComprobante(m_reference, codigo);
        value = {voucher.found, voucher.sumaResta};
        return voucher;
    });
}

bool ReferenceLookups::identificacion(const QString& codigo) {
    return remembered(m_identifications, codigo, [&](bool& value) -> ReferenceData::Result {
        const ReferenceData::Lookup lookup = m_reference.identificationExists(codigo);
        value = lookup.found;
        return lookup;
    });
}

bool ReferenceLookups::pais(const QString& codigo) {
    return remembered(m_countries, codigo, [&](bool& value) -> ReferenceData::Result {
        const ReferenceData::Lookup lookup = m_reference.countryExists(codigo);
        value = lookup.found;
        return lookup;
    });
}

bool ReferenceLookups::aduana(const QString& codigo) {
    return remembered(m_customs, codigo, [&](bool& value) -> ReferenceData::Result {
        const ReferenceData::Lookup lookup = IdentifierChecks::BuscoAduana(m_reference, codigo);
        value = lookup.found;
        return lookup;
    });
}

bool ReferenceLookups::destinacion(const QString& codigo) {
    // Searched exactly as cut: the four characters of the dispatch number.
    return remembered(m_destinations, codigo, [&](bool& value) -> ReferenceData::Result {
        const ReferenceData::Lookup lookup = m_reference.BuscoDestinacion(codigo);
        value = lookup.found;
        return lookup;
    });
}

bool ReferenceLookups::VerificoCuit(const QString& cuit) {
    return IdentifierChecks::VerificoCuit(cuit, [this](qint64 number) {
        if (const auto found = m_exceptions.constFind(number); found != m_exceptions.constEnd())
            return *found;
        const bool listed = m_cuitExceptions && m_cuitExceptions(number);
        if (m_exceptions.size() < kRememberedCodes)
            m_exceptions.insert(number, listed);
        return listed;
    });
}
