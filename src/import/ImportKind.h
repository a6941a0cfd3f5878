#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>

class ImportLookups;
struct ImportApplication;
struct RecordOutcome;

// The three importable kinds of operation and what sets each apart in a run, as fixed data: the voucher types
// it replaces, where and how it warns about them, its messages, and how its staged rows become headers and
// items.
enum class ImportKind { Vouchers = 7, Dispatches = 71, Deposits = 72 };

struct ImportKindRules {
    ImportKind kind;
    QString code;    // cTpro and DisenioImportacion.Tipo: "7", "71", "72"
    int fieldCount;  // fields of its record design

    // The stored operations of the kind: TipoComprobante NOT IN (values) or IN (values).
    bool typesExcluded;
    QStringList types;

    QString warningBreak;  // between the two lines of the replacement warning
    QString missingFile;   // the message when the chosen file is gone
    // Dispatches empty the findings table before testing that the file exists.
    bool emptiesFindingsFirst;

    // The order in which the staged rows are read, kept by an index of the staging table so that no run sorts
    // in memory: first the columns that make one operation (headers are read in this order, and the checks
    // across records group by it), then those that tell duplicate items apart.
    QStringList stagingOrder;
    int operationColumns;
    // A header opens whenever this key changes.
    QStringList headerKey;
    QString headerPuntoVenta;  // empty: the staged point of sale

    // Items: Rubro7Det column -> the constant written instead of the staged column; "CUIT" means the
    // taxpayer's CUIT.
    QList<QPair<QString, QString>> itemConstants;

    // The kind's checks of one record, over its fields in field-number order.
    RecordOutcome (*checks)(const QStringList& fields, ImportLookups& lookups,
                            const ImportApplication& application);

    static const ImportKindRules& of(ImportKind kind);
    static std::optional<ImportKind> fromCode(const QString& code);

    // "TipoComprobante NOT IN (?n, ?n+1)" or "TipoComprobante = ?n", optionally on a table alias.
    QString typeCondition(int firstParameter, const QString& alias = {}) const;
    // Whether the checks for duplicates and for items above the total look at operations of this type.
    bool checksDuplicates(const QString& tipoComprobante) const;
    QVariantList typeValues() const;

    // "Ya existe información cargada para el período: " and the second line, with the kind's line break: the
    // question before an import replaces the kind's stored operations.
    QString replacementWarning() const;
};
