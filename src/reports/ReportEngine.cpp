/*
 * Produces a report from a request in fixed steps. It loads the template, parses the formula
 * texts, and gets the rows, either handed in or read from the database file. It lets the caller
 * reshape the rows, then builds the values every section uses. A template with a listing table
 * becomes a ListingReport laid out row by row; any other template is rendered through a Mustache
 * body into a RichTextReport. Header and footer become functions rendered again for each page with
 * its number and the page count. Each step's failure is passed on with the engine's code, and the
 * progress callback can cancel between steps.
 */
#include "reports/ReportEngine.h"

#include "reports/ListingReport.h"
#include "reports/ReportFormula.h"
#include "reports/ReportRows.h"
#include "reports/ReportTemplate.h"
#include "reports/ReportText.h"
#include "storage/Database.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>

#include <kainjow/mustache.hpp>

namespace mustache = kainjow::mustache;

namespace {

// Mustache works on std::string. toStdString gives UTF-8, and render converts back with
// fromStdString.
std::string utf8(const QString& text) {
    return text.toStdString();
}

QString valueText(const QVariant& value, int decimals, const ReportRequest& request) {
    return ReportText::value(value, decimals, request.decimalSeparator, request.thousandsSeparator);
}

QString numberText(double value, int decimals, const ReportRequest& request) {
    return ReportText::number(value, decimals, request.decimalSeparator, request.thousandsSeparator);
}

// The text is set under the column's own name and also under ReportText::plainName of it when that
// differs, so a template can use either name.
void setColumn(mustache::data& target, const QString& column, const QString& text) {
    target.set(utf8(column), utf8(text));
    const QString plain = ReportText::plainName(column);
    if (plain != column)
        target.set(utf8(plain), utf8(text));
}

// Uses the same two names as setColumn, lower-cased for lookup. When the two names are equal, the
// second insert simply rewrites the same entry.
void setName(QHash<QString, QString>& target, const QString& column, const QString& text) {
    target.insert(column.toLower(), text);
    target.insert(ReportText::plainName(column).toLower(), text);
}

struct Values {
    mustache::data common{mustache::data::type::object};
    mustache::data rows{mustache::data::type::list};
    // The same common values and totals by lower-cased name, for the listing drawn row by row.
    QHash<QString, QString> names;
    QHash<QString, QString> totals;
};

// The values every section can use; the rows as Mustache data too unless the body is drawn row by row.
Values buildValues(const ReportTemplate& report, const QHash<QString, QString>& formulas,
                   const ReportRows& data, const ReportRequest& request, bool withRows) {
    Values values;
    // Each common value goes into the Mustache data and, lower-cased, into names, so both kinds of
    // report see the same values.
    auto common = [&values](const QString& name, const QString& text) {
        values.common.set(utf8(name), utf8(text));
        values.names.insert(name.toLower(), text);
    };
    for (const QString& name : report.formulas())
        common(name, formulas.value(name.toLower()));
    common(QStringLiteral("fecha"), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    common(QStringLiteral("titulo"), request.title);
    common(QStringLiteral("count"), QString::number(data.rows.size()));

    // Each column has a running sum and a numeric flag. A column gets a total only if at least one
    // of its cells is a number, so text columns have no total.
    QList<double> sums(data.columns.size(), 0.0);
    QList<bool> numeric(data.columns.size(), false);
    for (const QVariantList& row : data.rows) {
        mustache::data item{mustache::data::type::object};
        for (int i = 0; i < data.columns.size(); ++i) {
            const QVariant& value = row.at(i);
            // Row items are built only for the rich-text body, but sums are kept either way
            // because the listing needs the totals too.
            if (withRows)
                setColumn(item, data.columns.at(i),
                          valueText(value, report.decimalsOf(data.columns.at(i)), request));
            if (ReportText::isNumber(value)) {
                sums[i] += value.toDouble();
                numeric[i] = true;
            }
        }
        if (withRows)
            values.rows.push_back(item);
    }
    mustache::data totals{mustache::data::type::object};
    for (int i = 0; i < data.columns.size(); ++i)
        if (numeric.at(i)) {
            // Each total uses its column's decimals and the request's separators. Example: cells
            // 1.5 and 2.25 in a column with 2 decimals give the formatted text of 3.75.
            const QString text = numberText(sums.at(i), report.decimalsOf(data.columns.at(i)), request);
            setColumn(totals, data.columns.at(i), text);
            setName(values.totals, data.columns.at(i), text);
        }
    // Without rows there are no totals, so that a totals section prints nothing.
    if (!data.rows.isEmpty())
        values.common.set("totals", totals);
    return values;
}

QString render(const QString& section, const mustache::data& values) {
    // The section text is compiled on every call, and page sections call this once per page.
    mustache::mustache compiled{utf8(section)};
    return QString::fromStdString(compiled.render(values));
}

// Formula values by lower-cased name; fails on a text that is not a formula or a name the template lacks.
Outcome<QHash<QString, QString>> readFormulas(const ReportTemplate& report, const QStringList& texts) {
    QHash<QString, QString> formulas;
    for (const QString& text : texts) {
        // Blank texts are skipped instead of failing.
        if (text.trimmed().isEmpty())
            continue;
        const auto formula = ReportFormula::parse(text);
        if (!formula)
            return Failure{ReportCode::FormulaText, text,
                           QStringLiteral("La fórmula %1 no tiene la forma nombre='valor'.").arg(text)};
        if (!report.acceptsFormula(formula->name))
            return Failure{ReportCode::UnknownFormula, formula->name,
                           QStringLiteral("El informe no tiene la fórmula %1.").arg(formula->name)};
        // Names are stored lower-cased, so a formula sets the template's value whatever its case.
        // If a name repeats, the last value wins.
        formulas.insert(formula->name.toLower(), formula->value);
    }
    return formulas;
}

Outcome<ReportRows> readRows(const ReportTemplate& report, const ReportRequest& request) {
    // Rows handed in with the request are used as they are, and no database is opened.
    if (request.rows)
        return *request.rows;
    // A template without a source has no rows and needs no data file.
    if (report.source().isEmpty())
        return ReportRows{};
    if (!QFileInfo(request.dataFile).isFile())
        return Failure{ReportCode::CannotOpenDatabase, request.dataFile,
                       QStringLiteral("No se encuentra la base de datos %1.").arg(request.dataFile)};
    QString why;
    auto db = Database::open(request.dataFile, request.password, Database::Mode::ReadOnly, &why);
    // Every failure to open the database is reported with the WrongPassword code, and the
    // database's own reason goes into the detail.
    if (!db)
        return Failure{ReportCode::WrongPassword, request.dataFile, why};
    return ReportRows::read(*db, report.source(), request.selection, request.sort, request.progress);
}

// A step that did not give its value passes its failure on: its number is the engine's code.
template <typename T>
ProducedReport notProduced(const Outcome<T>& step) {
    return step.template passOn<std::shared_ptr<const RenderedReport>>();
}

// A cancellation is a failure numbered Cancelled and attributed to the template's name.
Failure cancelled(const ReportRequest& request) {
    return {ReportCode::Cancelled, request.templateName, QStringLiteral("El informe fue cancelado.")};
}

// A listing drawn row by row: the texts around its table filled in, its rows measured into pages.
ProducedReport produceListing(const ReportTemplate& report, const ReportRequest& request, ReportRows rows,
                              const Values& values, RenderedReport::PageSection header,
                              RenderedReport::PageSection footer) {
    const ListingTable& table = *report.listing();
    mustache::data around = values.common;
    // Here rows is a boolean, not the list, so the texts before and after the table can test
    // whether there are any rows.
    around.set("rows", rows.rows.isEmpty() ? mustache::data(false) : mustache::data(true));
    ListingReport::Content content;
    content.table = table;
    content.before = render(table.before, around);
    content.after = render(table.after, around);
    // Decimals follow rows.columns in order, so they line up with the columns by position.
    for (const QString& column : rows.columns)
        content.decimals << report.decimalsOf(column);
    content.decimalSeparator = request.decimalSeparator;
    content.thousandsSeparator = request.thousandsSeparator;
    content.wrapColumns = report.wrapColumns();
    content.names = values.names;
    content.totals = values.totals;
    content.rows = std::move(rows);
    auto listing = std::make_shared<ListingReport>(report.orientation(), report.marginsMillimetres(),
                                                   std::move(content), std::move(header), std::move(footer));
    // layOut measures every row into pages before the report is returned. A false from progress
    // during that step cancels the whole run.
    if (!listing->layOut(request.progress))
        return cancelled(request);
    return ProducedReport(std::move(listing));
}

}  // namespace

ProducedReport ReportEngine::produce(const ReportRequest& request) {
    const Outcome<ReportTemplate> loaded = ReportTemplate::load(request.templateFolder, request.templateName);
    if (!loaded.ok())
        return notProduced(loaded);
    const ReportTemplate& report = loaded.value();
    const Outcome<QHash<QString, QString>> formulas = readFormulas(report, request.formulas);
    if (!formulas.ok())
        return notProduced(formulas);
    Outcome<ReportRows> rows = readRows(report, request);
    if (!rows.ok())
        return notProduced(rows);
    // shapeRows can change the rows in place before the values and totals are built from them.
    if (request.shapeRows)
        request.shapeRows(rows.value());
    if (request.progress && !request.progress())
        return cancelled(request);

    const bool listing = report.listing().has_value();
    // The values are shared with the section functions, which live on inside the returned report
    // after this call ends.
    auto values =
        std::make_shared<Values>(buildValues(report, formulas.value(), rows.value(), request, !listing));
    auto section = [values](const QString& text) -> RenderedReport::PageSection {
        // An empty or blank header or footer becomes an empty function. RenderedReport gives an
        // empty section no height and draws nothing for it.
        if (text.trimmed().isEmpty())
            return {};
        return [values, text](int page, int pages) {
            // Each page works on its own copy of the common values, so page and pages never carry
            // over from one page to the next.
            mustache::data pageValues = values->common;
            pageValues.set("page", utf8(QString::number(page)));
            pageValues.set("pages", utf8(QString::number(pages)));
            return render(text, pageValues);
        };
    };
    if (listing)
        return produceListing(report, request, std::move(rows.value()), *values, section(report.header()),
                              section(report.footer()));

    mustache::data bodyValues = values->common;
    // Only the rich-text body sees the list of rows; in a listing, the table draws them itself.
    bodyValues.set("rows", values->rows);
    const QString body = render(report.body(), bodyValues);
    // Progress is asked again after rendering, because rendering a long body takes time.
    if (request.progress && !request.progress())
        return cancelled(request);
    auto rendered = std::make_shared<RichTextReport>(report.orientation(), report.marginsMillimetres(), body,
                                                     section(report.header()), section(report.footer()));
    return ProducedReport(std::move(rendered));
}

Outcome<> ReportEngine::writePdf(const RenderedReport& report, const QString& path, const QString& title,
                                 const RenderedReport::PageProgress& progress) {
    const QFileInfo info(path);
    // The folder is checked first, so a missing folder gets its own message naming the folder.
    if (!info.absoluteDir().exists())
        return Failure{ReportCode::PrintToFileFailed, path,
                       QStringLiteral("No existe la carpeta %1.").arg(info.absolutePath())};
    // Pages go into a temporary file that takes the name only when the last one is written: a failed or
    // cancelled run leaves no partial file, nor spoils an earlier one of that name.
    QSaveFile file(path);
    QString error;
    bool stopped = false;
    if (file.open(QIODevice::WriteOnly)) {
        Outcome<> painted;
        {
            QPdfWriter writer(&file);
            writer.setTitle(title);
            writer.setCreator(QStringLiteral("Ley48217G"));
            // 600 dots per inch: print scales the 96-unit layout by 6.25 to reach it.
            writer.setResolution(600);
            painted = report.print(writer, progress);
        }
        if (painted.ok() && file.commit())
            return {};
        error = painted.message();
        stopped = painted.refused();
        // If print gave no text (it could not finish painting), or painting succeeded but commit
        // failed, the file's error string explains why.
        if (error.isEmpty())
            error = file.errorString();
        // cancelWriting discards the temporary file, so an existing file of that name is left
        // untouched.
        file.cancelWriting();
    } else {
        error = file.errorString();
    }
    // A refusal from progress becomes the Cancelled code and keeps print's message. Every other
    // problem is a print-to-file failure naming the path and the reason.
    if (stopped)
        return Failure{ReportCode::Cancelled, path, error};
    return Failure{ReportCode::PrintToFileFailed, path,
                   QStringLiteral("No se puede escribir el archivo %1. %2").arg(path, error)};
}
