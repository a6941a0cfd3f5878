/*
 * Reads one sheet of an .xlsx or .ods workbook into a SheetGrid through the orcus import
 * interfaces. read detects the format from the bytes, and the matching orcus filter then drives
 * Factory, which hands out the Collector for the chosen sheet and Ignored for every other.
 * Settings puts the date origin on the grid, Strings gathers shared strings, and References turns
 * cell addresses into positions. Collector records typed cells, pending string indexes and faults
 * while parsing, and finalize fills in the shared strings. After parsing, read refuses the
 * workbook when no sheet was chosen, the sheet went past the row limit, or it holds a merged
 * range.
 */
#include "import/WorkbookReader.h"

#include <orcus/format_detection.hpp>
#include <orcus/orcus_ods.hpp>
#include <orcus/orcus_xlsx.hpp>
#include <orcus/spreadsheet/import_interface.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

namespace ss = orcus::spreadsheet;

// QString::fromUtf8 is given the length, so the view needs no terminating null.
QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Shared strings kept in arrival order. The index returned is the one set_string later receives.
class Strings : public ss::iface::import_shared_strings {
  public:
    // append always adds a new entry, even for a text seen before. add reuses the index of an
    // equal text it stored earlier through m_index, so add("a"), add("b"), add("a") return 0, 1,
    // 0.
    size_t append(std::string_view s) override {
        m_values.push_back(fromUtf8(s));
        return m_values.size() - 1;
    }
    size_t add(std::string_view s) override {
        const auto [at, added] = m_index.try_emplace(std::string(s), m_values.size());
        if (added)
            m_values.push_back(fromUtf8(s));
        return at->second;
    }
    // The formatting of rich-text segments is dropped and only their text is kept.
    void set_segment_font(size_t) override {}
    void set_segment_bold(bool) override {}
    void set_segment_italic(bool) override {}
    void set_segment_font_name(std::string_view) override {}
    void set_segment_font_size(double) override {}
    void set_segment_font_color(ss::color_elem_t, ss::color_elem_t, ss::color_elem_t,
                                ss::color_elem_t) override {}
    // Segments are joined until commit_segments stores the whole text as one new entry and clears
    // the buffer for the next string.
    void append_segment(std::string_view s) override { m_segments += s; }
    size_t commit_segments() override {
        const size_t index = append(m_segments);
        m_segments.clear();
        return index;
    }

    // An index never defined reads as an empty string instead of failing.
    QString at(size_t index) const { return index < m_values.size() ? m_values[index] : QString(); }

  private:
    std::vector<QString> m_values;
    std::unordered_map<std::string, size_t> m_index;
    std::string m_segments;
};

// What the reading found that refuses the workbook.
struct Faults {
    // Set when a cell lands at a row at or past MaxRows; that cell itself is dropped.
    bool tooManyRows = false;
    QString merged;  // the first merged range, as A1:B2
};

// Bijective base 26: 0 gives A, 25 gives Z, 26 gives AA. For column 27, c starts at 28. (28-1)%26
// = 1 gives B, then c = 27/26 = 1 gives A in front, so the result is AB.
QString columnName(ss::col_t column) {
    QString name;
    for (int c = column + 1; c > 0; c = (c - 1) / 26)
        name.prepend(QChar(u'A' + (c - 1) % 26));
    return name;
}

// orcus rows are 0-based, so one is added: row 2 at column 1 names B3.
QString cellName(const ss::address_t& at) {
    return columnName(at.column) + QString::number(at.row + 1);
}

// The cells of the chosen sheet, kept as typed; string cells keep their index until the end of the reading.
class Collector : public ss::iface::import_sheet,
                  ss::iface::import_sheet_properties,
                  ss::iface::import_formula {
  public:
    // Writes into the caller's grid and faults, which must outlive the reading.
    Collector(SheetGrid& grid, Faults& faults) : m_grid(grid), m_faults(faults) {}

    // One object serves as sheet, properties and formula receiver, so formula results land in the
    // same grid as plain cells.
    import_sheet_properties* get_sheet_properties() override { return this; }
    import_formula* get_formula() override { return this; }

    void set_auto(ss::row_t row, ss::col_t col, std::string_view s) override {
        put(row, col, SheetCell::ofText(fromUtf8(s)));
    }
    void set_string(ss::row_t row, ss::col_t col, ss::string_id_t index) override {
        // The shared strings may come after the sheet: the text is filled in at the end.
        put(row, col, SheetCell::ofText({}));
        // The placeholder is of Text kind so resolve knows to fill it. If another kind is written
        // to that cell later, resolve leaves it alone.
        m_strings.push_back({row, col, index});
    }
    void set_value(ss::row_t row, ss::col_t col, double value) override {
        put(row, col, SheetCell::ofNumber(value));
    }
    // Booleans become the numbers 1 and 0.
    void set_bool(ss::row_t row, ss::col_t col, bool value) override {
        put(row, col, SheetCell::ofNumber(value ? 1 : 0));
    }
    // Only the date is kept; the time parts are dropped.
    void set_date_time(ss::row_t row, ss::col_t col, int year, int month, int day, int, int,
                       double) override {
        put(row, col, SheetCell::ofDate(QDate(year, month, day)));
    }
    void set_format(ss::row_t, ss::col_t, size_t) override {}
    void set_format(ss::row_t, ss::col_t, ss::row_t, ss::col_t, size_t) override {}
    // at creates the source cell when it is in bounds, so an unwritten source copies as an empty
    // cell, and only an out-of-bounds source is skipped. Row 4 with size 2 fills rows 5 and 6.
    void fill_down_cells(ss::row_t row, ss::col_t col, ss::row_t size) override {
        const SheetCell* source = at(row, col);
        if (!source)
            return;
        // Copied by value because put may resize the row vectors and invalidate source.
        const SheetCell copy = *source;
        for (ss::row_t r = row + 1; r <= row + size; ++r)
            put(r, col, copy);
    }
    // Reports the grid limits to orcus as the sheet size.
    ss::range_size_t get_sheet_size() const override {
        return {ss::row_t(SheetGrid::MaxRows), ss::col_t(SheetGrid::MaxColumns)};
    }

    void set_column_width(ss::col_t, double, orcus::length_unit_t) override {}
    void set_column_hidden(ss::col_t, bool) override {}
    void set_row_height(ss::row_t, double, orcus::length_unit_t) override {}
    void set_row_hidden(ss::row_t, bool) override {}
    // Only the first range is kept for the message, but any range at all refuses the workbook.
    void set_merge_cell_range(const ss::range_t& range) override {
        if (m_faults.merged.isEmpty())
            m_faults.merged = cellName(range.first) + u':' + cellName(range.last);
    }

    // A formula cell arrives as position, formula and result calls, then commit. The result is
    // reset here, so a formula with no result commits an empty cell.
    void set_position(ss::row_t row, ss::col_t col) override {
        m_formulaRow = row;
        m_formulaColumn = col;
        m_result = SheetCell();
    }
    void set_formula(ss::formula_grammar_t, std::string_view) override {}
    void set_shared_formula_index(size_t) override {}
    void set_result_string(std::string_view value) override { m_result = SheetCell::ofText(fromUtf8(value)); }
    void set_result_value(double value) override { m_result = SheetCell::ofNumber(value); }
    void set_result_bool(bool value) override { m_result = SheetCell::ofNumber(value ? 1 : 0); }
    void set_result_empty() override { m_result = SheetCell(); }
    // Only the last result reaches the grid; the formula text itself is ignored.
    void commit() override { put(m_formulaRow, m_formulaColumn, m_result); }

    // Runs once after the whole reading. Only cells still of Text kind get the shared string.
    void resolve(const Strings& strings) {
        for (const auto& [row, col, index] : m_strings)
            if (SheetCell* cell = at(row, col); cell && cell->kind == SheetCell::Kind::Text)
                cell->text = strings.at(index);
    }

  private:
    // Grows the grid on demand so rows and cells exist up to the one addressed. A negative
    // position or a column past MaxColumns is dropped silently, while a row past MaxRows is
    // dropped and sets the fault. A write at row 9, column 3 on an empty grid makes ten rows, the
    // last with four cells.
    SheetCell* at(ss::row_t row, ss::col_t col) {
        if (row < 0 || col < 0 || col >= SheetGrid::MaxColumns)
            return nullptr;
        if (std::size_t(row) >= SheetGrid::MaxRows) {
            m_faults.tooManyRows = true;
            return nullptr;
        }
        auto& rows = m_grid.rows;
        if (rows.size() <= std::size_t(row))
            rows.resize(std::size_t(row) + 1);
        auto& cells = rows[std::size_t(row)];
        if (cells.size() <= std::size_t(col))
            cells.resize(std::size_t(col) + 1);
        return &cells[std::size_t(col)];
    }
    void put(ss::row_t row, ss::col_t col, const SheetCell& cell) {
        if (SheetCell* target = at(row, col))
            *target = cell;
    }

    SheetGrid& m_grid;
    Faults& m_faults;
    struct StringCell {
        ss::row_t row;
        ss::col_t col;
        ss::string_id_t index;
    };
    // Each shared-string cell in write order, with the index resolve needs at the end.
    std::vector<StringCell> m_strings;
    ss::row_t m_formulaRow = 0;
    ss::col_t m_formulaColumn = 0;
    SheetCell m_result;
};

// The sheets the import does not read.
class Ignored : public ss::iface::import_sheet {
  public:
    // Every call is accepted and nothing is kept.
    void set_auto(ss::row_t, ss::col_t, std::string_view) override {}
    void set_string(ss::row_t, ss::col_t, ss::string_id_t) override {}
    void set_value(ss::row_t, ss::col_t, double) override {}
    void set_bool(ss::row_t, ss::col_t, bool) override {}
    void set_date_time(ss::row_t, ss::col_t, int, int, int, int, int, double) override {}
    void set_format(ss::row_t, ss::col_t, size_t) override {}
    void set_format(ss::row_t, ss::col_t, ss::row_t, ss::col_t, size_t) override {}
    void fill_down_cells(ss::row_t, ss::col_t, ss::row_t) override {}
    ss::range_size_t get_sheet_size() const override {
        return {ss::row_t(SheetGrid::MaxRows), ss::col_t(SheetGrid::MaxColumns)};
    }
};

// Keeps the workbook's date origin on the grid. The formula grammar is stored only to be handed
// back when asked.
class Settings : public ss::iface::import_global_settings {
  public:
    explicit Settings(SheetGrid& grid) : m_grid(grid) {}
    void set_origin_date(int year, int month, int day) override { m_grid.origin = QDate(year, month, day); }
    void set_default_formula_grammar(ss::formula_grammar_t grammar) override { m_grammar = grammar; }
    ss::formula_grammar_t get_default_formula_grammar() const override { return m_grammar; }
    void set_character_set(orcus::character_set_t) override {}

  private:
    SheetGrid& m_grid;
    ss::formula_grammar_t m_grammar = ss::formula_grammar_t::unknown;
};

// Cell addresses as the workbook writes them ("B3", "$B$3", "Hoja1.B3", "B3:C4"): the reading needs them for
// merged ranges and formula positions. The sheet is not told apart: only one is kept.
class References : public ss::iface::import_reference_resolver {
  public:
    // Any sheet prefix up to the last dot is dropped. What remains is an optional $, letters read
    // as a base-26 column, another optional $, and digits read as a 1-based row, so "$C$12" gives
    // column 2, row 11. A missing column or row, or leftover characters, throw invalid_argument.
    ss::src_address_t resolve_address(std::string_view address) override {
        if (const auto dot = address.rfind('.'); dot != std::string_view::npos)
            address.remove_prefix(dot + 1);
        ss::src_address_t at{0, 0, 0};
        std::size_t i = 0;
        auto skipDollar = [&] {
            if (i < address.size() && address[i] == '$')
                ++i;
        };
        skipDollar();
        int column = 0;
        for (; i < address.size() && std::isalpha(static_cast<unsigned char>(address[i])); ++i)
            column = std::min(column * 26 + (std::toupper(static_cast<unsigned char>(address[i])) - 'A' + 1),
                              SheetGrid::MaxColumns * 100);
        skipDollar();
        std::int64_t row = 0;
        for (; i < address.size() && std::isdigit(static_cast<unsigned char>(address[i])); ++i)
            row = std::min<std::int64_t>(row * 10 + (address[i] - '0'), std::int64_t(SheetGrid::MaxRows) * 2);
        if (column == 0 || row == 0 || i != address.size())
            throw std::invalid_argument("not a cell address");
        at.column = column - 1;
        at.row = ss::row_t(row - 1);
        return at;
    }
    // A single address resolves to a one-cell range.
    ss::src_range_t resolve_range(std::string_view range) override {
        const auto colon = range.find(':');
        if (colon == std::string_view::npos) {
            const ss::src_address_t cell = resolve_address(range);
            return {cell, cell};
        }
        return {resolve_address(range.substr(0, colon)), resolve_address(range.substr(colon + 1))};
    }
};

class Factory : public ss::iface::import_factory {
  public:
    Factory(const QString& wanted, SheetGrid& grid, Faults& faults)
        : m_wanted(wanted), m_grid(grid), m_collector(grid, faults), m_settings(grid) {}

    ss::iface::import_global_settings* get_global_settings() override { return &m_settings; }
    ss::iface::import_shared_strings* get_shared_strings() override { return &m_strings; }
    ss::iface::import_reference_resolver* get_reference_resolver(ss::formula_ref_context_t) override {
        return &m_references;
    }
    // With no wanted name, the sheet at index 0 is chosen; otherwise it is the first sheet whose
    // name equals the wanted one exactly. Once m_found is set, any later sheet, even one with the
    // same name, goes to Ignored. Every name is recorded so get_sheet by index can match the
    // chosen one.
    ss::iface::import_sheet* append_sheet(ss::sheet_t index, std::string_view name) override {
        const QString sheet = fromUtf8(name);
        m_names.push_back(sheet);
        const bool chosen = m_wanted.isEmpty() ? index == 0 : sheet == m_wanted;
        if (!chosen || m_found)
            return &m_ignored;
        m_found = true;
        m_grid.sheetName = sheet;
        return &m_collector;
    }
    // Lookups by name or by index reach the collector only for the chosen sheet.
    ss::iface::import_sheet* get_sheet(std::string_view name) override {
        return m_found && fromUtf8(name) == m_grid.sheetName
                   ? static_cast<ss::iface::import_sheet*>(&m_collector)
                   : &m_ignored;
    }
    ss::iface::import_sheet* get_sheet(ss::sheet_t index) override {
        return m_found && std::size_t(index) < m_names.size() &&
                       m_names[std::size_t(index)] == m_grid.sheetName
                   ? static_cast<ss::iface::import_sheet*>(&m_collector)
                   : &m_ignored;
    }
    // The shared strings are filled into the collected cells only here, after all parts have been
    // read.
    void finalize() override { m_collector.resolve(m_strings); }

    bool found() const { return m_found; }

  private:
    QString m_wanted;
    SheetGrid& m_grid;
    Collector m_collector;
    Ignored m_ignored;
    Strings m_strings;
    Settings m_settings;
    References m_references;
    std::vector<QString> m_names;
    bool m_found = false;
};

SheetRead refused(const QString& message) {
    return {std::nullopt, message};
}

}  // namespace

namespace WorkbookReader {

// Anything detected as neither xlsx nor ods, or any std::exception while parsing, gets the same
// damaged message. The checks after parsing run in order: no chosen sheet, too many rows, then
// merged cells. Each refusal returns no grid.
SheetRead read(const QByteArray& content, const QString& sheetName) {
    // orcus::detect takes unsigned bytes.
    const auto* bytes = reinterpret_cast<const unsigned char*>(content.constData());
    const QString damaged =
        QStringLiteral("El libro está dañado o no es un libro .xlsx ni .ods: no se importó nada.");
    SheetGrid grid;
    Faults faults;
    Factory factory(sheetName, grid, faults);
    try {
        std::unique_ptr<orcus::iface::import_filter> filter;
        switch (orcus::detect(bytes, std::size_t(content.size()))) {
            case orcus::format_t::xlsx:
                filter = std::make_unique<orcus::orcus_xlsx>(&factory);
                break;
            case orcus::format_t::ods:
                filter = std::make_unique<orcus::orcus_ods>(&factory);
                break;
            default:
                return refused(damaged);
        }
        filter->read_stream(std::string_view(content.constData(), std::size_t(content.size())));
    } catch (const std::exception&) {
        return refused(damaged);
    }
    if (!factory.found())
        return refused(sheetName.isEmpty()
                           ? QStringLiteral("El libro no tiene hojas: no se importó nada.")
                           : QStringLiteral("El libro no tiene una hoja llamada \"%1\": no se importó nada.")
                                 .arg(sheetName));
    if (faults.tooManyRows)
        return refused(QStringLiteral("La hoja \"%1\" tiene más de %2 filas: no se importó nada.")
                           .arg(grid.sheetName)
                           .arg(SheetGrid::MaxRows));
    if (!faults.merged.isEmpty())
        return refused(
            QStringLiteral("La hoja \"%1\" tiene celdas combinadas (%2): sepárelas y vuelva a importar. "
                           "No se importó nada.")
                .arg(grid.sheetName, faults.merged));
    // The grid carries the chosen sheet's name and the date origin along with its cells.
    return {std::move(grid), {}};
}

}  // namespace WorkbookReader
