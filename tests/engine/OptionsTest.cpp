/*
 * Checks how the command line is read into Options and how the usage text is built. The engine's
 * own options land in named fields, while those a program adds are described by AppOption entries
 * and read back by name through Extra. Parse either fills the options or returns false with a
 * message.
 */
#include "engine/platform/Options.h"

#include <gtest/gtest.h>

#include <vector>

using eng::Options;

namespace {

// The program's own options, as a game would add them: a count with an optional value, and a
// switch.
const std::vector<eng::AppOption>& OwnOptions() {
    // Built once and returned by reference, so every test reads the same table. An empty value
    // name makes a switch, and an empty accepts function lets any value through.
    static const std::vector<eng::AppOption> options{
        {.name = "games",
         .value = "N",
         .valueOptional = true,
         .help = "play N games",
         .accepts = [](std::string_view v) { return v == "1" || v == "3"; },
         .refusal = "--games=N takes 1 or 3"},
        {.name = "quiet",
         .value = "",
         .valueOptional = false,
         .help = "no sound",
         .accepts = {},
         .refusal = ""},
        {.name = "level",
         .value = "L",
         .valueOptional = false,
         .help = "start at level L",
         .accepts = {},
         .refusal = ""},
    };
    return options;
}

// Puts a program name in front, as argv has one, so the tests list only the real arguments. The
// vector is taken by value, so the caller's list stays as it was.
bool Parse(std::vector<const char*> args, Options& o, std::string& error) {
    args.insert(args.begin(), "program");
    return Options::Parse(static_cast<int>(args.size()), args.data(), o, error, OwnOptions());
}

TEST(OptionsTest, ReadsEveryOption) {
    Options o;
    std::string error;
    // Values are given both as "--seed=7" and as "--frames 120", since both forms must work.
    ASSERT_TRUE(Parse({"--headless", "--frames", "120", "--seed=7", "--data-dir", "D", "--script", "s.txt",
                       "--games=3", "--report", "r.json", "--screenshot", "s.png", "--no-plugin", "--lang",
                       "ja", "--draw-every-frame"},
                      o, error))
        << error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 120);
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.dataDir, "D");
    EXPECT_EQ(o.script, "s.txt");
    EXPECT_EQ(o.Extra("games"), "3");
    EXPECT_EQ(o.report, "r.json");
    EXPECT_EQ(o.screenshot, "s.png");
    EXPECT_TRUE(o.noPlugin);
    EXPECT_EQ(o.lang, "ja");
    EXPECT_TRUE(o.drawEveryFrame);
}

TEST(OptionsTest, TheProgramsOwnOptionsKeepTheirValues) {
    Options o;
    std::string error;
    // "--level" needs a value and so takes the next argument, 4; "--games" does not need one and
    // leaves "--quiet" to be read as an option.
    ASSERT_TRUE(Parse({"--games", "--quiet", "--level", "4", "--frames", "2"}, o, error)) << error;
    EXPECT_EQ(o.Extra("games"), ""); // an optional value comes only after "="
    EXPECT_EQ(o.Extra("quiet"), "");
    EXPECT_EQ(o.Extra("level"), "4");
    EXPECT_EQ(o.frames, 2);
    // An option that was not given yields nullopt, which tells it apart from one given without a
    // value, an empty string.
    EXPECT_EQ(o.Extra("missing"), std::nullopt);
    Options again;
    ASSERT_TRUE(Parse({"--level=2", "--level=5"}, again, error));
    EXPECT_EQ(again.Extra("level"), "5"); // the last one given wins
    // A repeated option replaces its entry instead of adding a second.
    EXPECT_EQ(again.extra.size(), 1u);
}

TEST(OptionsTest, UsageNamesTheProgramAndListsItsOwnOptions) {
    eng::AppConfig config;
    config.name = "stacker";
    config.dataFolder = "stacker-saves";
    config.options = OwnOptions();
    const std::string usage = Options::Usage(config);
    EXPECT_TRUE(usage.starts_with("Usage: stacker [options]\n")) << usage;
    // The name and the data folder differ here on purpose of the check: the saves path must come
    // from dataFolder, not from name.
    EXPECT_NE(usage.find("$XDG_DATA_HOME/stacker-saves"), std::string::npos);
    // An optional value is shown in brackets with its "=", a required one after a space; the help
    // texts line up in one column.
    EXPECT_NE(usage.find("  --games[=N]           play N games\n"), std::string::npos) << usage;
    EXPECT_NE(usage.find("  --level L             start at level L\n"), std::string::npos) << usage;
    EXPECT_LT(usage.find("--level L"), usage.find("  --help ")); // before the last options
}

class OptionsRefusalTest : public ::testing::TestWithParam<std::vector<const char*>> {};

// The message only has to be present; its wording is not fixed here.
TEST_P(OptionsRefusalTest, IsRefusedWithAMessage) {
    Options o;
    std::string error;
    EXPECT_FALSE(Parse(GetParam(), o, error));
    EXPECT_FALSE(error.empty());
}

// 99999999999 is above 4294967295, the largest 32-bit value. "--games=0" fails in the option's own
// accepts function, "--quiet=1" because a switch takes no value, and "--level" because its
// required value is absent.
INSTANTIATE_TEST_SUITE_P(
    Cases, OptionsRefusalTest,
    ::testing::Values(std::vector<const char*>{"--frames"}, std::vector<const char*>{"--frames", "ten"},
                      std::vector<const char*>{"--frames", "-1"},
                      std::vector<const char*>{"--seed", "99999999999"},
                      std::vector<const char*>{"--games=0"}, std::vector<const char*>{"--quiet=1"},
                      std::vector<const char*>{"--level"}, std::vector<const char*>{"--autoplay"},
                      std::vector<const char*>{"--lang", "fr"}, std::vector<const char*>{"--report="},
                      std::vector<const char*>{"--fullscreen"}, std::vector<const char*>{"--headless=no"},
                      std::vector<const char*>{"--no-plugin=1"},
                      std::vector<const char*>{"--draw-every-frame=yes"},
                      std::vector<const char*>{"--help=me"}, std::vector<const char*>{"--version=1"},
                      std::vector<const char*>{"--no-ads=0"}));

} // namespace
