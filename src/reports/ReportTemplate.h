#pragma once

#include "platform/Outcome.h"
#include "reports/ListingTable.h"

#include <QHash>
#include <QMarginsF>
#include <QPageLayout>
#include <QString>
#include <QStringList>

#include <optional>

// A report template file of the program folder: Mustache over Qt rich text, in three sections (page header,
// body, page footer) preceded by directives. Every directive and section mark is a Mustache comment on a line
// of its own, so each section stays a valid template:
//
//   {{!source ConsultaRubro7}}                 view or table whose rows the body lists as
//   {{#rows}}...{{/rows}}
//   {{!formulas NombreSistema CuitInformante}} names of the formulas the report accepts
//   {{!page landscape}}                        A4 portrait (default) or landscape
//   {{!margins 10}}                            page margins in millimetres (default 10)
//   {{!decimals 2 ImporteNeto TasaSinBene}}     numeric columns written with that many decimals and grouping
//   {{!layout rows}}                            the body is a listing table drawn row by row (see
//                                              ListingTable.h): for listings of many rows
//   {{!wrap Descripcion Denominacion_Emisor}}   with layout rows, the columns whose cells may take more
//                                              than one line; every other cell keeps to one line
//   {{!section header}} / {{!section body}} / {{!section footer}}
//
// Besides the formulas and the rows, every section can use {{page}}, {{pages}}, {{fecha}} (today,
// dd/mm/yyyy),
// {{titulo}} (the report window's title), {{count}} (number of rows) and {{#totals}}{{Column}}{{/totals}}
// (sums of the numeric columns).
class ReportTemplate {
  public:
    // Reads the file `name` in `folder`. A failure's number is the engine's code (20504 missing, 20525
    // unreadable or invalid) and its text names the file and the fault.
    static Outcome<ReportTemplate> load(const QString& folder, const QString& name);
    // Parses the text of a template; a failure (20525) says which directive or section is not valid.
    static Outcome<ReportTemplate> parse(const QString& text);

    QString source() const { return m_source; }
    QStringList formulas() const { return m_formulas; }
    bool acceptsFormula(const QString& name) const;
    QPageLayout::Orientation orientation() const { return m_orientation; }
    QMarginsF marginsMillimetres() const { return m_margins; }
    // Decimals of a numeric column, or -1 when the template gives none.
    int decimalsOf(const QString& column) const { return m_decimals.value(column.toLower(), -1); }

    // The listing table of a template with {{!layout rows}}, and its columns that wrap.
    const std::optional<ListingTable>& listing() const { return m_listing; }
    QStringList wrapColumns() const { return m_wrap; }

    QString header() const { return m_header; }
    QString body() const { return m_body; }
    QString footer() const { return m_footer; }

  private:
    Outcome<> applyDirective(const QString& keyword, const QStringList& words);

    QString m_source;
    QStringList m_formulas;
    QPageLayout::Orientation m_orientation = QPageLayout::Portrait;
    QMarginsF m_margins{10, 10, 10, 10};
    QHash<QString, int> m_decimals;
    bool m_rows = false;
    QStringList m_wrap;
    std::optional<ListingTable> m_listing;
    QString m_header;
    QString m_body;
    QString m_footer;
};
