/*
 * Turns CSV text into rows of cells, each stamped with the line and column where it starts. The
 * work is one forward pass: Run loops over rows, ReadRow splits a row into cells, and ReadQuoted
 * and Take move text into the current cell. They share one cursor, so a step that consumes bytes
 * must also advance the line or column, or later error positions drift. The first failure fills
 * the error and its false return unwinds the whole parse.
 */
#include "tools/tablec/Csv.h"

namespace tablec {

namespace {

// Length of the UTF-8 sequence at `p`, or 0 when it is not a valid one.
size_t Utf8Length(std::string_view s, size_t p) {
    unsigned char c = static_cast<unsigned char>(s[p]);
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || p + n > s.size()) return 0;
    uint32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
    for (size_t i = 1; i < n; ++i) {
        unsigned char d = static_cast<unsigned char>(s[p + i]);
        if ((d >> 6) != 0x2) return 0;
        cp = (cp << 6) | (d & 0x3F);
    }
    // Smallest code point allowed for each length, which rejects overlong forms: C0 80 decodes to
    // 0, below the 0x80 needed for two bytes. C3 A9 gives (3 << 6) | 0x29 = 0xE9 and passes.
    static const uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < least[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

class Parser {
public:
    explicit Parser(std::string_view text) : m_text(text) {}

    bool Run(std::vector<CsvRow>& rows, CsvError& error) {
        // The mark moves only the byte position, so the first header cell still starts at column
        // 1.
        if (m_text.substr(0, 3) == "\xEF\xBB\xBF") m_pos = 3;
        while (m_pos < m_text.size()) {
            if (AtLineEnd()) { // a blank line
                SkipLineEnd();
                continue;
            }
            CsvRow row;
            // Taken before reading, because a quoted cell may span lines and move the counter.
            row.line = m_line;
            if (!ReadRow(row, error)) return false;
            rows.push_back(std::move(row));
        }
        return true;
    }

private:
    bool AtLineEnd() const {
        // Needs a position inside the text. A carriage return without a newline after it is
        // ordinary cell text.
        return m_text[m_pos] == '\n' ||
               (m_text[m_pos] == '\r' && m_pos + 1 < m_text.size() && m_text[m_pos + 1] == '\n');
    }
    void SkipLineEnd() {
        // Valid only where AtLineEnd holds, since a carriage return is taken to mean two bytes.
        m_pos += m_text[m_pos] == '\r' ? 2 : 1;
        ++m_line;
        m_column = 1;
    }
    bool Fail(CsvError& error, int line, int column, std::string message) {
        error = {line, column, std::move(message)};
        return false;
    }
    // Takes one character (a whole UTF-8 sequence) into `out`.
    bool Take(std::string& out, CsvError& error) {
        size_t n = Utf8Length(m_text, m_pos);
        if (n == 0) return Fail(error, m_line, m_column, "invalid UTF-8");
        out.append(m_text.substr(m_pos, n));
        m_pos += n;
        ++m_column;
        return true;
    }

    bool ReadRow(CsvRow& row, CsvError& error) {
        for (;;) {
            CsvCell cell{"", m_line, m_column};
            if (m_pos < m_text.size() && m_text[m_pos] == '"') {
                if (!ReadQuoted(cell, error)) return false;
            } else {
                while (m_pos < m_text.size() && m_text[m_pos] != ',' && !AtLineEnd()) {
                    if (m_text[m_pos] == '"')
                        return Fail(error, m_line, m_column, "quote inside an unquoted cell");
                    if (!Take(cell.text, error)) return false;
                }
            }
            row.cells.push_back(std::move(cell));
            if (m_pos >= m_text.size()) return true;
            if (m_text[m_pos] == ',') {
                ++m_pos;
                ++m_column;
                // The loop runs again even at the end of the text, so "a," yields two cells, the
                // second empty.
                continue;
            }
            if (AtLineEnd()) {
                SkipLineEnd();
                return true;
            }
            return Fail(error, m_line, m_column,
                        "expected a comma or the end of the line after a quoted cell");
        }
    }

    bool ReadQuoted(CsvCell& cell, CsvError& error) {
        ++m_pos;
        ++m_column;
        for (;;) {
            if (m_pos >= m_text.size())
                return Fail(error, cell.line, cell.column, "quoted cell is never closed");
            char c = m_text[m_pos];
            if (c == '"') {
                // A doubled quote must be tested before a closing one: in `"hi"""` the first two
                // of the last three quotes add one quote and the third closes the cell.
                if (m_pos + 1 < m_text.size() && m_text[m_pos + 1] == '"') {
                    cell.text += '"';
                    m_pos += 2;
                    m_column += 2;
                    continue;
                }
                ++m_pos;
                ++m_column;
                return true;
            }
            // Newlines bypass Take to keep the line count right; a preceding carriage return goes
            // through Take and stays in the cell.
            if (c == '\n') {
                cell.text += '\n';
                ++m_pos;
                ++m_line;
                m_column = 1;
                continue;
            }
            if (!Take(cell.text, error)) return false;
        }
    }

    // Not owned: the caller's text must outlive the parser.
    std::string_view m_text;
    size_t m_pos = 0;
    int m_line = 1;
    int m_column = 1;
};

} // namespace

bool ParseCsv(std::string_view text, std::vector<CsvRow>& rows, CsvError& error) {
    rows.clear();
    return Parser(text).Run(rows, error);
}

} // namespace tablec
