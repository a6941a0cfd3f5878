#pragma once

#include <QDate>
#include <QFile>
#include <QString>
#include <QVariant>

#include <xlsxwriter.h>

// A workbook written cell by cell, as a user or an office suite would leave it: numbers, texts, dates and
// formulas with their cached results, on one or more sheets.
class TestWorkbook {
  public:
    explicit TestWorkbook(const QString& path) : m_book(workbook_new(QFile::encodeName(path).constData())) {}
    ~TestWorkbook() {
        if (m_book)
            workbook_close(m_book);
    }
    TestWorkbook(const TestWorkbook&) = delete;
    TestWorkbook& operator=(const TestWorkbook&) = delete;

    TestWorkbook& sheet(const QString& name) {
        m_sheet = workbook_add_worksheet(m_book, name.toUtf8().constData());
        return *this;
    }
    // A row of cells from the first column: a double is a number cell, a QDate a date cell, a text a text.
    TestWorkbook& row(int row, const QVariantList& cells) {
        for (int column = 0; column < cells.size(); ++column)
            cell(row, column, cells.at(column));
        return *this;
    }
    TestWorkbook& cell(int row, int column, const QVariant& value) {
        const auto r = lxw_row_t(row);
        const auto c = lxw_col_t(column);
        if (value.typeId() == QMetaType::QDate) {
            const QDate date = value.toDate();
            lxw_datetime when{date.year(), date.month(), date.day(), 0, 0, 0};
            worksheet_write_datetime(current(), r, c, &when, dateFormat());
        } else if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Int ||
                   value.typeId() == QMetaType::LongLong) {
            worksheet_write_number(current(), r, c, value.toDouble(), nullptr);
        } else if (!value.isNull()) {
            worksheet_write_string(current(), r, c, value.toString().toUtf8().constData(), nullptr);
        }
        return *this;
    }
    TestWorkbook& formula(int row, int column, const char* formula, double cached) {
        worksheet_write_formula_num(current(), lxw_row_t(row), lxw_col_t(column), formula, nullptr, cached);
        return *this;
    }
    TestWorkbook& merge(int firstRow, int firstColumn, int lastRow, int lastColumn) {
        worksheet_merge_range(current(), lxw_row_t(firstRow), lxw_col_t(firstColumn), lxw_row_t(lastRow),
                              lxw_col_t(lastColumn), "", nullptr);
        return *this;
    }
    bool close() {
        const lxw_error error = workbook_close(m_book);
        m_book = nullptr;
        return error == LXW_NO_ERROR;
    }

  private:
    lxw_worksheet* current() {
        if (!m_sheet)
            sheet(QStringLiteral("Hoja1"));
        return m_sheet;
    }
    lxw_format* dateFormat() {
        if (!m_date) {
            m_date = workbook_add_format(m_book);
            format_set_num_format(m_date, "dd/mm/yyyy");
        }
        return m_date;
    }

    lxw_workbook* m_book;
    lxw_worksheet* m_sheet = nullptr;
    lxw_format* m_date = nullptr;
};
