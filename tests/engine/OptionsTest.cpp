#include "engine/platform/Options.h"

#include <gtest/gtest.h>

#include <vector>

using eng::Options;

namespace {

bool Parse(std::vector<const char*> args, Options& o, std::string& error) {
    args.insert(args.begin(), "cookie-stack");
    return Options::Parse(static_cast<int>(args.size()), args.data(), o, error);
}

TEST(OptionsTest, ReadsEveryOption) {
    Options o;
    std::string error;
    ASSERT_TRUE(Parse({"--headless", "--frames", "120", "--seed=7", "--data-dir", "D", "--script", "s.txt",
                       "--autoplay=3", "--report", "r.json", "--screenshot", "s.png", "--no-plugin", "--lang", "ja", "--draw-every-frame"},
                      o, error))
        << error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 120);
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.dataDir, "D");
    EXPECT_EQ(o.script, "s.txt");
    EXPECT_EQ(o.autoplay, 3);
    EXPECT_EQ(o.report, "r.json");
    EXPECT_EQ(o.screenshot, "s.png");
    EXPECT_TRUE(o.noPlugin);
    EXPECT_EQ(o.lang, "ja");
    EXPECT_TRUE(o.drawEveryFrame);
}

TEST(OptionsTest, AutoplayWithoutCountPlaysOneGame) {
    Options o;
    std::string error;
    ASSERT_TRUE(Parse({"--autoplay"}, o, error));
    EXPECT_EQ(o.autoplay, 1);
}

class OptionsRefusalTest : public ::testing::TestWithParam<std::vector<const char*>> {};

TEST_P(OptionsRefusalTest, IsRefusedWithAMessage) {
    Options o;
    std::string error;
    EXPECT_FALSE(Parse(GetParam(), o, error));
    EXPECT_FALSE(error.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, OptionsRefusalTest,
                         ::testing::Values(std::vector<const char*>{"--frames"},
                                           std::vector<const char*>{"--frames", "ten"},
                                           std::vector<const char*>{"--frames", "-1"},
                                           std::vector<const char*>{"--seed", "99999999999"},
                                           std::vector<const char*>{"--autoplay=0"},
                                           std::vector<const char*>{"--lang", "fr"},
                                           std::vector<const char*>{"--report="},
                                           std::vector<const char*>{"--fullscreen"}));

} // namespace
