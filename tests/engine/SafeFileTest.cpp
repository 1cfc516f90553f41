#include "engine/platform/SafeFile.h"
#include "engine/platform/WindowPlacement.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <sys/stat.h>

namespace safe_file {

namespace fs = std::filesystem;
using eng::SafeFile;

std::string Slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void Put(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// A save folder and, beside it, the files that links planted in it point at.
class SafeFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("cookie-safe-" + std::to_string(std::random_device{}()));
        fs::create_directories(root / "save");
        fs::create_directories(root / "elsewhere");
        save = root / "save";
    }
    void TearDown() override { fs::remove_all(root); }

    // A file outside the save folder, and a link to it planted in the save folder under `name`.
    fs::path Plant(const std::string& name) {
        fs::path target = root / "elsewhere" / (name + ".target");
        Put(target, "not yours");
        fs::create_symlink(target, save / name);
        return target;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(save))
            out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }

    fs::path root, save;
};

TEST_F(SafeFileTest, AWholeWriteReplacesTheFileAndLeavesNothingBeside) {
    const fs::path file = save / "window.json";
    ASSERT_TRUE(SafeFile::WriteWhole(file.string(), "one"));
    ASSERT_TRUE(SafeFile::WriteWhole(file.string(), "two"));
    EXPECT_EQ(Slurp(file), "two");
    // What a crash left beside it goes with the next write; a link of that shape stays untouched.
    Put(save / "window.json.tmp-stale", "half");
    const fs::path target = Plant("window.json.tmp-link");
    ASSERT_TRUE(SafeFile::WriteWhole(file.string(), "three"));
    EXPECT_EQ(Names(), (std::vector<std::string>{"window.json", "window.json.tmp-link"}));
    EXPECT_EQ(Slurp(target), "not yours");

    std::string error;
    EXPECT_FALSE(SafeFile::WriteWhole((save / "missing" / "x.json").string(), "x", &error));
    EXPECT_NE(error.find("missing/x.json"), std::string::npos) << error;
}

// Links planted under the old fixed temporary names, under the file's own name and under the
// probe's and the log's names: none is written through.
TEST_F(SafeFileTest, NoLinkInTheSaveFolderIsWrittenThrough) {
    std::vector<fs::path> targets;
    for (const char* name : {"window.json.tmp", "gameservice.json.tmp", "CK00SDT0.BIN.tmp", ".write-probe"})
        targets.push_back(Plant(name));
    const fs::path own = Plant("gameservice.json");
    const fs::path log = Plant("analytics.log");

    EXPECT_TRUE(SafeFile::WriteWhole((save / "window.json").string(), "{}"));
    EXPECT_TRUE(SafeFile::WriteWhole((save / "gameservice.json").string(), "{}"));
    EXPECT_TRUE(SafeFile::CanCreateIn(save.string()));
    std::string error;
    EXPECT_FALSE(SafeFile::Append((save / "analytics.log").string(), "line\n", &error));
    EXPECT_FALSE(error.empty());

    for (const fs::path& t : targets)
        EXPECT_EQ(Slurp(t), "not yours") << t;
    EXPECT_EQ(Slurp(own), "not yours");
    EXPECT_EQ(Slurp(log), "not yours");
    // The file's own link was replaced by the file itself.
    EXPECT_FALSE(fs::is_symlink(save / "gameservice.json"));
    EXPECT_EQ(Slurp(save / "gameservice.json"), "{}");
    EXPECT_TRUE(fs::is_symlink(save / "analytics.log"));
}

TEST_F(SafeFileTest, AppendAddsToAFileAndRefusesWhatIsNone) {
    const fs::path log = save / "analytics.log";
    EXPECT_TRUE(SafeFile::Append(log.string(), "a\n"));
    EXPECT_TRUE(SafeFile::Append(log.string(), "b\n"));
    EXPECT_EQ(Slurp(log), "a\nb\n");
    // A pipe under the name would block a plain open for ever.
    ASSERT_EQ(::mkfifo((save / "pipe").c_str(), 0644), 0);
    EXPECT_FALSE(SafeFile::Append((save / "pipe").string(), "x"));
    fs::create_directory(save / "folder");
    EXPECT_FALSE(SafeFile::Append((save / "folder").string(), "x"));
}

TEST_F(SafeFileTest, RealFoldersAreNotLinks) {
    fs::create_directory_symlink(root / "elsewhere", save / "replays");
    EXPECT_FALSE(SafeFile::IsRealFolder((save / "replays").string()));
    EXPECT_FALSE(SafeFile::MakeRealFolder((save / "replays").string()));
    EXPECT_TRUE(SafeFile::MakeRealFolder((save / "kept" / "saved").string()));
    EXPECT_TRUE(SafeFile::IsRealFolder((save / "kept").string()));
}

TEST_F(SafeFileTest, TheWindowPlacementIsWrittenLikeTheSaves) {
    const fs::path target = Plant("window.json");
    const fs::path temp = Plant("window.json.tmp");
    eng::WindowPlacement p;
    p.width = 500;
    p.height = 900;
    ASSERT_TRUE(p.Write((save / "window.json").string()));
    EXPECT_EQ(Slurp(target), "not yours");
    EXPECT_EQ(Slurp(temp), "not yours");
    EXPECT_NE(Slurp(save / "window.json").find("900"), std::string::npos);
}

} // namespace safe_file
