/*
 * Generates one application's filing file. First it checks the item limits, reads the source,
 * checks that the program file exists, and asks the verification component for a number. It then
 * lays out every record in memory and refuses if any record has the wrong length. Up to that point
 * nothing is written. After that, inside one transaction, it stores the item numbers and the
 * verification number, and writes each record encoded, scrambled and ended with CR LF through a
 * QSaveFile. It commits the file first and then the transaction, removing the file if the database
 * commit fails. The context takes the new verification number only when both commits succeed.
 */
#include "filing/FilingWriter.h"

#include "filing/FileErrors.h"
#include "filing/FilingCodec.h"
#include "filing/FilingFields.h"
#include "filing/FilingRecords.h"
#include "filing/FilingSource.h"
#include "mainwindow/MainWindowTexts.h"
#include "platform/Clock.h"
#include "platform/VerificationNumber.h"
#include "platform/Windows1252.h"
#include "startup/ContextoTrabajo.h"
#include "startup/ProgramVersion.h"
#include "startup/StartupRules.h"
#include "storage/Database.h"
#include "storage/ScopedPragmas.h"
#include "storage/Statement.h"
#include "storage/Transaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>

#include <algorithm>

namespace {

// The stored verification number that, like an empty one, marks an application whose items still
// need numbering.
const QString kNotGenerated = QStringLiteral("000000");
// Added after scrambling, so the line ends themselves are written unmasked.
const QByteArray kLineEnd = QByteArrayLiteral("\r\n");

// The records of the file in writing order, and the item numbers to store on a first generation.
struct FileLayout {
    // One record, with the length its kind must have and the words that name it in a refusal.
    struct Record {
        QString text;
        int length;        // the length its type must have
        const char* kind;  // for a refusal: "de cabecera", "de localización", "del ítem", "de cierre"
        int ordinal = 0;   // of an item
    };
    QList<Record> records;
    // Filled only when items are numbered anew. Each pair is stored to Rubro7Det by rowid inside
    // the transaction.
    QList<QPair<qint64, QString>> newNumbers;  // Rubro7Det rowid, item number
};

QString unchanged(const QString& reason) {
    return QStringLiteral(
               "No se pudo generar el archivo de la presentación: %1. La solicitud quedó como estaba.")
        .arg(reason);
}

QString tooManyItems(double count) {
    // The count is written with Argentine Spanish grouping (12345 → "12.345"); any fraction is
    // dropped by the qint64 conversion.
    return QStringLiteral(
               "No se puede generar la solicitud porque tiene %1 ítems: el archivo de la presentación admite "
               "como "
               "máximo %2 ítems.")
        .arg(QLocale(QLocale::Spanish, QLocale::Argentina).toString(qint64(count)),
             QLocale(QLocale::Spanish, QLocale::Argentina).toString(FilingWriter::MaxItems));
}

// The default number-to-text conversion: no thousands separator, the user's decimal separator, no trailing
// zeros.
QString numberText(double value, QChar decimalSeparator) {
    // Fifteen significant digits in 'g' form drop trailing zeros, so with ',' as separator 1500.5
    // gives "1500,5" and 2000 gives "2000".
    QString text = QString::number(value, 'g', 15);
    text.replace(QLatin1Char('.'), decimalSeparator);
    return text;
}

// A number of one to six digits other than zero (zero is the register's "not generated").
bool isValidVerificationNumber(const QString& number) {
    // "000042" passes (42 > 0), while "000000", "1234567" and "-5" fail.
    if (number.isEmpty() || number.size() > 6)
        return false;
    for (const QChar c : number) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return number.toInt() > 0;
}

bool numbersAnew(const ApplicationRow& header) {
    // Blanks are trimmed first, so " 000000 " also counts as not generated.
    const QString stored = FilingFields::textOf(header.NroVerificador).trimmed();
    return stored.isEmpty() || stored == kNotGenerated;
}

// The trailer arrives by value, so the quota sums build up on this copy and the caller's figures
// stay as they were.
FileLayout layOut(const FilingSource& source, const Informant& informant, TrailerFigures trailer,
                  const QString& verificationNumber) {
    FileLayout d;
    d.records << FileLayout::Record{
        FilingRecords::header(source.header, informant, verificationNumber,
                              FilingRecords::versionMarkOf(ProgramVersion::text())),
        FilingRecords::HeaderLength, "de cabecera"};
    for (const LocationRow& row : source.locations)
        d.records << FileLayout::Record{FilingRecords::location(row), FilingRecords::LocationLength,
                                        "de localización"};
    // When numbering anew, items are numbered 1, 2, … in writing order across all operations, so
    // the third item overall is "0003". Otherwise the stored Item is written, and a value that is
    // not numeric gives "0000".
    const bool anew = numbersAnew(source.header);
    int counter = 0;
    for (const FilingOperation& operation : source.operations) {
        const OperationFields fields = FilingRecords::operation(operation.header);
        for (const ItemRow& item : operation.items) {
            ++counter;
            const QString number = anew ? FilingFields::Z(double(counter), 4) : FilingFields::Z(item.Item, 4);
            if (anew)
                d.newNumbers << qMakePair(item.rowid, number);
            d.records << FileLayout::Record{FilingRecords::item(fields, item, number),
                                            FilingRecords::ItemLength, "del ítem", counter};
            // Quotas that are not numeric are skipped; the others are added with their signs as
            // stored.
            if (const auto quota = FilingFields::numberOf(item.CuotaSinBene))
                trailer.quotaWithoutBenefitSum += *quota;
            if (const auto quota = FilingFields::numberOf(item.CuotaConBene))
                trailer.quotaWithBenefitSum += *quota;
        }
    }
    d.records << FileLayout::Record{FilingRecords::trailer(informant, trailer), FilingRecords::TrailerLength,
                                    "de cierre"};
    return d;
}

// The first record whose text does not have its type's length, or nullptr.
const FileLayout::Record* oversized(const FileLayout& d) {
    for (const FileLayout::Record& record : d.records) {
        // A text that is shorter or longer both count. A Z field wider than its width gives a
        // longer text; T cuts to fit.
        if (record.text.size() != record.length)
            return &record;
    }
    return nullptr;
}

// Enough for the rows of the largest application the file can hold: the item pages are read, changed and
// written back, and the sorting of the rows stays in memory too.
constexpr int kGenerationCache = 16 * 1024;  // KiB

// The new item numbers and the verification number, inside the caller's transaction.
QString storeNumbers(Database& db, const ApplicationKey& key, const FileLayout& d,
                     const QString& verificationNumber) {
    // One row a statement, so a refused row leaves nothing of its statement to undo: OR FAIL spares SQLite
    // the statement journal it would otherwise keep for every row, a copy of the changed page that SQLCipher
    // encrypts each time.
    Statement item = db.prepare(QStringLiteral("UPDATE OR FAIL Rubro7Det SET Item = ?1 WHERE rowid = ?2"));
    if (!item.isValid())
        return storageFailure(db, db.path()).text;
    // In table order, so that each page of the table is visited once.
    QList<QPair<qint64, QString>> numbers = d.newNumbers;
    // Sorting by rowid puts the updates in table order.
    std::sort(numbers.begin(), numbers.end());
    for (const auto& [rowid, number] : numbers) {
        // The one statement is reset and rebound for each row. On the first failure the error text
        // is returned and the caller's transaction is left uncommitted.
        if (!item.reset() || !item.bind(1, number) || !item.bind(2, rowid) || !item.exec())
            return storageFailure(db, db.path()).text;
    }
    // The verification number follows the key's values as the fourth bound value, matching ?4.
    if (!db.run(
            QStringLiteral("UPDATE Cabecera SET NroVerificador = ?4 WHERE ") + ApplicationKey::condition(),
            key.values() + QVariantList{verificationNumber}))
        return storageFailure(db, db.path()).text;
    // Any count other than one changed row is refused; for example, 0 means the application row no
    // longer matches the key.
    if (db.changes() != 1)
        return QStringLiteral("no se encuentra la solicitud activa");
    return {};
}

// Before anything was written.
Refusal refused(const QString& message) {
    // For cases stopped before anything is written.
    return Refusal{message, {}};
}

// On the way, with the number of a failure of the file itself.
Failure failed(const QString& message, int number = 0) {
    // Failures are reported under the name GeneroPresentacion, with the file error number when the
    // file itself failed.
    return Failure{number, QStringLiteral("GeneroPresentacion"), message};
}

}  // namespace

FilingWriter::FilingWriter(Database& db, ContextoTrabajo& context)
    : m_db(db), m_context(context), m_verification(&VerificationNumber::GeneroVerificador) {}

QString FilingWriter::fileName(const QString& verificationNumber) {
    // For example, "42" gives "000042F48217G.TXT".
    return FilingFields::Z(verificationNumber, 6) + QStringLiteral("F48217G.TXT");
}

QString FilingWriter::programFile(const QString& programFolder) {
    return QDir(programFolder).filePath(QString::fromLatin1(MainWindowTexts::ProgramFileName));
}

Outcome<FilingWritten> FilingWriter::GeneroPresentacion(const FilingRequest& request) {
    // The count from the dialog is checked before anything is read.
    if (request.nCantidadR2 > MaxItems)
        return refused(tooManyItems(request.nCantidadR2));
    const ApplicationKey key{m_context.CuitInformante, m_context.NroExpedienteActivo, m_context.RgMEPActivo};
    // Kept alive until the method returns, so the larger cache covers the read, the layout and the
    // update.
    const CacheSize cache(m_db, kGenerationCache);
    const Outcome<FilingSource> read = FilingSource::read(m_db, key);
    if (!read.ok())
        return failed(unchanged(read.message()));
    // The items actually stored are checked too, since they can exceed the dialog's count.
    if (read->itemCount() > MaxItems)
        return refused(tooManyItems(double(read->itemCount())));

    const QFileInfo program(programFile(m_context.CarpetaAplicacion));
    // The program file's modification time goes into the trailer, so a missing file fails here.
    if (!program.exists())
        return failed(
            unchanged(QStringLiteral("no se encuentra el archivo del programa %1").arg(program.filePath())));

    // The verification component.
    const QDateTime start = m_startClock ? m_startClock() : QDateTime::currentDateTime();
    // The component receives the dashed CUIT, the concatenated sequence, file, resolution and
    // filing numbers, the sum of the two dialog figures as text, and the start time as hhmmss.
    const QString verificationNumber =
        m_verification(dashedCuit(m_context.CuitInformante),
                       m_context.SecuenciaActiva + m_context.NroExpedienteActivo + m_context.RgMEPActivo +
                           m_context.NroPresentacion,
                       numberText(request.nCantidadR2 + request.nDestinado, m_context.SeparadorDecimal),
                       start.toString(QStringLiteral("hhmmss")));
    // Anything other than one to six digits, or an all-zero value, stops the generation before any
    // layout or writing.
    if (!isValidVerificationNumber(verificationNumber))
        return failed(unchanged(
            QStringLiteral("el componente verificador devolvió \"%1\", que no es un número de hasta seis "
                           "dígitos")
                .arg(verificationNumber)));

    const Informant informant{m_context.CuitInformante,  m_context.ApynInformante, m_context.MesCierre,
                              m_context.DomicilioFiscal, m_context.RgMEPActivo,    m_context.SecuenciaActiva};
    TrailerFigures trailer;
    trailer.nCantidadR2 = request.nCantidadR2;
    trailer.nDestinado = request.nDestinado;
    trailer.programDate = program.lastModified();
    trailer.today = Clock::today();
    // Every record is built before anything is written, so an oversized field is refused with the
    // file and database untouched.
    const FileLayout layout = layOut(read.value(), informant, trailer, verificationNumber);
    if (const FileLayout::Record* record = oversized(layout))
        return refused(
            QStringLiteral(
                "No se puede generar la solicitud porque un dato del registro %1 no cabe en su campo del "
                "archivo de la presentación.")
                .arg(
                    QString::fromUtf8(record->kind) +
                    (record->ordinal > 0 ? QLatin1Char(' ') + QString::number(record->ordinal) : QString())));

    // From here on something is written.
    const QString name = fileName(verificationNumber);
    const QString path = QDir(m_context.CarpetaTemporal).filePath(name);
    // Removing an old file of the same name first means that a failure later on leaves no file
    // with the final name behind.
    if (QFileInfo::exists(path) && !QFile::remove(path))
        return failed(unchanged(
            QStringLiteral("no se puede reemplazar el archivo %1 que quedó de una generación anterior")
                .arg(path)));

    // The numbers are stored before the file is written. Every return up to the commit below
    // leaves this transaction uncommitted.
    Transaction transaction(m_db);
    if (!transaction.isActive())
        return failed(unchanged(storageFailure(m_db, m_db.path()).text));
    if (const QString error = storeNumbers(m_db, key, layout, verificationNumber); !error.isEmpty())
        return failed(unchanged(error));

    QSaveFile file(path);
    // With the fallback off, QSaveFile never writes straight into the target, so the final name
    // appears only when commit succeeds.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        return failed(
            unchanged(QStringLiteral("no se puede crear el archivo %1: %2").arg(path, file.errorString())),
            FileErrors::number(file));
    const int total = int(layout.records.size());
    int ordinal = 0;
    for (const FileLayout::Record& record : layout.records) {
        // Windows-1252 encoding comes first, then scrambling, then the CR LF line end.
        const QByteArray line = FilingCodec::EnmascaroRegistro(Windows1252::encode(record.text)) + kLineEnd;
        if (file.write(line) != line.size())
            return failed(
                unchanged(
                    QStringLiteral("no se puede escribir el archivo %1: %2").arg(path, file.errorString())),
                FileErrors::number(file));
        // Progress runs from 1 to total, one step per record written.
        if (m_progress)
            m_progress(++ordinal, total);
    }
    // Commit moves the finished file into place under its final name.
    if (!file.commit())
        return failed(
            unchanged(
                QStringLiteral("no se puede completar el archivo %1: %2").arg(path, file.errorString())),
            FileErrors::number(file));
    // The database commits only after the file is in place. If the database commit fails, the file
    // is removed so that no file exists whose numbers were not stored.
    if (!transaction.commit()) {
        const QString error = storageFailure(m_db, m_db.path()).text;
        QFile::remove(path);
        return failed(unchanged(error));
    }

    // The context takes the new number only once both the file and the database are committed.
    m_context.NroVerificadorActivo = verificationNumber;
    return FilingWritten{name, path, verificationNumber, total};
}
