#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

// The three kinds of operations recorded by the header screens.
enum class OperationKind { Vouchers, Dispatches, Deposits };

// What sets one kind of operation apart, as fixed data: its screen, captions, import hand-over, the voucher
// types that belong to it and the fields its entry starts with.
struct OperationHeaderKind {
    OperationKind kind;
    QString formName;     // "FrmRubro7Cab"
    QString caption;      // the screen's title
    QString importTitle;  // cTitulo handed to the import window
    QString importKind;   // cTpro handed to the import window
    QString fixedType;    // "66" or "67"; empty for vouchers, whose type is chosen
    QString firstField;   // object name of the field that gets the focus when adding

    static const OperationHeaderKind& of(OperationKind kind);

    // The SQL condition on TipoComprobante that selects this kind's rows, with its values bound from
    // ?firstParameter on: vouchers are every type but 66, 67, 96 and 97.
    QString typeCondition(int firstParameter) const;
    QVariantList typeValues() const;
};
