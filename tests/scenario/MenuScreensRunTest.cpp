/*
 * Checks what the menu pages display, object by object and label by label, for an empty save, for
 * a save with three games in it and in Japanese. RunScreens plays a script on the save folder the
 * caller names and returns the report; Screen narrows that to one page, and the ScreenView it
 * gives answers by object path. Since the caller picks the save folder, one run can write records
 * that a later run must show. A view only points into its report, so the report has to outlive it.
 */
#include "GameRun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What the report's screen section shows of one screen: each active object by path, with its label.
struct ScreenView {
    // Borrowed, not owned. Assigning a new run to the same report variable ends the use of views
    // taken from it before, so the tests take a fresh one after each run they inspect this way.
    const eng::Value* objects = nullptr;
    const eng::Value* Find(const std::string& path) const {
        if (objects)
            for (const eng::Value& e : objects->Items())
                if (e["path"].AsString() == path) return &e;
        return nullptr;
    }
    bool Shows(const std::string& path) const { return Find(path) != nullptr; }
    // A missing object gives a text of its own, so a failed comparison tells "not there" from
    // "there but empty".
    std::string Label(const std::string& path) const {
        const eng::Value* e = Find(path);
        return e ? (*e)["text"].AsString() : "(not shown)";
    }
};

// The folder made from the name holds only the script and the report. The save lives in `data`,
// which lets several runs share it.
eng::Value RunScreens(const std::string& name, const std::string& data, const std::string& script,
                      const std::string& lang = "en") {
    const std::string dir = FreshFolder(name);
    EXPECT_TRUE(WriteWhole(dir + "/s.txt", script));
    EXPECT_EQ(RunGame({"--headless", "--seed", "1", "--lang", lang, "--data-dir", data, "--script",
                       dir + "/s.txt", "--report", dir + "/r.json"}),
              0);
    eng::Value r;
    EXPECT_TRUE(ReadReport(dir + "/r.json", r)) << name;
    return r;
}

ScreenView Screen(const eng::Value& report, const std::string& path) {
    return ScreenView{&report["screen"][path]};
}

const std::string kRecord = "Resources/Prefabs/Title/Record_eng";

TEST(MenuScreensRunTest, WithNoSaveEveryRecordIsZeroOnlyTheFirstSkinWorksAndEveryTrophyIsLocked) {
    // One save folder serves every run of this test. The scripts only open pages and play no game,
    // so the records stay empty throughout.
    const std::string data = FreshFolder("screens_fresh") + "/D";
    eng::Value r = RunScreens("screens_record0", data, "40 tap ButtonRecord\n120 quit\n");
    ScreenView record = Screen(r, kRecord);
    for (const char* label :
         {"cookie_hiscore_text", "point_hiscore_text", "cookie_total_text", "trophy_total_text"}) {
        // The parent object is named like its label without the ending: "cookie_hiscore_text" is
        // cut at position 14, giving "Panel/cookie_hiscore/cookie_hiscore_text".
        const std::string path = std::string("Panel/") +
                                 std::string(label).substr(0, std::string(label).rfind("_text")) + "/" +
                                 label;
        EXPECT_EQ(record.Label(path), "0") << label;
    }
    EXPECT_TRUE(record.Shows("Panel/RecordChart/Empty"));
    EXPECT_FALSE(record.Shows("Panel/RecordChart/Entry0"));

    r = RunScreens("screens_setting0", data, "40 tap ButtonSetting\n120 quit\n");
    ScreenView setting = Screen(r, "Resources/Prefabs/Title/Setting_eng");
    EXPECT_TRUE(setting.Shows("Skin/Button1"));
    EXPECT_TRUE(setting.Shows("Skin/Check"));
    for (const char* hidden : {"Skin/Button2", "Skin/Button3", "Skin/Check2", "Skin/Check3"})
        EXPECT_FALSE(setting.Shows(hidden)) << hidden;
    // A locked skin is a separate object shown in place of its button, so both the absence of one
    // and the presence of the other are checked.
    EXPECT_TRUE(setting.Shows("Skin/Button2_lock"));
    EXPECT_TRUE(setting.Shows("Skin/Button3_lock"));

    for (const char* list : {"Challenge", "ChallengeMission"}) {
        // The trophy button lands on the Challenge list, so only ChallengeMission needs the extra
        // tap on its tab.
        r = RunScreens(std::string("screens_") + list, data,
                       std::string("40 tap ButtonTrophy\n") +
                           (std::string(list) == "Challenge" ? "" : "100 tap TabMission\n") + "160 quit\n");
        const eng::Value& objects = r["screen"]["Resources/Prefabs/Title/" + std::string(list) + "_eng"];
        int locked = 0, earned = 0;
        for (const eng::Value& e : objects.Items()) {
            const std::string& p = e["path"].AsString();
            // Adds 1 for each path that ends in "_off". The size test comes first because size()
            // is unsigned and the subtraction would wrap on a shorter path.
            locked += p.size() > 4 && p.compare(p.size() - 4, 4, "_off") == 0;
            earned += p.size() > 3 && p.compare(p.size() - 3, 3, "_on") == 0;
        }
        EXPECT_EQ(earned, 0) << list;
        // These are exact counts, so adding or removing a trophy on either list means changing
        // them here.
        EXPECT_EQ(locked, std::string(list) == "Challenge" ? 24 : 10) << list;
    }
}

TEST(MenuScreensRunTest, AfterThreeAutoplayedGamesTheRecordsPageShowsTheSavedRecordAndAChartOfThree) {
    const std::string dir = FreshFolder("screens_autoplay");
    // ASSERT, because everything below reads the save and the report that this run leaves.
    ASSERT_EQ(RunGame({"--headless", "--autoplay=3", "--autoplay-cookies=12", "--seed", "9", "--data-dir",
                       dir + "/D", "--report", dir + "/a.json"}),
              0);
    eng::Value played;
    ASSERT_TRUE(ReadReport(dir + "/a.json", played));
    const eng::Value& rec = played["record"];
    int trophies = 0;
    // rfind with position 0 matches only at the start of the key. Both prefixes are needed, as
    // "cssmi1" does not begin with "cssi"; "ssmi1" matches neither and is not counted.
    for (const auto& [key, value] : rec.Members())
        trophies += (key.rfind("cssi", 0) == 0 || key.rfind("cssmi", 0) == 0) && value.AsInt() == 1;

    // A second process run on the same save folder, so the numbers on the page have to come from
    // what the first one stored.
    eng::Value r = RunScreens("screens_record3", dir + "/D", "40 tap ButtonRecord\n120 quit\n");
    ScreenView record = Screen(r, kRecord);
    EXPECT_EQ(record.Label("Panel/cookie_hiscore/cookie_hiscore_text"),
              std::to_string(rec["acmxck"].AsInt()));
    EXPECT_EQ(record.Label("Panel/point_hiscore/point_hiscore_text"), std::to_string(rec["acmxsc"].AsInt()));
    EXPECT_EQ(record.Label("Panel/cookie_total/cookie_total_text"), std::to_string(rec["acttck"].AsInt()));
    EXPECT_EQ(record.Label("Panel/trophy_total/trophy_total_text"), std::to_string(trophies));
    // Three games give Entry0 to Entry2. The checks after the loop make sure that there is no
    // fourth and that the empty notice is gone.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(record.Shows("Panel/RecordChart/Entry" + std::to_string(i))) << i;
    EXPECT_FALSE(record.Shows("Panel/RecordChart/Entry3"));
    EXPECT_FALSE(record.Shows("Panel/RecordChart/Empty"));
}

// Any byte above 0x7f: the label holds more than plain English letters.
bool NonAscii(const std::string& s) {
    // Read as unsigned char because plain char may be signed; a byte like 0xE3 would then be
    // negative and never exceed 0x7f.
    for (unsigned char c : s)
        if (c > 0x7f) return true;
    return false;
}

TEST(MenuScreensRunTest, InJapaneseTheTitleAndEveryPageShowJapaneseLabels) {
    const std::string data = FreshFolder("screens_ja") + "/D";
    struct Page {
        const char* script;
        const char* screen;
        const char* label;
    } pages[] = {
        {"60 quit\n", "Resources/Prefabs/Title/Title", "ButtonStart/Label"},
        {"40 tap ButtonRecord\n120 quit\n", "Resources/Prefabs/Title/Record", "Header/Label"},
        {"40 tap ButtonTrophy\n120 quit\n", "Resources/Prefabs/Title/Challenge", "TabChallenge/Label"},
        {"40 tap ButtonTrophy\n100 tap TabMission\n160 quit\n", "Resources/Prefabs/Title/ChallengeMission",
         "TabMission/Label"},
        {"40 tap ButtonSetting\n120 quit\n", "Resources/Prefabs/Title/Setting", "SoundCaption"},
        {"40 tap ButtonOther\n120 quit\n", "Resources/Prefabs/Title/Other", "ButtonAchievement/Label"}};
    for (const Page& p : pages) {
        eng::Value r = RunScreens(std::string("ja_") + p.screen, data, p.script, "ja");
        // A label that is not on screen comes back as "(not shown)", which is plain ASCII, so it
        // fails the check below just as an English label would.
        const std::string text = Screen(r, p.screen).Label(p.label);
        EXPECT_TRUE(NonAscii(text)) << p.screen << " " << p.label << ": " << text;
    }
}

} // namespace
