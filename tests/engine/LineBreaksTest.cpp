/*
 * Checks how text is cut into lines for Latin and Japanese, with and without phrase marks. Wrap
 * measures text through a function it is given; the tests pass one that counts characters, so the
 * results do not depend on a font. MayBreakBetween is also asked directly about single pairs of
 * characters.
 */
#include "engine/render/LineBreaks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using eng::LineBreaks;

namespace {

// Every character one unit wide, so widths are character counts.
int Characters(const std::string& s) {
    // In UTF-8 the bytes after a character's first have the form 10xxxxxx; skipping them counts
    // characters, not bytes.
    int n = 0;
    for (unsigned char c : s)
        n += (c & 0xC0) != 0x80;
    return n;
}

struct BreakCase {
    const char* name;
    std::string text;
    int width;
    std::vector<std::string> lines;
};

// A std::string, so that it can be joined to the literals below with +.
const std::string M = LineBreaks::kPhraseMark;

TEST(LineBreaksTest, LinesBreakWhereTheLanguageLetsThem) {
    // In the closing mark case, nine characters would end the line on よ and leave 。 to start the
    // next. よ therefore moves down with it, and the first line has eight.
    const BreakCase cases[] = {
        {"latin breaks at spaces, which go",
         "Hold it and drag it out to the side.",
         20,
         {"Hold it and drag it", "out to the side."}},
        {"a word longer than the line is cut", "abcdefghij", 4, {"abcd", "efgh", "ij"}},
        {"a katakana word stays whole", "ボタンでチェンジしよう", 4, {"ボタンで", "チェンジ", "しよう"}},
        {"no line starts with a closing mark",
         "山がきれいになるよ。高く",
         9,
         {"山がきれいになる", "よ。高く"}},
        {"a number holds on to its neighbours", "ミッション15をクリア", 8, {"ミッション15を", "クリア"}},
        {"a marked text breaks at its marks only",
         "お皿から" + M + "落ちた" + M + "クッキーは" + M + "なくなるよ。",
         8,
         {"お皿から落ちた", "クッキーは", "なくなるよ。"}},
        {"marks take no room and are not drawn", "高く" + M + "積み上げよう！", 9, {"高く積み上げよう！"}},
        {"a marked phrase wider than the line is cut",
         "チェックポイントを" + M + "こえると",
         5,
         {"チェックポ", "イントを", "こえると"}},
    };
    for (const BreakCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LineBreaks::Wrap(c.text, c.width, Characters), c.lines);
    }
}

TEST(LineBreaksTest, JapaneseBreakRules) {
    EXPECT_TRUE(LineBreaks::MayBreakBetween(U'を', U'ク'));
    EXPECT_TRUE(LineBreaks::MayBreakBetween(U'く', U'積'));
    EXPECT_FALSE(LineBreaks::MayBreakBetween(U'ン', U'ジ')); // inside a katakana word
    EXPECT_FALSE(LineBreaks::MayBreakBetween(U'ッ', U'ー')); // before the long-vowel mark
    EXPECT_FALSE(LineBreaks::MayBreakBetween(U'キ', U'ッ')); // before a small kana
    EXPECT_FALSE(LineBreaks::MayBreakBetween(U'よ', U'！')); // before a closing mark
    EXPECT_FALSE(LineBreaks::MayBreakBetween(U'「', U'お')); // after an opening mark
    EXPECT_FALSE(LineBreaks::MayBreakBetween(U'a', U'b'));   // Latin breaks at spaces only
    // The text comes back whole, with only the marks taken out.
    EXPECT_EQ(LineBreaks::WithoutMarks("高く" + M + "積む"), "高く積む");
}

} // namespace
