/*
 * Decides whether a new sequence number adds an application or replaces the stored one, refusing
 * when sequences are out of order. It also tells whether a NroVerificador still means "not
 * generated".
 */
#include "application/RegisterSequence.h"

#include "application/Register.h"
#include "application/RegisterChecks.h"

namespace {

Refusal refuse(const char* message, const char* field) {
    return {QString::fromUtf8(message), QString::fromLatin1(field)};
}

}  // namespace

bool RegisterSequence::notGenerated(const QString& nroVerificador) {
    // Compared by number, so "000000" and "0" both mean not generated; non-digit text gives -1 and
    // counts as generated.
    return RegisterChecks::valueOf(nroVerificador) == 0;
}

Outcome<RegisterSequence::Action> RegisterSequence::decide(int nueva, const std::optional<Stored>& stored) {
    using F = const char*;
    const F fuel = RegisterFields::Combustible;
    if (!stored) {
        if (nueva > 0)
            return refuse("No puede generar una solicitud RECTIFICATIVA porque no existe una ORIGINAL.",
                          fuel);
        return Action::Add;
    }
    // Worked through with stored Secuencia "01": a new sequence of 3 is refused as not
    // correlative; 2 is refused while NroVerificador reads 0, and is otherwise Replace; 1 is
    // Replace.
    const qint64 guardada = RegisterChecks::valueOf(stored->Secuencia);
    if (nueva == 0 && guardada > 0)
        return refuse("No puede generar una solicitud ORIGINAL, ya que existe RECTIFICATIVA.", fuel);
    if (nueva == 0 && guardada == 0)
        return refuse("La solicitud ya existe.", fuel);
    if (nueva > guardada + 1)
        return refuse("La secuencia no es correlativa con la DJ anterior.", RegisterFields::Secuencia);
    if (nueva == guardada + 1 && notGenerated(stored->NroVerificador))
        return refuse("No puede crear la Secuencia indicada porque aún no generó la secuencia anterior.",
                      fuel);
    return Action::Replace;
}
