#pragma once

#include "platform/Outcome.h"

#include <QList>
#include <QString>

#include <optional>

class Database;
struct ApplicationKey;

// The figures a filing will carry, gathered for one application when the generation dialog opens.
struct GenerationFigures {
    qint64 locations = 0;            // LocalizacionProyecto rows
    qint64 items = 0;                // Rubro7Det rows
    double benefit = 0;              // sum of BeneficioSoli
    double quotaWithoutBenefit = 0;  // sum of CuotaSinBene
    double quotaWithBenefit = 0;     // sum of CuotaConBene
    // Some operation header has no item, items being matched to headers as the filing file matches them.
    bool operationWithoutItems = false;
    qint64 dispatchItems = 0;  // of the items, those of import dispatches
    qint64 serviceItems = 0;   // of the items, those of service-import deposits

    // What the filing writer receives as nDestinado: the benefit and both quota totals added.
    double nDestinado() const { return benefit + quotaWithoutBenefit + quotaWithBenefit; }

    // Reads the figures of the application; the database's failure when a read fails.
    static Outcome<GenerationFigures> read(Database& db, const ApplicationKey& key);
};

struct GenerationFigures;

// The warnings that stop the generation dialog as soon as it becomes active, in the order they are tested.
namespace GenerationWarnings {

// What a warning is about, so that the review can name the part of the application to mend.
enum class Reason { Location, NoItems, OperationWithoutItems, NegativeBenefit, ZeroBenefit, TooManyItems };

struct Warning {
    Reason reason;
    QString text;
};

// Every warning the figures give, in order; empty when the application can be generated.
QList<Warning> all(const GenerationFigures& figures);
// The first warning the figures give, or nothing when the application can be generated.
std::optional<QString> first(const GenerationFigures& figures);

}  // namespace GenerationWarnings
