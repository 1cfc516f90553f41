/*
 * Runs the built game as a child process and checks what its command line prints and returns. Each
 * test takes its own folder from FreshFolder, has RunGame save the output there and reads it back
 * with ReadWhole. Lines and OptionsListed reduce help text to a set of option spellings, so the
 * README and --help compare whatever their order.
 */
#include "GameRun.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>

namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// "--name", "--name VALUE" or "--name[=VALUE]" at the start of an option line.
std::set<std::string> OptionsListed(const std::vector<std::string>& lines) {
    // Two or more spaces must come before the option, and two or the line's end after it, which
    // parts it from its description: "  --autoplay[=N]  text" gives "--autoplay[=N]". The value's
    // spelling is captured too, so both lists must write it alike.
    static const std::regex option(R"(^ {2,}(--[a-z-]+(\[=[A-Z]+\]| [A-Z]+)?)( {2,}|$))");
    std::set<std::string> found;
    std::smatch m;
    for (const std::string& line : lines)
        if (std::regex_search(line, m, option)) found.insert(m[1]);
    return found;
}

std::string Help(const std::string& dir) {
    const std::string out = dir + "/help.txt";
    // EXPECT, since a fatal ASSERT cannot be used in a function that returns a value.
    EXPECT_EQ(RunGame({"--help"}, dir + "/err.txt", out), 0);
    return ReadWhole(out);
}

TEST(CommandLineTest, HelpFitsEightyColumnsAndTellsKeysFoldersAndStatuses) {
    const std::string help = Help(FreshFolder("help"));
    for (const std::string& line : Lines(help))
        EXPECT_LT(line.size(), 80u) << line;
    for (const char* part : {"--no-ads", "--no-deep-sleep", "--version", "--autoplay[=N]", "\nKeys:\n",
                             "Escape", "$XDG_CONFIG_HOME/cookie-stack", "$XDG_STATE_HOME/cookie-stack",
                             "\nExit status:\n", "  3   the autoplay watchdog", "  4   another running copy"})
        EXPECT_NE(help.find(part), std::string::npos) << part;
}

// The README's command line block is the list a reader trusts; it names what --help names.
TEST(CommandLineTest, ReadmeListsTheOptionsHelpLists) {
    const std::string readme = ReadWhole(COOKIE_SOURCE_DIR "/README.md");
    const size_t section = readme.find("\n## Command line\n");
    ASSERT_NE(section, std::string::npos);
    const size_t open = readme.find("```\n", section);
    // The 4 is the length of the opening fence with its newline; without it the search would find
    // that same fence again.
    const size_t close = readme.find("```\n", open + 4);
    ASSERT_NE(close, std::string::npos);
    const auto fromReadme = OptionsListed(Lines(readme.substr(open, close - open)));
    const auto fromHelp = OptionsListed(Lines(Help(FreshFolder("readme"))));
    // Two empty sets would compare equal, so this catches a pattern that has stopped matching the
    // help's layout.
    EXPECT_GT(fromHelp.size(), 15u);
    EXPECT_EQ(fromReadme, fromHelp);
}

TEST(CommandLineTest, VersionPrintsTheVersion) {
    const std::string dir = FreshFolder("version");
    ASSERT_EQ(RunGame({"--version"}, dir + "/err.txt", dir + "/out.txt"), 0);
    EXPECT_EQ(ReadWhole(dir + "/out.txt"), "cookie-stack " COOKIE_VERSION "\n");
}

// A mistake gets one line that names it and points at --help, not the whole list.
TEST(CommandLineTest, AMistakeIsOneLinePointingAtHelp) {
    const std::string dir = FreshFolder("mistake");
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--bogus"}, {"--frames", "lots"}, {"--version=2"}, {"--lang", "fr"}}) {
        ASSERT_EQ(RunGame(args, dir + "/err.txt", dir + "/out.txt"), 2) << args[0];
        const auto lines = Lines(ReadWhole(dir + "/err.txt"));
        // Stops here on empty output, before lines[0] is read.
        ASSERT_EQ(lines.size(), 1u) << args[0];
        EXPECT_TRUE(lines[0].starts_with("cookie-stack: ")) << lines[0];
        EXPECT_TRUE(lines[0].ends_with("try --help")) << lines[0];
        EXPECT_EQ(ReadWhole(dir + "/out.txt"), "");
    }
}

} // namespace
