#pragma once

#include <QString>

// One Cabecera row of the taxpayer as the register lists it, values as stored.
struct RegisterRow {
    QString MarcaTC;
    QString MarcaPromovido;
    QString RgMEP;
    QString Secuencia;
    QString NroExpediente;
    QString MarcaPyme;
    QString FechaPresentacion;  // ddmmyyyy
    QString MarcaExportador;
    QString TipoInversion;
    QString NroVerificador;
};
