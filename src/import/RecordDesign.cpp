#include "import/RecordDesign.h"

#include "storage/Database.h"
#include "storage/Statement.h"

#include <algorithm>
#include <limits>

qint64 posicionDeTexto(const QString& texto) {
    const QString text = texto.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    qint64 value = 0;
    // Positions have at most four characters; anything longer is capped rather than overflowing.
    constexpr qint64 kCap = std::numeric_limits<qint32>::max();
    for (; i < text.size() && text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9'); ++i)
        value = std::min(kCap, value * 10 + (text.at(i).unicode() - '0'));
    return negative ? -value : value;
}

Outcome<RecordDesign> RecordDesign::load(Database& db, const QString& table, const QString& kindCode) {
    // The table name is one of two fixed names chosen by the caller, never a value from outside.
    Statement rows = db.prepare(QStringLiteral("SELECT Orden, Desde, Longitud FROM ") + table +
                                QStringLiteral(" WHERE Tipo = ?1 ORDER BY printf('%02d', Orden)"));
    if (!rows.isValid() || !rows.bind(1, kindCode.toLongLong()))
        return failureOf(db);
    QList<Field> fields;
    while (rows.next())
        fields << Field{rows.integer(0), posicionDeTexto(rows.text(1)), posicionDeTexto(rows.text(2))};
    if (rows.hasFailed())
        return failureOf(db);
    return fromFields(fields);
}

RecordDesign RecordDesign::fromFields(QList<Field> fields) {
    RecordDesign design;
    design.m_fields = std::move(fields);
    for (qsizetype i = 0; i < design.m_fields.size(); ++i) {
        const Field& field = design.m_fields.at(i);
        design.m_recordLength += field.longitud;
        if (field.orden < 1 || field.orden > 999)
            continue;
        if (design.m_byOrden.size() < field.orden)
            design.m_byOrden.resize(field.orden, -1);
        if (design.m_byOrden.at(field.orden - 1) < 0)
            design.m_byOrden[field.orden - 1] = int(i);
    }
    return design;
}

bool RecordDesign::cut(const QString& line, int count, QStringList* fields) const {
    if (m_byOrden.size() < count)
        return false;
    for (int orden = 0; orden < count; ++orden) {
        const int index = m_byOrden.at(orden);
        if (index < 0)
            return false;
        const Field& field = m_fields.at(index);
        if (field.desde < 1 || field.longitud < 0)
            return false;
    }
    // The list and its texts are the caller's from the line before: a text no one else holds any more is
    // written over where it lies, so a record costs no allocation.
    fields->resize(count);
    for (int orden = 0; orden < count; ++orden) {
        const Field& field = m_fields.at(m_byOrden.at(orden));
        QString& text = (*fields)[orden];
        const qsizetype from = field.desde - 1;
        if (from >= line.size() || field.longitud == 0) {
            text = field.desde > line.size() ? QString() : line.mid(from, field.longitud);
            continue;
        }
        const qsizetype length = std::min<qsizetype>(field.longitud, line.size() - from);
        text.resize(length);
        std::copy_n(line.constData() + from, length, text.data());
    }
    return true;
}
