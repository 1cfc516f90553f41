/*
 * Checks a CSV source against its typed header and serializes the result column by column.
 * ReadTableSource parses the text, builds the columns from the first row, then sorts the cells of
 * later rows into per-column vectors, stopping at the first fault with the position of the cell
 * concerned. CompileTable relies on those checks: it indexes the vectors by row count without
 * testing their lengths. IntItem and StrItem wrap each value in its masked form, and Item writes
 * it out.
 */
#include "tools/tablec/TableCompiler.h"

#include "framework/files/KelEIData.h"
#include "framework/files/KelESData.h"

#include <charconv>
#include <set>

namespace tablec {

namespace {

bool Fail(CsvError& error, const CsvCell& cell, std::string message) {
    error = {cell.line, cell.column, std::move(message)};
    return false;
}

// Returns true only for a whole integer that fits 32 bits. On failure outOfRange tells the caller
// which message to give; it must start out false, because empty text returns before it is set.
bool ParseInt(std::string_view text, int32_t& out, bool& outOfRange) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    // from_chars accepts neither leading blanks nor a plus sign, so both are stripped first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    // Parsed in 64 bits so that 2147483648 converts and is then caught by the range test; longer
    // numbers are reported by from_chars itself.
    int64_t wide = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), wide);
    outOfRange =
        ec == std::errc::result_out_of_range || (ec == std::errc() && (wide < INT32_MIN || wide > INT32_MAX));
    if (ec != std::errc() && !outOfRange) return false;
    // Text left after the digits, as in "12x", makes the cell not an integer.
    if (ptr != text.data() + text.size() && !outOfRange) return false;
    out = static_cast<int32_t>(wide);
    return !outOfRange;
}

// An item is four 16-bit fields, low byte first regardless of the host, followed by the value's
// bytes. A type of 1 is written as 01 00.
void Item(std::vector<uint8_t>& out, uint16_t type, const KelEData& value) {
    uint16_t fields[] = {type, static_cast<uint16_t>(value.Size()), static_cast<uint16_t>(value.Key()),
                         static_cast<uint16_t>(value.Sum())};
    for (uint16_t f : fields) {
        out.push_back(static_cast<uint8_t>(f));
        out.push_back(static_cast<uint8_t>(f >> 8));
    }
    out.insert(out.end(), value.Bytes().begin(), value.Bytes().end());
}

void IntItem(std::vector<uint8_t>& out, int32_t v) {
    Item(out, 0, KelEIData(v));
}
void StrItem(std::vector<uint8_t>& out, const std::string& s) {
    Item(out, 1, KelESData(s));
}

} // namespace

bool ReadTableSource(std::string_view csv, TableSource& table, CsvError& error) {
    std::vector<CsvRow> rows;
    if (!ParseCsv(csv, rows, error)) return false;
    if (rows.empty()) {
        error = {1, 1, "no header: the first line names the columns as name:int or name:str"};
        return false;
    }
    table = {};
    std::set<std::string> names;
    for (const CsvCell& cell : rows[0].cells) {
        // The last colon splits name from type, so "a:b:int" is an integer column named "a:b".
        size_t colon = cell.text.rfind(':');
        std::string name = colon == std::string::npos ? "" : cell.text.substr(0, colon);
        std::string type = colon == std::string::npos ? "" : cell.text.substr(colon + 1);
        if (name.empty() || (type != "int" && type != "str"))
            return Fail(error, cell, "header cell \"" + cell.text + "\" is not name:int or name:str");
        if (!names.insert(name).second) return Fail(error, cell, "column \"" + name + "\" is named twice");
        table.columns.push_back({name, type == "int", {}, {}});
    }
    for (size_t r = 1; r < rows.size(); ++r) {
        const CsvRow& row = rows[r];
        if (row.cells.size() != table.columns.size()) {
            // A long row is reported at its first extra cell, a short one at its last cell. back()
            // is valid because a parsed row holds at least one cell.
            const CsvCell& at =
                row.cells.size() > table.columns.size() ? row.cells[table.columns.size()] : row.cells.back();
            return Fail(error, at,
                        "row has " + std::to_string(row.cells.size()) + " cells, the header " +
                            std::to_string(table.columns.size()));
        }
        for (size_t c = 0; c < row.cells.size(); ++c) {
            TableSource::Column& column = table.columns[c];
            const CsvCell& cell = row.cells[c];
            if (column.isInt) {
                int32_t v = 0;
                bool outOfRange = false;
                if (!ParseInt(cell.text, v, outOfRange))
                    return Fail(error, cell,
                                "\"" + cell.text + "\" in integer column \"" + column.name + "\" is " +
                                    (outOfRange ? "out of 32-bit range" : "not an integer"));
                column.ints.push_back(v);
            } else {
                // The item's size field has 16 bits, so a longer string could not be described.
                if (cell.text.size() > 0xFFFF) return Fail(error, cell, "string longer than 65535 bytes");
                column.strs.push_back(cell.text);
            }
        }
        // Counted once the whole row is accepted, which keeps the count equal to the length of
        // each column's filled vector.
        ++table.rows;
    }
    return true;
}

std::vector<uint8_t> CompileTable(const TableSource& table) {
    std::vector<uint8_t> out(8, 0); // two header integers, not read by the game
    IntItem(out, static_cast<int32_t>(table.columns.size()));
    IntItem(out, static_cast<int32_t>(table.rows));
    for (const TableSource::Column& column : table.columns) {
        StrItem(out, column.name);
        // The column's type flag uses the same numbers as the item types: 0 for integers, 1 for
        // strings.
        IntItem(out, column.isInt ? 0 : 1);
        // Cells go out column by column. With "a:int,b:str" and the row "7,x", the items after the
        // 8 zero bytes are 2, 1, "a", 0, 7, "b", 1, "x".
        for (size_t r = 0; r < table.rows; ++r) {
            if (column.isInt)
                IntItem(out, column.ints[r]);
            else
                StrItem(out, column.strs[r]);
        }
    }
    return out;
}

} // namespace tablec
