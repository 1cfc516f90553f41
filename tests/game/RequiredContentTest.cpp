/*
 * Runs the required-content check on the packaged assets, on a folder of links to them, and on
 * such folders with one file deleted or damaged, then compares the message it returns; an empty
 * message means the content is complete. The asset root and the resource cache are shared by the
 * whole process, so the fixture points the root at its own folder and sets it back after each
 * test.
 */
#include "game/common/RequiredContent.h"
#include "engine/platform/Resources.h"
#include "tests/framework/KelTestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using GM::Common::RequiredContent;

class RequiredContentTest : public ::testing::Test {
protected:
    void TearDown() override {
        eng::Resources::ClearCache();
        eng::Resources::SetRoot(std::string(COOKIE_ASSET_DIR));
    }
    // A content folder that holds every required file of the packaged content, with links.
    void LinkEverything() {
        namespace fs = std::filesystem;
        std::vector<std::string> files;
        // Templates are listed without their extension, while table paths come complete.
        for (const char* t : RequiredContent::Templates())
            files.push_back(std::string(t) + ".json");
        for (const auto& table : RequiredContent::Tables())
            files.emplace_back(table.path);
        for (const std::string& f : files) {
            // The links need their parent folders first, and making a link throws when the name is
            // already taken, so this expects an empty folder.
            fs::create_directories(fs::path(folder.Path(f)).parent_path());
            fs::create_symlink(fs::path(COOKIE_ASSET_DIR) / f, folder.Path(f));
        }
        eng::Resources::ClearCache();
        eng::Resources::SetRoot(folder.Folder());
    }
    void Replace(const std::string& file, const std::string& text) {
        // The entry is a link to the packaged file: writing through it would overwrite the real
        // asset, so the link goes first.
        std::filesystem::remove(folder.Path(file));
        std::ofstream(folder.Path(file), std::ios::binary) << text;
        eng::Resources::ClearCache();
    }

    KelTestFolder folder;
};

TEST_F(RequiredContentTest, ThePackagedContentIsComplete) {
    eng::Resources::SetRoot(std::string(COOKIE_ASSET_DIR));
    EXPECT_EQ(RequiredContent::Check(), "");
    // The folder now holds only the listed files, so a pass shows that the check needs nothing
    // beyond its own two lists.
    LinkEverything();
    EXPECT_EQ(RequiredContent::Check(), "");
}

// Each kind of damage ends in one message that names the file.
TEST_F(RequiredContentTest, AMissingOrBrokenFileIsNamed) {
    struct Case {
        const char* file;
        const char* text; // null: the file is deleted
        const char* message;
    };
    const Case cases[] = {
        {"Resources/Prefabs/InGame/Finish.json", nullptr,
         "required content Resources/Prefabs/InGame/Finish.json is missing"},
        {"Resources/Prefabs/Ingame/basket2.json", "{\"name\": \"bas",
         "required content Resources/Prefabs/Ingame/basket2.json does not parse"},
        {"Resources/Prefabs/Title/Title_eng.json", "\x01\xff junk",
         "required content Resources/Prefabs/Title/Title_eng.json does not parse"},
        {"Data/cookie_data.bytes", nullptr, "required table Data/cookie_data.bytes is missing"},
        {"Data/mission_data.bytes", nullptr, "required table Data/mission_data.bytes is missing"},
        {"Data/cookie_generator_data.bytes", "12345678",
         "required table Data/cookie_generator_data.bytes is broken: cut short"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(folder.Folder());
        std::filesystem::create_directories(folder.Folder());
        LinkEverything();
        if (c.text)
            Replace(c.file, c.text);
        else
            std::filesystem::remove(folder.Path(c.file));
        std::string message = RequiredContent::Check();
        // Only the start must match, which leaves room for parser details after it.
        EXPECT_EQ(message.rfind(c.message, 0), 0u) << c.file << ": " << message;
        // The junk template holds the bytes 0x01 and 0xFF; neither may reach the message.
        for (char ch : message)
            EXPECT_TRUE(ch >= 0x20 && ch < 0x7F) << message;
    }
}

TEST_F(RequiredContentTest, ATableWithoutACellTheGameReadsIsRefused) {
    std::ifstream in(std::string(COOKIE_ASSET_DIR) + "/Data/cookie_generator_data.bytes", std::ios::binary);
    std::vector<uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
    RequiredContent::Table wants = {"Data/cookie_generator_data.bytes", {"cookie_01:str", "price:int"}};
    EXPECT_EQ(RequiredContent::CheckTable(wants, bytes),
              "required table Data/cookie_generator_data.bytes has no column price:int");
    // The column is there as str, so asking for int must give some message.
    RequiredContent::Table wrongType = {"Data/cookie_generator_data.bytes", {"cookie_01:int"}};
    EXPECT_NE(RequiredContent::CheckTable(wrongType, bytes), "");
}

} // namespace
