#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tablec {

// One cell of a CSV file with where it starts (1-based line and character column).
struct CsvCell {
    std::string text;
    int line = 0;
    int column = 0;
};

struct CsvRow {
    std::vector<CsvCell> cells;
    int line = 0;
};

struct CsvError {
    int line = 0;
    int column = 0;
    std::string message;
};

// Parses RFC 4180 CSV (quoted cells with "" escapes, LF or CRLF line ends) in UTF-8. A leading
// byte-order mark and blank lines are skipped. False with `error` set on malformed input.
bool ParseCsv(std::string_view text, std::vector<CsvRow>& rows, CsvError& error);

} // namespace tablec
