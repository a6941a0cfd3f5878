#pragma once

#include <QString>

// The values of the register's edit fields, as the screen or the batch tool gathered them.
struct RegisterEntry {
    // Selected entries of the three lists ("1-Bioetanol"); empty when none is selected. The register keeps
    // their first character.
    QString combustible;
    QString inversion;
    QString promovido;
    QString nroRG;       // resolution number, up to 4 digits
    QString anioRG;      // resolution year, up to 4 digits
    int secuencia = -1;  // position in the sequence list ("Original" is 0); -1 when none is selected
    QString exp1 = QStringLiteral("S01");
    QString exp2;               // up to 7 digits
    QString exp3;               // the year block, up to 4 digits
    QString fechaPresentacion;  // dd/mm/yyyy, or empty
    bool pyme = false;
    bool exportador = false;
};
