/*
 * Checks that Beside joins the folder of a web page's address with the file name of a resource
 * path, and gives an empty string for anything but http and https.
 */
#include "engine/platform/PageAddress.h"

#include <gtest/gtest.h>

using eng::PageAddress;

// In a browser tab a content page is the file of the same name beside the game's page.
TEST(PageAddressTest, BesideTakesTheFolderOfTheGamesPage) {
    struct Case {
        const char* document;
        const char* expected;
    };
    // Slashes after the "?" must not count: "/a/b?next=/c/d" has the folder "/a/". A bare host
    // gets the slash it lacks.
    const Case cases[] = {
        {"http://127.0.0.1:8016/", "http://127.0.0.1:8016/privacy.html"},
        {"https://example.org/games/stack/index.html?lang=ja#top",
         "https://example.org/games/stack/privacy.html"},
        {"https://example.org/a/b?next=/c/d", "https://example.org/a/privacy.html"},
        {"https://example.org", "https://example.org/privacy.html"},
        {"file:///home/player/index.html", ""},
        {"javascript:alert(1)//", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PageAddress::Beside(c.document, "Resources/Docs/privacy.html"), c.expected) << c.document;
    // A path that ends in a slash has no file name to put there.
    EXPECT_EQ(PageAddress::Beside("https://example.org/", "Resources/Docs/"), "");
}
