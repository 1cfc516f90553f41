#pragma once

#include "tools/tablec/Csv.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tablec {

// A table as the CSV gives it: header cells "name:int" or "name:str", then rows of cells.
struct TableSource {
    struct Column {
        std::string name;
        bool isInt = false;
        std::vector<int32_t> ints;
        std::vector<std::string> strs;
    };
    std::vector<Column> columns;
    size_t rows = 0;
};

// Checks the CSV text and turns it into columns; false with `error` on the first fault.
bool ReadTableSource(std::string_view csv, TableSource& table, CsvError& error);
// The table's bytes: two zero header integers, the counts, then the columns one after another,
// every item masked with a fresh key (KelEData's random source).
std::vector<uint8_t> CompileTable(const TableSource& table);

} // namespace tablec
