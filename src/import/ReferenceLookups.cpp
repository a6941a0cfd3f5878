/*
 * Answers the import's reference look-ups through one cache per table. Each method hands
 * remembered() its table's hash and a reader over ReferenceData or IdentifierChecks. remembered()
 * returns the cached answer, or reads, stores and returns it. VerificoCuit instead caches the
 * exception list's answer by CUIT number.
 */
#include "import/ReferenceLookups.h"

#include "operations/IdentifierLookups.h"
#include "storage/ReferenceData.h"

namespace {

// Once a table holds this many codes, new codes are still answered but read again on each call.
constexpr qsizetype kRememberedCodes = 4096;

}  // namespace

ReferenceLookups::ReferenceLookups(const ReferenceData& reference,
                                   IdentifierChecks::CuitExceptionLookup cuitExceptions)
    : m_reference(reference), m_cuitExceptions(std::move(cuitExceptions)) {}

template <typename Value, typename Read>
Value ReferenceLookups::remembered(QHash<QString, Value>& cache, const QString& codigo, Read&& read) {
    if (const auto found = cache.constFind(codigo); found != cache.constEnd())
        return *found;
    const Outcome<Value> result = read();
    // On a failed read, only the first failure message is kept for failure(). The default value
    // returned (false, or an empty VoucherType) is not cached, so the same code is read again next
    // time.
    if (!result.ok()) {
        if (m_failure.isEmpty())
            m_failure = result.message();
        return Value{};
    }
    if (cache.size() < kRememberedCodes)
        cache.insert(codigo, result.value());
    return result.value();
}

ImportLookups::VoucherType ReferenceLookups::BuscoComprobante(const QString& codigo) {
    return remembered(m_vouchers, codigo, [&]() -> Outcome<VoucherType> {
        // A failed voucher read is passed on as a failure of the mapped type; a found voucher
        // keeps only its found flag and sign.
        const Outcome<ReferenceData::Voucher> voucher =
            IdentifierChecks::BuscoComprobante(m_reference, codigo);
        if (!voucher.ok())
            return voucher.passOn<VoucherType>();
        return VoucherType{voucher->found, voucher->sumaResta};
    });
}

bool ReferenceLookups::identificacion(const QString& codigo) {
    return remembered(m_identifications, codigo, [&] { return m_reference.identificationExists(codigo); });
}

bool ReferenceLookups::pais(const QString& codigo) {
    return remembered(m_countries, codigo, [&] { return m_reference.countryExists(codigo); });
}

bool ReferenceLookups::aduana(const QString& codigo) {
    return remembered(m_customs, codigo, [&] { return IdentifierChecks::BuscoAduana(m_reference, codigo); });
}

bool ReferenceLookups::destinacion(const QString& codigo) {
    // Searched exactly as cut: the four characters of the dispatch number.
    return remembered(m_destinations, codigo, [&] { return m_reference.BuscoDestinacion(codigo); });
}

bool ReferenceLookups::VerificoCuit(const QString& cuit) {
    return IdentifierChecks::VerificoCuit(cuit, [this](qint64 number) {
        if (const auto found = m_exceptions.constFind(number); found != m_exceptions.constEnd())
            return *found;
        // With no exception lookup given, no number is listed.
        const bool listed = m_cuitExceptions && m_cuitExceptions(number);
        if (m_exceptions.size() < kRememberedCodes)
            m_exceptions.insert(number, listed);
        return listed;
    });
}
