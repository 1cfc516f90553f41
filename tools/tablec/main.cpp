// tablec: compiles a CSV table source into the packaged table format.
//   tablec [--seed N] IN.csv OUT.bytes
#include "framework/files/KelEData.h"
#include "tools/tablec/TableCompiler.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

// Exits with 0 on success, 1 when reading, checking or writing fails, and 2 for wrong arguments.
int main(int argc, char** argv) {
    std::string in, out;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--seed" && i + 1 < argc) {
            // Must happen before CompileTable, which draws the masking keys; the same seed and
            // source then give the same bytes.
            KelEData::SeedRandom(static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10)));
        } else if (in.empty()) {
            in = arg;
        } else if (out.empty()) {
            out = arg;
        } else {
            // A third path empties the input name so that the check below prints the usage text.
            in.clear();
            break;
        }
    }
    if (in.empty() || out.empty()) {
        std::cerr << "usage: tablec [--seed N] IN.csv OUT.bytes\n";
        return 2;
    }
    std::error_code ec;
    std::filesystem::remove(out, ec); // a failed run leaves no output behind

    std::ifstream file(in, std::ios::binary);
    if (!file) {
        std::cerr << in << ": error: cannot read the file\n";
        return 1;
    }
    // Read in binary mode, so CRLF line ends reach the parser unchanged.
    std::string text((std::istreambuf_iterator<char>(file)), {});
    tablec::TableSource table;
    tablec::CsvError error;
    if (!tablec::ReadTableSource(text, table, error)) {
        std::cerr << in << ":" << error.line << ":" << error.column << ": error: " << error.message << "\n";
        return 1;
    }
    std::vector<uint8_t> bytes = tablec::CompileTable(table);
    // The bytes go to a neighbouring file first, and the real name is taken only by the rename.
    std::string tmp = out + ".tmp";
    {
        // The enclosing block ends before the rename, so the stream is flushed and closed by then.
        std::ofstream o(tmp, std::ios::binary | std::ios::trunc);
        o.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!o) {
            std::cerr << out << ": error: cannot write the file\n";
            std::filesystem::remove(tmp, ec);
            return 1;
        }
    }
    std::filesystem::rename(tmp, out, ec);
    if (ec) {
        // The message is printed before the cleanup, which reuses ec and would overwrite the
        // reason.
        std::cerr << out << ": error: " << ec.message() << "\n";
        std::filesystem::remove(tmp, ec);
        return 1;
    }
    return 0;
}
