#include "framework/ui/KelUIFocus.h"

#include <gtest/gtest.h>

namespace {

KelUIFocus::Target At(float x, float y) {
    KelUIFocus::Target t;
    t.centre = {x, y};
    t.rect = {x - 40, y - 20, 80, 40};
    return t;
}

// A title-like layout: one wide button, one under it, a row of five small ones, one lone button
// far to the right and a little up.
TEST(KelUIFocusTest, AnArrowLeadsToTheNearestButtonThatWay) {
    const std::vector<KelUIFocus::Target> t = {At(288, 500), At(288, 650), At(60, 780),  At(170, 780),
                                               At(288, 780), At(400, 780), At(510, 780), At(540, 620)};
    struct Case {
        int from, dx, dy, to;
    } cases[] = {
        {0, 0, 1, 1},  // straight down
        {1, 0, 1, 4},  // down onto the row: the one below, not a nearer one off to a side
        {4, 1, 0, 5},  // along the row
        {6, 1, 0, -1}, // nothing further right
        {2, 0, 1, -1}, // nothing below the row
        {4, 0, -1, 1}, // back up
        {6, 0, -1, 7}, // up from the row's end: the lone one above it
        {1, 1, 0, 7},  // right from the middle
        {0, -1, 0, 2}, // left and down a long way: the only button that is to the left at all
        {9, 0, 1, -1}, // no such start
    };
    for (const Case& c : cases)
        EXPECT_EQ(KelUIFocus::Nearest(t, c.from, c.dx, c.dy), c.to) << c.from << " " << c.dx << " " << c.dy;
}

TEST(KelUIFocusTest, MainButtonNamesMatchWithOneWildcard) {
    struct Case {
        const char* pattern;
        const char* name;
        bool matches;
    } cases[] = {
        {"ButtonStart", "ButtonStart", true},
        {"ButtonStart", "ButtonStarted", false},
        {"Button*_on", "Button12_on", true},
        {"Button*_on", "Button_on", true},
        {"Button*_on", "Button3", false},
        {"Button*_on", "Button_o", false},
        {"*", "anything", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KelUIFocus::NameMatches(c.pattern, c.name), c.matches) << c.pattern << " " << c.name;
}

} // namespace
