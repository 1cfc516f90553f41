#include "engine/render/LineBreaks.h"

#include <string_view>

namespace eng {

namespace {

constexpr char32_t kMark = 0x200B;

struct CodePoint {
    char32_t value;
    size_t at;  // first byte
    size_t end; // one past its last byte
};

std::vector<CodePoint> Decode(const std::string& s) {
    std::vector<CodePoint> out;
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        if (i + n > s.size()) n = s.size() - i;
        char32_t v = n == 1 ? c : c & (0xFF >> (n + 1));
        for (size_t k = 1; k < n; ++k)
            v = (v << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back({v, i, i + n});
        i += n;
    }
    return out;
}

bool In(char32_t c, std::u32string_view set) {
    return set.find(c) != std::u32string_view::npos;
}

bool Katakana(char32_t c) {
    return (c >= 0x30A0 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF) || (c >= 0xFF66 && c <= 0xFF9F);
}

// Kana, kanji and the full-width marks: the characters a Japanese line may break between.
bool Japanese(char32_t c) {
    return (c >= 0x3000 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF01 && c <= 0xFFEF);
}

// Characters a line never starts with, or never ends with.
bool NoStart(char32_t c) {
    return In(
        c,
        U"、。，．・：；？！ー…‥）」』】〕〉》｝］ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶ々ゝゞヽヾ"
        U")]}.,!?:;%");
}
bool NoEnd(char32_t c) {
    return In(c, U"（「『【〔〈《｛［([{");
}

} // namespace

bool LineBreaks::MayBreakBetween(char32_t before, char32_t after) {
    if (NoStart(after) || NoEnd(before)) return false;
    if (!Japanese(before) || !Japanese(after)) return false; // numbers and Latin words hold on
    return !(Katakana(before) && Katakana(after));
}

std::string LineBreaks::WithoutMarks(const std::string& text) {
    std::string out = text;
    for (size_t at = out.find(kPhraseMark); at != std::string::npos; at = out.find(kPhraseMark, at))
        out.erase(at, 3);
    return out;
}

std::vector<std::string> LineBreaks::Wrap(const std::string& paragraph, int width,
                                          const std::function<int(const std::string&)>& measure) {
    const std::vector<CodePoint> cps = Decode(paragraph);
    const bool marked = paragraph.find(kPhraseMark) != std::string::npos;
    std::vector<std::string> lines;
    // The line drawn from bytes [from, to), without its marks and the spaces it ends with.
    auto text = [&](size_t from, size_t to) {
        std::string s = WithoutMarks(paragraph.substr(from, to - from));
        while (!s.empty() && s.back() == ' ')
            s.pop_back();
        return s;
    };
    size_t lineStart = 0; // byte
    size_t first = 0;     // the line's first code point
    bool canBreak = false;
    size_t breakEnd = 0, breakNext = 0, breakIndex = 0; // the last place this line may end
    size_t i = 0;
    while (i < cps.size()) {
        if (i > first && measure(text(lineStart, cps[i].end)) > width) {
            if (canBreak) {
                lines.push_back(text(lineStart, breakEnd));
                lineStart = breakNext;
                first = breakIndex;
            } else { // one word wider than the line: cut it here
                lines.push_back(text(lineStart, cps[i].at));
                lineStart = cps[i].at;
                first = i;
            }
            canBreak = false;
            i = first;
            continue;
        }
        const char32_t c = cps[i].value;
        if (c == ' ' || c == kMark) {
            canBreak = i > first;
            breakEnd = cps[i].at;
            breakNext = cps[i].end;
            breakIndex = i + 1;
        } else if (!marked && i + 1 < cps.size() && MayBreakBetween(c, cps[i + 1].value)) {
            canBreak = true;
            breakEnd = breakNext = cps[i].end;
            breakIndex = i + 1;
        }
        ++i;
    }
    lines.push_back(text(lineStart, paragraph.size()));
    return lines;
}

} // namespace eng
