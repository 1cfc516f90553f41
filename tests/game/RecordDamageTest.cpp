#include "game/common/GMFileIChunk.h"
#include "game/common/RecordRules.h"
#include "tests/game/RecordFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <map>
#include <regex>

// Damage that every value's sum passes: a name, a count, a key. The game's record rules find it,
// the generation is passed over, and nothing of it is spread over the backups.

namespace record_damage {

using GM::Common::GameData;
using GM::Common::GMFileIChunk;
using GM::Common::GMSysFile;
using GM::Common::RecordRules;
using Entries = std::vector<std::pair<std::string, int32_t>>;

const char* const Gen[] = {"CK00SDT0.BIN", "CK00SDT1.BIN", "CK00SDT2.BIN", "CK00SDT3.BIN"};

// A generation image holding `entries` and the sequence number `seq`.
std::vector<uint8_t> Image(const Entries& entries, int32_t seq) {
    GMSysFile::ChunkList chunks;
    for (const auto& [name, value] : entries) {
        chunks.push_back(std::make_unique<GMFileIChunk>());
        chunks.back()->Set(name, KelEIData(value));
    }
    chunks.push_back(std::make_unique<GMFileIChunk>());
    chunks.back()->Set(GMSysFile::_SEQ_KEY, KelEIData(seq));
    return GMSysFile::MakeImage(chunks);
}

std::map<std::string, int32_t> Loaded() {
    std::map<std::string, int32_t> out;
    for (const auto& chunk : GMSysFile::Chunks())
        out[chunk->GetName()] = chunk->Get().Get();
    return out;
}

class RecordDamageTest : public ::testing::Test, public RecordFixture {
protected:
    // The three older generations; the newest (sequence 4) is each case's own.
    const Entries older[3] = {
        {{"acmxck", 10}, {"acttck", 10}, {"ssmi1", 1}, {"sksl", 1}, {"hsn", 1}, {"hss0", 90}},
        {{"acmxck", 12}, {"acttck", 22}, {"ssmi1", 1}, {"sksl", 1}, {"hsn", 2}, {"hss0", 90}, {"hss1", 120}},
        {{"acmxck", 12},
         {"acttck", 31},
         {"ssmi1", 1},
         {"sksl", 1},
         {"hsn", 3},
         {"hss0", 90},
         {"hss1", 120},
         {"cssi2", 1}},
    };
    void Plant(const std::vector<uint8_t>& newest) {
        for (int g = 0; g < 3; ++g)
            folder.Write(Gen[g], Image(older[g], g + 1));
        folder.Write(Gen[3], newest);
    }
    std::map<std::string, int32_t> Third() const {
        return std::map<std::string, int32_t>(older[2].begin(), older[2].end());
    }
};

TEST_F(RecordDamageTest, ANewestGenerationBreakingTheRulesIsPassedOverAndNotSpread) {
    Entries good = older[2];
    good.push_back({"ssmi2", 1});
    struct Case {
        const char* what;
        std::function<std::vector<uint8_t>()> newest;
    };
    auto with = [&](std::function<void(Entries&)> change) {
        return [=] {
            Entries e = good;
            change(e);
            return Image(e, 4);
        };
    };
    const Case cases[] = {
        {"a name the game never writes", with([](Entries& e) { e[0].first = "acmxcj"; })},
        {"a number with a leading zero", with([](Entries& e) { e.back().first = "ssmi02"; })},
        {"a number out of its range", with([](Entries& e) { e[5].first = "hss20"; })},
        {"a flag that is not 0 or 1", with([](Entries& e) { e[2].second = 3; })},
        {"a skin that does not exist", with([](Entries& e) { e[3].second = 7; })},
        {"a negative total", with([](Entries& e) { e[1].second = -31; })},
        {"a record of the older generation missing", with([](Entries& e) { e.erase(e.begin() + 7); })},
        {"the best cookie count lower", with([](Entries& e) { e[0].second = 11; })},
        {"the cookie total lower", with([](Entries& e) { e[1].second = 30; })},
        {"the history count lower", with([](Entries& e) { e[4].second = 0; })},
        {"a history slot changed with no game in between", with([](Entries& e) { e[6].second = 121; })},
        {"the chunk count one short",
         [&] {
             std::vector<uint8_t> image = Image(good, 4);
             KelEData::SetByteArrayInt(KelEData::GetByteArrayInt(image, 12) - 1, image, 12);
             return image;
         }},
        {"the chunk count negative",
         [&] {
             std::vector<uint8_t> image = Image(good, 4);
             image[12] |= 0x80;
             return image;
         }},
    };
    for (const Case& c : cases) {
        Plant(c.newest());
        Restart();
        EXPECT_EQ(Loaded(), Third()) << c.what;
        // The good image replaced the damaged one first.
        auto newest = GMSysFile::DecodeImage(folder.Read(Gen[3]));
        ASSERT_EQ(newest.status, GMSysFile::Decoded::Status::Ok) << c.what;
        EXPECT_GT(newest.sequence, 3) << c.what; // numbered after the generation loaded
        EXPECT_EQ(newest.chunks.size(), older[2].size() + 1) << c.what;
        EXPECT_EQ(GameData::GetMaxCookieCount().Get(), 12) << c.what;
    }
}

// What the game does between two saves is no damage: settings change, history slots are
// overwritten, records rise, new names appear.
TEST_F(RecordDamageTest, ChangesTheGameMakesAreLoaded) {
    Entries next = older[2];
    next[0].second = 40; // a new best
    next[1].second = 71; // the total grows
    next[3].second = 2;  // another skin chosen
    next[4].second = 21; // eighteen games later ...
    next[5].second = 5;  // ... the ring came round to slot 0 again
    next.push_back({"ssmih3", 1});
    next.push_back({"ttot1", 1});
    next.push_back({"mip", 10000});
    Plant(Image(next, 4));
    Restart();
    EXPECT_EQ(Loaded(), (std::map<std::string, int32_t>(next.begin(), next.end())));
}

// Rules that do not know some record (another version's) must not make every generation look
// damaged and the record lost: the newest that decodes is taken, and no backup is overwritten.
TEST_F(RecordDamageTest, WhenNoGenerationKeepsTheRulesTheNewestIsKeptAsItIs) {
    std::vector<std::vector<uint8_t>> images;
    for (int g = 0; g < 4; ++g) {
        Entries e = older[g < 3 ? g : 2];
        e.push_back({"zzfuture", g});
        images.push_back(Image(e, g + 1));
        folder.Write(Gen[g], images.back());
    }
    Restart();
    EXPECT_EQ(Loaded().at("acttck"), 31);
    EXPECT_EQ(Loaded().at("zzfuture"), 3);
    for (int g = 0; g < 4; ++g)
        EXPECT_EQ(folder.Read(Gen[g]), images[g]) << Gen[g];
}

TEST(RecordRules, NamesAreTheGamesOwn) {
    for (const char* name : {"acmxsc", "acmxck", "acttck", "ssmi1", "ssmi40", "ssmih12", "cssi3", "cssmi4",
                             "ttot1",  "chp",    "chmp",   "mip",   "adit1",  "adit2",   "opsd",  "skul2",
                             "sksl",   "hsn",    "hss0",   "hsc19", "gseq",   "opmv",    "opev"})
        EXPECT_TRUE(RecordRules::IsRecordName(name)) << name;
    for (const char* name : {"", "acmxs", "acmxscc", "ssmi", "ssmi0", "ssmi01", "ssmi-1", "ssmi1x", "ssmih",
                             "hss20", "hss00", "skul4", "ttot", "tto1", "adit3", "Acmxsc", "cssi 1"})
        EXPECT_FALSE(RecordRules::IsRecordName(name)) << name;
}

// Every save key the record declares is a name the rules know (numbered keys with a number): a key
// added to the record and not to the rules would make every save that holds it look damaged.
TEST(RecordRules, KnowEveryKeyTheRecordDeclares) {
    std::ifstream in(COOKIE_SOURCE_DIR "/game/common/GameData.h");
    std::string line;
    int keys = 0;
    const std::regex declared(R"re(static constexpr const char\* SV\w+ = "(\w+)";)re");
    while (std::getline(in, line)) {
        std::smatch m;
        if (!std::regex_search(line, m, declared)) continue;
        ++keys;
        const std::string key = m[1];
        EXPECT_TRUE(RecordRules::IsRecordName(key) || RecordRules::IsRecordName(key + "1") ||
                    RecordRules::IsRecordName(key + "t1"))
            << key;
    }
    EXPECT_GT(keys, 15);
}

} // namespace record_damage
