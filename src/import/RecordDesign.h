#pragma once

#include "platform/Outcome.h"

#include <QList>
#include <QString>
#include <QStringList>

class Database;

// The loaded record design of one kind: for each field, in field-number order, where it starts in a line and
// how wide it is. Lines are cut into fields by it.
class RecordDesign {
  public:
    struct Field {
        qint64 orden = 0;
        qint64 desde = 0;     // first character, from 1
        qint64 longitud = 0;  // width in characters
    };

    // The rows of `table` (DisenioImportacion or the working copy tmpImportacion) of the kind, in the order
    // of their field numbers written with two digits. A blank start or width counts as 0.
    static Outcome<RecordDesign> load(Database& db, const QString& table, const QString& kindCode);
    static RecordDesign fromFields(QList<Field> fields);

    const QList<Field>& fields() const { return m_fields; }
    // The sum of the widths: a shorter line cannot hold a record.
    qint64 recordLength() const { return m_recordLength; }

    // Cuts the fields 1 to `count` of a line: field i is the width(i) characters from start(i), fewer when
    // the line ends sooner, empty when it ends before the start. False (and nothing cut) when one of those
    // fields is missing from the design, starts before the first character or has a negative width.
    bool cut(const QString& line, int count, QStringList* fields) const;

  private:
    QList<Field> m_fields;
    QList<int> m_byOrden;  // index into m_fields of field number i + 1, or -1
    qint64 m_recordLength = 0;
};

// A position or width written as text, read as a whole number: blanks around it ignored, an optional sign,
// the leading digits; 0 when there are none.
qint64 posicionDeTexto(const QString& texto);
