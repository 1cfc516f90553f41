/*
 * Checks that the report's text stays the same whatever order its sections register in, and that
 * writing it leaves a neighbouring link alone. The first test compares text built in memory, and
 * the second reads back real files from a temporary folder named after the process id.
 */
#include "engine/platform/Report.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

using eng::Report;
using eng::Value;

// Sections register from static initialisers in link order; the bytes must not depend on it.
TEST(ReportTest, SectionsAreWrittenInTheSameOrderWhateverOrderTheyRegistered) {
    auto dump = [](std::initializer_list<const char*> names) {
        for (const char* n : names)
            Report::AddSection(n, [n] { return Value(std::string(n)); });
        std::string text = Report::Build(7).Dump(2);
        // The sections outlast this lambda, so they are taken out again and the next dump starts
        // from the same set.
        for (const char* n : names)
            Report::RemoveSection(n);
        return text;
    };
    const std::string one = dump({"zeta", "alpha", "mid"});
    EXPECT_EQ(one, dump({"mid", "zeta", "alpha"}));
    // The added sections sit, sorted by name, between the fixed "frames" and "log" entries.
    EXPECT_LT(one.find("\"frames\""), one.find("\"alpha\""));
    EXPECT_LT(one.find("\"zeta\""), one.find("\"log\""));
}

// A link planted where a fixed temporary name would go must not carry the report elsewhere.
TEST(ReportTest, WriteNeverFollowsALinkBesideTheReport) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("report-link-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path victim = dir / "victim.txt";
    std::ofstream(victim) << "keep";
    fs::create_symlink(victim, dir / "r.json.tmp");

    ASSERT_TRUE(Report::Write((dir / "r.json").string(), 3));

    std::ifstream kept(victim);
    std::string text((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "keep");
    std::ifstream written(dir / "r.json");
    std::string report((std::istreambuf_iterator<char>(written)), std::istreambuf_iterator<char>());
    // The 3 passed to Write comes back as the frame count.
    EXPECT_NE(report.find("\"frames\": 3"), std::string::npos);
    fs::remove_all(dir);
}
