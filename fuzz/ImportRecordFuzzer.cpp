// Fuzzes what an import does with each line of a file before anything is stored: the line reader splits the
// bytes into lines (carriage return, carriage return and line feed, line feed), each line is cut by a record
// design and checked by one kind's record checks, and an accepted record is converted for staging.
//
// The first byte chooses the kind; the next ones, when they are below 0x20, move the starts of the design's
// fields (also before the first character and past the end of the line); the rest is the file. The
// look-ups are fixed tables, so no database is needed.

#include "import/ImportApplication.h"
#include "import/ImportKind.h"
#include "import/ImportLookups.h"
#include "import/LineReader.h"
#include "import/RecordDesign.h"
#include "import/RecordOutcome.h"
#include "operations/IdentifierChecks.h"

#include <QBuffer>
#include <QByteArray>
#include <QList>
#include <QStringList>

#include <cstddef>
#include <cstdint>

namespace {

class FixedLookups : public ImportLookups {
  public:
    VoucherType BuscoComprobante(const QString& codigo) override {
        bool ok = false;
        const int code = codigo.trimmed().toInt(&ok);
        return {ok && code >= 1 && code <= 99 && code != 42, code != 3 && code != 8};
    }
    bool identificacion(const QString& codigo) override {
        return codigo.size() == 1 && codigo >= QLatin1String("1") && codigo <= QLatin1String("7");
    }
    bool pais(const QString& codigo) override {
        return QStringList{"AR", "UY", "BR", "CL", "PY"}.contains(codigo);
    }
    bool aduana(const QString& codigo) override { return QStringList{"001", "003", "073"}.contains(codigo); }
    bool destinacion(const QString& codigo) override {
        return QStringList{"IC01", "IC04", "IC05", "TR  "}.contains(codigo);
    }
    bool VerificoCuit(const QString& cuit) override { return IdentifierChecks::VerificoCuit(cuit); }
};

// The default designs: the widths of the fields in field-number order, one after the other from 1.
QList<RecordDesign::Field> defaultDesign(ImportKind kind) {
    static const QList<int> voucher = {2, 8, 4, 20, 11, 40, 1, 60, 8, 2, 15, 15, 5, 5, 2, 2};
    static const QList<int> dispatch = {8, 16, 12, 4, 11, 40, 15, 1, 60, 15, 5, 5, 2, 2};
    static const QList<int> deposit = {8, 20, 15, 1, 60, 15, 5, 5, 2, 2};
    const QList<int>& widths = kind == ImportKind::Vouchers     ? voucher
                               : kind == ImportKind::Dispatches ? dispatch
                                                                : deposit;
    QList<RecordDesign::Field> fields;
    qint64 start = 1;
    for (int i = 0; i < widths.size(); ++i) {
        fields << RecordDesign::Field{i + 1, start, widths.at(i)};
        start += widths.at(i);
    }
    return fields;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    static const ImportKind kinds[] = {ImportKind::Vouchers, ImportKind::Dispatches, ImportKind::Deposits};
    const ImportKindRules& kind = ImportKindRules::of(kinds[data[0] % 3]);
    size_t at = 1;

    QList<RecordDesign::Field> fields = defaultDesign(kind.kind);
    for (int i = 0; at < size && data[at] < 0x20 && i < fields.size(); ++at, ++i)
        fields[(i + data[at]) % fields.size()].desde += qint64(data[at]) - 8;
    const RecordDesign design = RecordDesign::fromFields(fields);

    ImportApplication application;
    application.key = {20123456786.0, QStringLiteral("S0100001232020"), QStringLiteral("00122020")};
    application.fechaPresentacion = QStringLiteral("20200615");
    application.tipoInversion = data[0] & 0x80 ? QStringLiteral("B") : QStringLiteral("A");
    FixedLookups lookups;

    QByteArray bytes(reinterpret_cast<const char*>(data + at), qsizetype(size - at));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    LineReader reader(buffer);
    QString line;
    QStringList cut;
    while (reader.next(&line)) {
        if (line.size() < design.recordLength() || !design.cut(line, kind.fieldCount, &cut))
            continue;
        const RecordOutcome outcome = kind.checks(cut, lookups, application);
        if (outcome.passed())
            (void)outcome.staged.values(application.key);
    }
    return 0;
}
