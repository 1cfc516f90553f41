#pragma once

#include <functional>
#include <string>
#include <vector>

namespace eng {

// Where a paragraph's lines may break. Latin text breaks at spaces. Japanese breaks between
// characters, but never inside a katakana word or next to a number or a Latin word, never before
// a closing mark, a small kana or the long-vowel mark, never after an opening mark; and a
// paragraph whose phrases are marked with kPhraseMark breaks only at its marks and spaces, so its
// words stay whole. The marks are never drawn.
class LineBreaks {
public:
    static constexpr const char* kPhraseMark = "\xE2\x80\x8B"; // U+200B, zero width space

    // The paragraph in lines no wider than `width` as `measure` tells (a word wider than the
    // line on its own is cut between characters), marks and the spaces lines broke at removed.
    static std::vector<std::string> Wrap(const std::string& paragraph, int width,
                                         const std::function<int(const std::string&)>& measure);
    // The text as drawn: without its phrase marks.
    static std::string WithoutMarks(const std::string& text);
    // Whether a line may break between these two characters of an unmarked paragraph.
    static bool MayBreakBetween(char32_t before, char32_t after);
};

} // namespace eng
