/*
 * Keeps one kind's import record design in the working table tmpImportacion, reads it back as Row
 * values in two orders, applies typed start positions to it, and checks the whole design before
 * copying its positions back into DisenioImportacion. create() must run first, because every read,
 * edit and check queries the copy; drop() removes it. startRule and designRefusal hold the rules
 * without touching the database, and editStart and VerificoDisenio wrap them with a read before
 * and a write after.
 */
#include "import/WorkingDesign.h"

#include "storage/Database.h"
#include "storage/Statement.h"

#include <algorithm>

namespace {

// read() takes these by index, 0 Tipo through 7 Formato, so reordering them means changing its
// st.integer and st.text indices too.
const QString kColumns =
    QStringLiteral("Tipo, Orden, Descripcion, Desde, Hasta, TipoDatos, Longitud, Formato");
// Sorts on the field number as two-digit text: 3 becomes "03" and sorts before 10, which plain "3"
// as text would not.
const QString kByFieldNumber = QStringLiteral("printf('%02d', Orden)");

// After trimming, an optional leading minus must be followed by at least one character, and each
// of those must be an ASCII digit. " -12 " passes, while "", "-", "+5" and "1.0" fail.
bool isWholeNumber(const QString& text) {
    const QString trimmed = text.trimmed();
    const qsizetype digits = trimmed.startsWith(QLatin1Char('-')) ? 1 : 0;
    if (trimmed.size() <= digits)
        return false;
    for (qsizetype i = digits; i < trimmed.size(); ++i)
        if (trimmed.at(i) < QLatin1Char('0') || trimmed.at(i) > QLatin1Char('9'))
            return false;
    return true;
}

// A start or end that is missing: empty, or reading as 0.
bool unset(const QString& position) {
    return position.trimmed().isEmpty() || posicionDeTexto(position) == 0;
}

}  // namespace

WorkingDesign::WorkingDesign(Database& db, QString kindCode) : m_db(db), m_kind(std::move(kindCode)) {}

Failure WorkingDesign::failed() const {
    return failureOf(m_db, QStringLiteral("La base de datos no respondió."));
}

Outcome<> WorkingDesign::create() {
    const QString sql = QStringLiteral(
                            "CREATE TABLE tmpImportacion AS SELECT * FROM DisenioImportacion WHERE "
                            "DisenioImportacion.Tipo = ?1 ORDER BY ") +
                        kByFieldNumber;
    // The kind code is bound as an integer, and toLongLong gives 0 for text that is not a number.
    const QVariantList kind = {m_kind.toLongLong()};
    if (m_db.run(sql, kind))
        return {};
    // A failed first attempt is retried only when the table already exists, taken as a copy left
    // from an earlier window; any other failure is passed on.
    if (!m_db.tableExists(QString::fromLatin1(Table)))
        return failed();
    if (!m_db.exec(QStringLiteral("DROP TABLE tmpImportacion")) || !m_db.run(sql, kind))
        return failed();
    return {};
}

Outcome<> WorkingDesign::drop() {
    if (!m_db.exec(QStringLiteral("DROP TABLE tmpImportacion")))
        return failed();
    return {};
}

// The order text goes into the SQL as it stands; rows() and storedOrder() pass fixed expressions.
Outcome<QList<WorkingDesign::Row>> WorkingDesign::read(const QString& order) const {
    Statement st =
        m_db.prepare(QStringLiteral("SELECT %1 FROM tmpImportacion ORDER BY %2").arg(kColumns, order));
    if (!st.isValid())
        return failed();
    QList<Row> rows;
    while (st.next())
        rows << Row{st.integer(0), st.integer(1), st.text(2),    st.text(3),
                    st.text(4),    st.text(5),    st.integer(6), st.text(7)};
    // A step that failed partway through returns the failure, not the rows read so far.
    if (st.hasFailed())
        return failed();
    return rows;
}

Outcome<QList<WorkingDesign::Row>> WorkingDesign::rows() const {
    return read(kByFieldNumber);
}

Outcome<QList<WorkingDesign::Row>> WorkingDesign::storedOrder() const {
    return read(QStringLiteral("rowid"));
}

// Example: a row with longitud 5 and start "3" given "7" passes both checks and comes back with
// start "7" and end 7 + 5 - 1 = 11. Given "3", it comes back unchanged and not marked changed. A
// refusal returns the input row as it was.
WorkingDesign::StartEdit WorkingDesign::startRule(const Row& row, const QString& typed) {
    StartEdit edit;
    edit.row = row;
    if (!isWholeNumber(typed)) {
        edit.verdict = StartEdit::Verdict::NotANumber;
        edit.message = QStringLiteral("Este campo permite únicamente el ingreso de números.");
        return edit;
    }
    const qint64 desde = posicionDeTexto(typed);
    if (desde == 0) {
        edit.verdict = StartEdit::Verdict::Zero;
        edit.message = QStringLiteral("La posición de Inicio del campo no puede ser 0(Cero).");
        return edit;
    }
    // A blank old start always counts as a change, so the first start typed is always stored.
    edit.changed = row.desde.trimmed().isEmpty() || desde != posicionDeTexto(row.desde);
    if (edit.changed) {
        edit.row.desde = QString::number(desde);
        edit.row.hasta = QString::number(desde + row.longitud - 1);
    }
    return edit;
}

// When the copy cannot be read, verdict stays Accepted and only stored carries the failure, so
// callers must check stored as well as verdict.
WorkingDesign::StartEdit WorkingDesign::editStart(qint64 orden, const QString& typed) {
    StartEdit edit;
    const Outcome<QList<Row>> current = rows();
    if (!current.ok()) {
        edit.stored = current.passOn<Done>();
        return edit;
    }
    auto row =
        std::find_if(current->cbegin(), current->cend(), [orden](const Row& r) { return r.orden == orden; });
    if (row == current->cend()) {
        edit.stored = Failure{0, m_db.path(), QStringLiteral("El campo %1 no está en el diseño.").arg(orden)};
        return edit;
    }
    // startRule leaves stored as constructed, so only the UPDATE below can set a failure on an
    // accepted edit.
    edit = startRule(*row, typed);
    // The UPDATE keys on Orden alone because the copy holds a single kind; nothing is written when
    // the start is unchanged.
    if (edit.changed &&
        !m_db.run(QStringLiteral("UPDATE tmpImportacion SET Desde = ?1, Hasta = ?2 WHERE Orden = ?3"),
                  {edit.row.desde, edit.row.hasta, orden}))
        edit.stored = failed();
    return edit;
}

// Checks the first row's start and end, then every pair (r, s) with s after r, testing the later
// row's start and end before comparing ranges. Two inclusive ranges overlap when each starts no
// later than the other ends: 1–5 and 5–8 overlap, 1–5 and 6–8 do not. An empty list passes, and
// the first rule broken in this scan order decides the message.
std::optional<QString> WorkingDesign::designRefusal(const QList<Row>& rows) {
    const QString desde = QStringLiteral("La posición DESDE no puede estar vacía o en 0(Cero).");
    const QString hasta = QStringLiteral("La posición HASTA no puede estar vacía o en 0(Cero).");
    if (!rows.isEmpty()) {
        if (unset(rows.first().desde))
            return desde;
        if (unset(rows.first().hasta))
            return hasta;
    }
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const Row& first = rows.at(r);
        for (qsizetype s = r + 1; s < rows.size(); ++s) {
            const Row& later = rows.at(s);
            if (unset(later.desde))
                return desde;
            if (unset(later.hasta))
                return hasta;
            if (posicionDeTexto(first.desde) <= posicionDeTexto(later.hasta) &&
                posicionDeTexto(later.desde) <= posicionDeTexto(first.hasta))
                return QStringLiteral("Tiene rangos superpuestos en el diseño ingresado.");
        }
    }
    return std::nullopt;
}

Outcome<> WorkingDesign::VerificoDisenio() {
    const Outcome<QList<Row>> current = rows();
    if (!current.ok())
        return current.passOn<Done>();
    if (const std::optional<QString> refusal = designRefusal(current.value()))
        return Refusal{*refusal, QString()};
    const QString same = QStringLiteral(
        "FROM tmpImportacion AS t WHERE t.Tipo = DisenioImportacion.Tipo AND t.Orden = "
        "DisenioImportacion.Orden");
    // EXISTS limits the update to design rows that have a match in the copy; without it, every
    // other row would get NULL start and end from the empty subqueries.
    if (!m_db.exec(
            QStringLiteral("UPDATE DisenioImportacion SET Desde = (SELECT t.Desde %1), Hasta = (SELECT "
                           "t.Hasta %1) WHERE EXISTS (SELECT 1 %1)")
                .arg(same)))
        return failed();
    return {};
}

Outcome<RecordDesign> WorkingDesign::load() const {
    return RecordDesign::load(m_db, QString::fromLatin1(Table), m_kind);
}
