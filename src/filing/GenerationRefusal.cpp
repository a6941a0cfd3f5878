/*
 * Shows a refusal in the box its kind calls for: both titled kinds use the critical icon, and the
 * third passes the message to the common error box.
 */
#include "filing/GenerationRefusal.h"

#include "platform/Messages.h"

void GenerationRefusal::muestro(Messages& messages) const {
    switch (caja) {
        case Caja::Error:
            messages.show(Messages::Icon::Critical, QStringLiteral("ERROR"), mensaje);
            return;
        case Caja::Atencion:
            messages.show(Messages::Icon::Critical, QStringLiteral("Atención !!!"), mensaje);
            return;
        case Caja::MuestroError:
            messages.MuestroError(mensaje);
            return;
    }
}
