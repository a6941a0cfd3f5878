#include "reports/ReportEngine.h"

#include "reports/ReportFormula.h"
#include "reports/ReportRows.h"
#include "reports/ReportTemplate.h"
#include "shell/TextRules.h"
#include "storage/Database.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextDocument>

#include <kainjow/mustache.hpp>

#include <cmath>

namespace mustache = kainjow::mustache;

namespace {

std::string utf8(const QString& text) {
    return text.toStdString();
}

// A number as the template asks for it: fixed decimals with grouping, or, without a format, whole numbers
// without decimals and other numbers in their shortest form.
QString numberText(double value, int decimals, const ReportRequest& request) {
    if (decimals < 0) {
        if (std::floor(value) == value && std::fabs(value) < 1e15)
            return QString::number(qint64(value));
        QString text = QString::number(value, 'g', 15);
        text.replace(QLatin1Char('.'), request.decimalSeparator);
        return text;
    }
    const double scale = std::pow(10.0, decimals);
    const double rounded = std::round(std::fabs(value) * scale) / scale;  // halves away from zero
    const QString fixed = QString::number(rounded, 'f', decimals);
    const qsizetype point = fixed.indexOf(QLatin1Char('.'));
    QString text = groupThousands(point < 0 ? fixed : fixed.left(point), request.thousandsSeparator);
    if (point >= 0)
        text += request.decimalSeparator + fixed.mid(point + 1);
    const bool negative = value < 0 && rounded != 0;
    return negative ? QLatin1Char('-') + text : text;
}

QString valueText(const QVariant& value, int decimals, const ReportRequest& request) {
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.typeId()) {
        case QMetaType::Double:
        case QMetaType::LongLong:
        case QMetaType::Int:
            return numberText(value.toDouble(), decimals, request);
        default:
            return value.toString();
    }
}

// A column name that also works as a Mustache name ("Tipo Comprobante" -> "Tipo_Comprobante").
QString plainName(const QString& column) {
    QString name = column;
    static const QRegularExpression other(QStringLiteral("[^A-Za-z0-9_]"));
    name.replace(other, QStringLiteral("_"));
    return name;
}

void setColumn(mustache::data& target, const QString& column, const QString& text) {
    target.set(utf8(column), utf8(text));
    const QString plain = plainName(column);
    if (plain != column)
        target.set(utf8(plain), utf8(text));
}

bool isNumber(const QVariant& value) {
    const int type = value.typeId();
    return type == QMetaType::Double || type == QMetaType::LongLong || type == QMetaType::Int;
}

struct Values {
    mustache::data common{mustache::data::type::object};
    mustache::data rows{mustache::data::type::list};
};

Values buildValues(const ReportTemplate& report, const QHash<QString, QString>& formulas,
                   const ReportRows& data, const ReportRequest& request) {
    Values values;
    for (const QString& name : report.formulas())
        values.common.set(utf8(name), utf8(formulas.value(name.toLower())));
    values.common.set("fecha", utf8(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))));
    values.common.set("titulo", utf8(request.title));
    values.common.set("count", utf8(QString::number(data.rows.size())));

    QList<double> sums(data.columns.size(), 0.0);
    QList<bool> numeric(data.columns.size(), false);
    for (const QVariantList& row : data.rows) {
        mustache::data item{mustache::data::type::object};
        for (int i = 0; i < data.columns.size(); ++i) {
            const QVariant& value = row.at(i);
            setColumn(item, data.columns.at(i),
                      valueText(value, report.decimalsOf(data.columns.at(i)), request));
            if (isNumber(value)) {
                sums[i] += value.toDouble();
                numeric[i] = true;
            }
        }
        values.rows.push_back(item);
    }
    mustache::data totals{mustache::data::type::object};
    for (int i = 0; i < data.columns.size(); ++i)
        if (numeric.at(i))
            setColumn(totals, data.columns.at(i),
                      numberText(sums.at(i), report.decimalsOf(data.columns.at(i)), request));
    // Without rows there are no totals, so that a totals section prints nothing.
    if (!data.rows.isEmpty())
        values.common.set("totals", totals);
    return values;
}

QString render(const QString& section, const mustache::data& values) {
    mustache::mustache compiled{utf8(section)};
    return QString::fromStdString(compiled.render(values));
}

ReportResult templateFailure(ReportTemplate::Failure failure, const QString& detail) {
    return ReportResult::failure(failure == ReportTemplate::Failure::Missing ? ReportCode::MissingTemplate
                                                                             : ReportCode::CannotOpenTemplate,
                                 detail);
}

// Formula values by lower-cased name; fails on a text that is not a formula or a name the template lacks.
ReportResult readFormulas(const ReportTemplate& report, const QStringList& texts,
                          QHash<QString, QString>* formulas) {
    for (const QString& text : texts) {
        if (text.trimmed().isEmpty())
            continue;
        const auto formula = ReportFormula::parse(text);
        if (!formula)
            return ReportResult::failure(
                ReportCode::FormulaText,
                QStringLiteral("La fórmula %1 no tiene la forma nombre='valor'.").arg(text));
        if (!report.acceptsFormula(formula->name))
            return ReportResult::failure(
                ReportCode::UnknownFormula,
                QStringLiteral("El informe no tiene la fórmula %1.").arg(formula->name));
        formulas->insert(formula->name.toLower(), formula->value);
    }
    return {};
}

ReportResult readRows(const ReportTemplate& report, const ReportRequest& request, ReportRows* rows) {
    if (report.source().isEmpty())
        return {};
    if (!QFileInfo(request.dataFile).isFile())
        return ReportResult::failure(
            ReportCode::CannotOpenDatabase,
            QStringLiteral("No se encuentra la base de datos %1.").arg(request.dataFile));
    QString why;
    auto db = Database::open(request.dataFile, request.password, Database::Mode::ReadOnly, &why);
    if (!db)
        return ReportResult::failure(ReportCode::WrongPassword, why);
    return ReportRows::read(*db, report.source(), request.selection, request.sort, rows, request.progress);
}

}  // namespace

ProducedReport ReportEngine::produce(const ReportRequest& request) {
    ReportTemplate::Failure failure = ReportTemplate::Failure::None;
    QString detail;
    const auto report = ReportTemplate::load(request.templateFolder, request.templateName, &failure, &detail);
    if (!report)
        return {templateFailure(failure, detail), nullptr};

    QHash<QString, QString> formulas;
    if (ReportResult result = readFormulas(*report, request.formulas, &formulas); !result.succeeded())
        return {result, nullptr};
    ReportRows rows;
    if (ReportResult result = readRows(*report, request, &rows); !result.succeeded())
        return {result, nullptr};
    if (request.progress)
        request.progress();

    auto values = std::make_shared<Values>(buildValues(*report, formulas, rows, request));
    mustache::data bodyValues = values->common;
    bodyValues.set("rows", values->rows);
    const QString body = render(report->body(), bodyValues);
    if (request.progress)
        request.progress();

    auto section = [values](const QString& text) -> RenderedReport::PageSection {
        if (text.trimmed().isEmpty())
            return {};
        return [values, text](int page, int pages) {
            mustache::data pageValues = values->common;
            pageValues.set("page", utf8(QString::number(page)));
            pageValues.set("pages", utf8(QString::number(pages)));
            return render(text, pageValues);
        };
    };
    auto rendered =
        std::make_shared<RenderedReport>(report->orientation(), report->marginsMillimetres(), body,
                                         section(report->header()), section(report->footer()));
    return {{}, rendered};
}

ReportResult ReportEngine::writePdf(const RenderedReport& report, const QString& path, const QString& title) {
    const QFileInfo info(path);
    if (!info.absoluteDir().exists())
        return ReportResult::failure(ReportCode::PrintToFileFailed,
                                     QStringLiteral("No existe la carpeta %1.").arg(info.absolutePath()));
    QString error;
    {
        QPdfWriter writer(path);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Ley48217G"));
        writer.setResolution(600);
        if (report.print(writer, &error))
            return {};
    }
    return ReportResult::failure(ReportCode::PrintToFileFailed,
                                 QStringLiteral("No se puede escribir el archivo %1. %2").arg(path, error));
}
