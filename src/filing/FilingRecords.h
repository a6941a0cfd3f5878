#pragma once

#include "filing/FilingRows.h"

#include <QDate>
#include <QDateTime>
#include <QString>

// What the header and trailer records take from the working context.
struct Informant {
    double cuit = 0;       // CuitInformante
    QString name;          // ApynInformante
    QString closingMonth;  // MesCierre
    QString taxAddress;    // DomicilioFiscal
    QString resolution;    // RgMEPActivo
    QString sequence;      // SecuenciaActiva
};

// The trailer's figures.
struct TrailerFigures {
    double quotaWithoutBenefitSum = 0;  // signed sums over the item records written
    double quotaWithBenefitSum = 0;
    double nCantidadR2 = 0;  // from the generation dialog
    double nDestinado = 0;
    QDateTime programDate;  // last modification of the program file
    QDate today;
};

// What an operation header gives each of its item records, laid out once for all of them.
struct OperationFields {
    QString start;        // record type, voucher type, negative-total mark, date
    QString pointOfSale;  // the header's point of sale (a dispatch item has its own)
    QString voucher;      // voucher number
    QString issuer;       // issuer CUIT and name, net total
};

// The four record texts of the filing file, before encoding and scrambling. Each has a fixed length; a value
// too wide for its field makes a longer text, which the writer refuses.
namespace FilingRecords {
inline constexpr int HeaderLength = 269;
inline constexpr int LocationLength = 317;
inline constexpr int ItemLength = 264;
inline constexpr int TrailerLength = 235;

// "00100", or "B0100" for a version label ending, upper-cased, in "BETA ".
QString versionMarkOf(const QString& versionLabel);

QString header(const ApplicationRow& row, const Informant& informant, const QString& verificationNumber,
               const QString& versionMark);
QString location(const LocationRow& row);
OperationFields operation(const OperationHeaderRow& row);
// itemNumber: the four-digit item number (see FilingWriter).
QString item(const OperationFields& operation, const ItemRow& row, const QString& itemNumber);
QString trailer(const Informant& informant, const TrailerFigures& figures);
}  // namespace FilingRecords
