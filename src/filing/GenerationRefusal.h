#pragma once

#include <QString>

class Messages;

// A check of the generation dialog that failed: its message, the box that shows it and the control that
// takes the focus (its object name).
struct GenerationRefusal {
    enum class Caja {
        Error,        // error icon, title "ERROR", no help-desk sentence
        Atencion,     // error icon, title "Atención !!!"
        MuestroError  // the common error box with the help-desk sentence
    };

    QString mensaje;
    QString campo;
    Caja caja = Caja::MuestroError;

    void muestro(Messages& messages) const;
};
