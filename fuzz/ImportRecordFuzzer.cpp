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
#include <optional>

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
    // The tables are made once: building them at every look-up took a tenth of each execution.
    bool pais(const QString& codigo) override {
        static const QStringList paises{"AR", "UY", "BR", "CL", "PY"};
        return paises.contains(codigo);
    }
    bool aduana(const QString& codigo) override {
        static const QStringList aduanas{"001", "003", "073"};
        return aduanas.contains(codigo);
    }
    bool destinacion(const QString& codigo) override {
        static const QStringList destinaciones{"IC01", "IC04", "IC05", "TR  "};
        return destinaciones.contains(codigo);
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

ImportApplication application(const QString& tipoInversion) {
    ImportApplication made;
    made.key = {20123456786.0, QStringLiteral("S0100001232020"), QStringLiteral("00122020")};
    made.fechaPresentacion = QStringLiteral("20200615");
    made.tipoInversion = tipoInversion;
    return made;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    static const ImportKind kinds[] = {ImportKind::Vouchers, ImportKind::Dispatches, ImportKind::Deposits};
    const ImportKindRules& kind = ImportKindRules::of(kinds[data[0] % 3]);
    size_t at = 1;

    // The default designs and the application are made once; a moved design only when the input moves one.
    static const RecordDesign defaults[] = {RecordDesign::fromFields(defaultDesign(ImportKind::Vouchers)),
                                            RecordDesign::fromFields(defaultDesign(ImportKind::Dispatches)),
                                            RecordDesign::fromFields(defaultDesign(ImportKind::Deposits))};
    std::optional<RecordDesign> moved;
    if (at < size && data[at] < 0x20) {
        QList<RecordDesign::Field> fields = defaultDesign(kind.kind);
        for (int i = 0; at < size && data[at] < 0x20 && i < fields.size(); ++at, ++i)
            fields[(i + data[at]) % fields.size()].desde += qint64(data[at]) - 8;
        moved = RecordDesign::fromFields(fields);
    }
    const RecordDesign& design = moved ? *moved : defaults[data[0] % 3];

    static const ImportApplication applications[] = {application(QStringLiteral("A")),
                                                     application(QStringLiteral("B"))};
    const ImportApplication& application = applications[data[0] & 0x80 ? 1 : 0];
    FixedLookups lookups;

    QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data + at), qsizetype(size - at));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    LineReader reader(buffer);
    QStringList cut;
    for (;;) {
        const Outcome<std::optional<QString>> read = reader.next();
        if (!read.ok() || !read.value())
            break;
        const QString& line = *read.value();
        if (line.size() < design.recordLength() || !design.cut(line, kind.fieldCount, &cut))
            continue;
        const RecordOutcome outcome = kind.checks(cut, lookups, application);
        if (outcome.passed())
            (void)outcome.staged.values(application.key);
    }
    return 0;
}
