/*
 * Checks replay files on disk and the answer shown on a result board's button. The first test
 * plants old replay files, finishes games and compares the folder listing with what should remain,
 * then saves the last game and finishes enough further games to push its original out. The second
 * sends a save request from one of two buttons and lets a keeper handle it at the end of a frame.
 */
#include "game/ui/ReplayKeeper.h"
#include "engine/core/Engine.h"
#include "engine/platform/SystemInfo.h"
#include "engine/render/Text.h"
#include "framework/core/KelMessage.h"
#include "framework/ui/KelUIEventSendMessage.h"
#include "tests/framework/KelTestFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Directory iteration has no set order, so the names are sorted; with a timestamp in the name, the
// front is the oldest game and the back the newest. Subfolders are skipped, which keeps "saved"
// out of the count.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.is_regular_file()) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(ReplayKeeperTest, KeepsTheNewestTwentyAndASavedOneStays) {
    KelTestFolder save;
    const fs::path folder = GM::ReplayKeeper::Folder();
    ASSERT_EQ(folder, fs::path(save.Folder()) / "replays");
    // Creates the replay folder along with its subfolder; the streams below cannot create missing
    // folders.
    fs::create_directories(folder / "saved");
    // Games of an earlier day, one of them kept by "Save replay".
    for (int i = 0; i < 25; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "game-20200101-120000-%03d.txt", i);
        std::ofstream(folder / name) << "old";
    }
    // Shares its name with the oldest planted game, which is rotated out of the main folder while
    // this one must stay.
    std::ofstream(folder / "saved" / "game-20200101-120000-000.txt") << "old";

    GM::ReplayKeeper::GameFinished();
    const std::string kept = GM::ReplayKeeper::LastFile();
    ASSERT_FALSE(kept.empty());
    std::vector<std::string> names = Names(folder);
    // 25 planted files and the new one make 26; keeping 20 removes 000 to 005, so 006 becomes the
    // first.
    ASSERT_EQ(names.size(), size_t(GM::ReplayKeeper::kKept));
    EXPECT_EQ(names.front(), "game-20200101-120000-006.txt"); // the six oldest went
    EXPECT_EQ(names.back(), fs::path(kept).filename().string());
    EXPECT_EQ(Names(folder / "saved").size(), 1u) << "saved replays are never rotated";

    // The kept file names the game it was kept for.
    std::ifstream in(kept);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("\nabout mode endless\n"), std::string::npos) << text.str();

    const std::string copy = GM::ReplayKeeper::SaveLast();
    ASSERT_EQ(fs::path(copy), folder / "saved" / fs::path(kept).filename());
    EXPECT_EQ(Names(folder / "saved").size(), 2u);
    EXPECT_EQ(GM::ReplayKeeper::SaveLast(), copy) << "saving twice keeps one copy";
    EXPECT_EQ(Names(folder / "saved").size(), 2u);

    // Twenty more games: the one saved still stands in its own folder.
    for (int i = 0; i < GM::ReplayKeeper::kKept; ++i)
        GM::ReplayKeeper::GameFinished();
    // The kept game was the newest, so it takes a full kKept newer ones to push it out.
    EXPECT_FALSE(fs::exists(kept));
    EXPECT_TRUE(fs::exists(copy));
    EXPECT_EQ(Names(folder).size(), size_t(GM::ReplayKeeper::kKept));
}

// Two result boards with a "Save replay" button each: the answer goes on the one pressed.
TEST(ReplayKeeperTest, SaveReplayAnswersOnTheButtonThatAsked) {
    KelMessage::Initialize();
    eng::SystemInfo::SetLanguageOverride("en");
    eng::Text* labels[2] = {};
    KelUIEventSendMessage* senders[2] = {};
    for (int i = 0; i < 2; ++i) {
        eng::SceneObject* button = eng::Engine::Get().CreateObject("ButtonSaveReplay");
        eng::SceneObject* label = eng::Engine::Get().CreateObject("Label", button);
        labels[i] = label->AddComponent<eng::Text>();
        labels[i]->SetText("SAVE REPLAY");
        senders[i] = button->AddComponent<KelUIEventSendMessage>();
        senders[i]->m_Key = "SaveReplay";
        senders[i]->m_Message = "1";
    }
    // Both senders carry the same key and message, so only the sending button can tell the keeper
    // which label to change.
    senders[1]->SendMessage();
    GM::ReplayKeeper keeper;
    keeper.OnFrameEnd();
    EXPECT_EQ(labels[0]->text, "SAVE REPLAY");
    EXPECT_EQ(labels[1]->text, "CANNOT SAVE") << "no game was kept in this run";
    EXPECT_FALSE(KelMessage::ExistMessage("SaveReplay"));
    eng::Engine::Get().Reset();
    eng::SystemInfo::SetLanguageOverride("");
}

} // namespace
