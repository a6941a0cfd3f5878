/*
 * Prints the import design of one kind from the DisenioImportacion table. It first opens the
 * application database, then prints one row per line, in Orden order, with the seven selected
 * columns as tab-separated fields.
 */
#include "cli/DesignCommand.h"

#include "cli/CliOutput.h"
#include "cli/CliSession.h"
#include "cli/ExitStatus.h"
#include "storage/Database.h"
#include "storage/Statement.h"

#include <QCommandLineParser>

int DesignCommand::run(CliSession& session, const QCommandLineParser& arguments) {
    const QStringList kinds = {QStringLiteral("7"), QStringLiteral("71"), QStringLiteral("72")};
    const QStringList positional = arguments.positionalArguments();
    // The kind must match one of these texts exactly: 71 passes, but 071 or 7.0 do not.
    if (positional.size() != 1 || !kinds.contains(positional.first()))
        return session.usageError(QStringLiteral("uso: design KIND (KIND es 7, 71 o 72)"));

    Database* db = session.applicationDatabase();
    if (!db)
        return ExitStatus::Failure;
    Statement design =
        db->prepare(QStringLiteral("SELECT Orden, Descripcion, Desde, Hasta, TipoDatos, Longitud, Formato "
                                   "FROM DisenioImportacion WHERE Tipo = ?1 ORDER BY Orden"));
    const QString unreadable = QStringLiteral("No se puede leer el diseño de importación: %1");
    // The kind is bound as an integer; since the text is one of the listed digit strings, toInt
    // always succeeds here.
    if (!design.isValid() || !design.bind(1, positional.first().toInt()))
        return session.failure(unreadable.arg(db->lastError()));
    QList<QStringList> lines;  // printed only when the whole design was read
    // next() turns false both after the last row and on an error, so hasFailed after the loop
    // tells the two apart.
    while (design.next()) {
        QStringList fields;
        for (int column = 0; column < design.columnCount(); ++column)
            fields << CliOutput::field(design.value(column));
        lines << fields;
    }
    if (design.hasFailed())
        return session.failure(unreadable.arg(db->lastError()));
    for (const QStringList& fields : lines)
        session.printLine(fields);
    return ExitStatus::Done;
}
