#pragma once

#include "storage/ApplicationKey.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

// One accepted record as GrabaTmp writes it to Rubro7Tmp: the texts of the record (cTcom, cFcom, ...) and its
// sign. Amounts are whole cents and rates hundredths of a percent, as cut; quotas are currency units.
struct StagedRecord {
    QString cTcom;     // TipoComprobante
    QString cFcom;     // FechaComprobante, ddmmyyyy
    QString cPvta;     // PuntoVenta
    QString cNcom;     // NroComprobante
    QString cCuit;     // CuitEmisor, digits
    QString cDeno;     // DenoEmisor
    QString cNetoT;    // ImpNetototal, cents
    QString cNeto;     // ImporteNeto, cents
    QString cPor1;     // TasaSinBene, hundredths of a percent
    double cCuo1 = 0;  // CuotaSinBene
    QString cPor2;     // TasaConBene
    double cCuo2 = 0;  // CuotaConBene
    QString cAmor;     // AnioAmorti
    QString cVuti;     // VidaUtil
    QString cBien;     // Descripcion
    QString cItem;     // Item
    qint64 cBene = 0;  // BeneficioSoli, cents
    QString cIden;     // Identificacion
    QString cNCM;      // NCM
    QString cPais;     // Pais
    QString cPara;     // PosicionArancelaria
    int sign = 1;      // -1 for vouchers whose type subtracts

    // The Rubro7Tmp columns GrabaTmp writes, in the order of values().
    static const QStringList& columns();
    // The converted values: amounts ÷ 100 × sign, rates ÷ 100, quotas × sign, texts unchanged, an empty
    // tariff position as twelve zeros.
    QVariantList values(const ApplicationKey& key) const;
};
