/*
 * Encodes typed columns and rows into table bytes and can hand them straight to GameExtTable, so a
 * test gets a real parsed table from plain values. Bytes walks the data column by column, and Tag
 * puts the size, key and sum in front of each encoded item.
 */
#pragma once

#include "framework/files/KelEIData.h"
#include "framework/files/KelESData.h"
#include "game/common/GameExtTable.h"

#include <string>
#include <variant>
#include <vector>

// Builds the bytes of a data table from columns and rows, the way the table compiler writes them.
struct GameTableBytes {
    using Cell = std::variant<int, std::string>;
    // isString decides both the type written and how the cells are read, so each cell must hold
    // the matching kind or std::get throws.
    struct Column {
        std::string name;
        bool isString = false;
    };

    std::vector<Column> columns;
    std::vector<std::vector<Cell>> rows;

    std::vector<uint8_t> Bytes() const {
        std::vector<uint8_t> out(8, 0);
        Int(out, static_cast<int>(columns.size()));
        Int(out, static_cast<int>(rows.size()));
        for (size_t c = 0; c < columns.size(); ++c) {
            Str(out, columns[c].name);
            Int(out, columns[c].isString ? 1 : 0);
            // Each row needs a cell for every column, since row[c] is not range checked.
            for (const auto& row : rows) {
                if (columns[c].isString)
                    Str(out, std::get<std::string>(row[c]));
                else
                    Int(out, std::get<int>(row[c]));
            }
        }
        return out;
    }
    // The table is returned by value and is not registered in GameExtData.
    GM::Common::GameExtTable Table(const std::string& name) const {
        GM::Common::GameExtTable table(name);
        table.MakeTable(Bytes());
        return table;
    }

private:
    static void Tag(std::vector<uint8_t>& out, uint16_t type, size_t size, const KelEData& v) {
        for (uint16_t x : {type, static_cast<uint16_t>(size), static_cast<uint16_t>(v.Key()),
                           static_cast<uint16_t>(v.Sum())}) {
            out.push_back(static_cast<uint8_t>(x));
            out.push_back(static_cast<uint8_t>(x >> 8));
        }
        out.insert(out.end(), v.Bytes().begin(), v.Bytes().end());
    }
    static void Int(std::vector<uint8_t>& out, int value) { Tag(out, 0, 4, KelEIData(value)); }
    static void Str(std::vector<uint8_t>& out, const std::string& value) {
        Tag(out, 1, value.size(), KelESData(value));
    }
};
