#pragma once

#include "import/ImportLookups.h"
#include "operations/IdentifierChecks.h"

#include <QHash>
#include <QString>

class ReferenceData;

// The import's look-ups over the reference database (which the caller holds open for the run with
// keepOpen()) and the host's CUIT exception lists. Answers are remembered for the run, so that a file of a
// million records reads each code once; at most a few thousand codes are remembered per table.
class ReferenceLookups : public ImportLookups {
  public:
    ReferenceLookups(const ReferenceData& reference, IdentifierChecks::CuitExceptionLookup cuitExceptions);

    VoucherType BuscoComprobante(const QString& codigo) override;
    bool identificacion(const QString& codigo) override;
    bool pais(const QString& codigo) override;
    bool aduana(const QString& codigo) override;
    bool destinacion(const QString& codigo) override;
    bool VerificoCuit(const QString& cuit) override;

    QString failure() const override { return m_failure; }

  private:
    template <typename Value, typename Read>
    Value remembered(QHash<QString, Value>& cache, const QString& codigo, Read&& read);

    const ReferenceData& m_reference;
    IdentifierChecks::CuitExceptionLookup m_cuitExceptions;
    QHash<QString, VoucherType> m_vouchers;
    QHash<QString, bool> m_identifications;
    QHash<QString, bool> m_countries;
    QHash<QString, bool> m_customs;
    QHash<QString, bool> m_destinations;
    QHash<qint64, bool> m_exceptions;
    QString m_failure;
};
