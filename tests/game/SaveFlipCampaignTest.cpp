#include "engine/platform/FileTime.h"
#include "tests/game/RecordFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <set>

// Every bit of the newest save generation flipped in turn: the program starts on the damaged folder,
// one game is played, and the folder is read back. Whatever the flip, the record may lose only what
// the flipped generation alone held (the last game before it).

// A named namespace: the test binary is built in batches, where anonymous ones would clash.
namespace save_flip {

using GM::Common::GameData;
using GM::Common::GMSysFile;
using Records = std::map<std::string, int32_t>;

const char* const Gen[] = {"CK00SDT0.BIN", "CK00SDT1.BIN", "CK00SDT2.BIN", "CK00SDT3.BIN"};

// Records that a game never lowers.
bool Grows(const std::string& name) {
    for (const char* fixed : {"acmxsc", "acmxck", "acttck", "hsn"})
        if (name == fixed) return true;
    for (const char* prefix : {"ssmi", "cssi", "cssmi", "tto", "skul"})
        if (name.rfind(prefix, 0) == 0) return true;
    return false;
}

Records RecordsOf(const std::vector<uint8_t>& image) {
    Records out;
    // The image's sequence number is no record.
    for (const auto& chunk : GMSysFile::DecodeImage(image).chunks)
        if (chunk->GetName() != "gseq") out[chunk->GetName()] = chunk->Get().Get();
    return out;
}

Records Loaded() {
    Records out;
    for (const auto& chunk : GMSysFile::Chunks())
        out[chunk->GetName()] = chunk->Get().Get();
    return out;
}

struct Figures {
    int flips = 0;
    int passedOver = 0; // the damaged generation was not loaded
    int intact = 0;     // it was loaded, and its records were what they had been
    int spread = 0;     // it was loaded with changed records
    int lost = 0;       // a record of the generation before it is missing or lower at the end
    int lostByValidName = 0;
    int changed = 0;  // a setting ends as neither generation held it
    int invented = 0; // a name ends in the record that no generation and no game wrote
    std::vector<std::string> lostCases;
    std::map<std::string, int> settingsChanged, namesInvented; // how often, by name
};

class SaveFlipCampaign : public ::testing::Test, public RecordFixture {
protected:
    // One finished game, as the in-game controller, the finish screen and the lists record it.
    static void PlayGame(int n) {
        const int cookies = 10 + 3 * n, score = 100 * n + 7;
        GameData::CheckCookieCount(KelEIData(cookies));
        GameData::AddHistory(score, cookies);
        GameData::CheckScore(KelEIData(score));
        GameData::SetMission(KelEIData(n));
        GameData::SetChallengeTrophy(KelEIData(n));
        if (n % 2 == 0) GameData::SetMissionTrophy(KelEIData(n / 2));
        if (n <= 3) GameData::SetTutorial("t" + std::to_string(n));
        GameData::SetMissionScroolPos(0.1f * static_cast<float>(n));
        GameData::Save();
    }
    static std::set<std::string> GameKeys(int n) {
        std::set<std::string> keys = {"acmxsc", "acmxck", "acttck", "hsn", "mip"};
        // The history slot of game n, or of the game before it when that one was lost with its generation.
        for (const char* k : {"hss", "hsc"})
            for (int slot : {n - 2, n - 1})
                keys.insert(k + std::to_string(slot));
        keys.insert("ssmi" + std::to_string(n));
        keys.insert("cssi" + std::to_string(n));
        if (n % 2 == 0) keys.insert("cssmi" + std::to_string(n / 2));
        return keys;
    }

    void SetTicks(const std::string& name, int64_t ticks) {
        using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10000000>>;
        std::error_code ec;
        std::filesystem::last_write_time(
            folder.Path(name), eng::FileTimeFromSys(std::chrono::sys_time<Ticks>{Ticks(ticks)}), ec);
    }

    // Options set once, then four games in one run: the ring holds games 1 (oldest) to 4 (newest).
    void SetUp() override {
        GameData::Initialize();
        GameData::Load();
        GameData::SetOptionSoundEnable(true);
        GameData::SetSkinUnlock(2);
        GameData::SetSkinSelect(1);
        GameData::GetInterStitialCount(0);
        for (int n = 1; n <= 4; ++n)
            PlayGame(n);
        for (int g = 0; g < 4; ++g) {
            files[g] = folder.Read(Gen[g]);
            ticks[g] = KelFile::UpdateTicks(Gen[g]);
        }
        for (int g = 0; g < 4; ++g)
            if (ticks[g] > ticks[newest]) newest = g;
        for (int g = 0; g < 4; ++g)
            if (g != newest && (previous < 0 || ticks[g] > ticks[previous])) previous = g;
        ASSERT_EQ(RecordsOf(files[newest])["ssmi4"], 1);
        ASSERT_EQ(RecordsOf(files[previous])["ssmi3"], 1);
    }

    // Whether the flip turns one name of a chunk into another name the game writes.
    bool FlipMakesAnotherValidName(size_t bit) const {
        const std::vector<uint8_t>& image = files[newest];
        size_t pos = 16;
        while (pos + 12 <= image.size()) {
            const size_t length = static_cast<size_t>(KelEData::GetByteArrayInt(image, pos + 4));
            const size_t valueAt = static_cast<size_t>(KelEData::GetByteArrayInt(image, pos + 8));
            const size_t byte = bit / 8;
            if (byte >= pos + 12 && byte < pos + valueAt) {
                std::string name(image.begin() + static_cast<long>(pos + 12),
                                 image.begin() + static_cast<long>(pos + valueAt));
                name[byte - pos - 12] = static_cast<char>(name[byte - pos - 12] ^ (1 << (bit % 8)));
                return IsGameName(name);
            }
            pos += length;
        }
        return false;
    }
    static bool IsGameName(const std::string& name) {
        for (const char* fixed : {"acmxsc", "acmxck", "acttck", "chp", "chmp", "mip", "adit1", "adit2",
                                  "opsd", "sksl", "hsn", "gseq"})
            if (name == fixed) return true;
        for (const char* prefix : {"ssmih", "ssmi", "cssmi", "cssi", "skul", "hss", "hsc", "ttot"}) {
            const std::string p = prefix;
            if (name.size() <= p.size() || name.compare(0, p.size(), p) != 0) continue;
            const std::string digits = name.substr(p.size());
            if (digits[0] == '0' && digits.size() > 1) return false;
            return digits.find_first_not_of("0123456789") == std::string::npos;
        }
        return false;
    }

    Figures Run(size_t stride) {
        Figures f;
        const Records before = RecordsOf(files[previous]);
        const Records flippedFrom = RecordsOf(files[newest]);
        const std::set<std::string> game5 = GameKeys(5);
        for (size_t bit = 0; bit < files[newest].size() * 8; bit += stride) {
            for (int g = 0; g < 4; ++g) {
                std::vector<uint8_t> bytes = files[g];
                if (g == newest) bytes[bit / 8] = static_cast<uint8_t>(bytes[bit / 8] ^ (1u << (bit % 8)));
                folder.Write(Gen[g], bytes);
                SetTicks(Gen[g], ticks[g]);
            }
            ++f.flips;
            Restart();
            const Records loaded = Loaded();
            if (loaded == flippedFrom)
                ++f.intact;
            else if (loaded == before)
                ++f.passedOver;
            else
                ++f.spread;
            PlayGame(5);
            Restart();
            const Records end = Loaded();

            bool lost = false;
            for (const auto& [name, value] : before) {
                auto it = end.find(name);
                if (it == end.end() || (Grows(name) && it->second < value)) lost = true;
            }
            auto total = end.find("acttck");
            if (total == end.end() || total->second < before.at("acttck") + 25) lost = true;
            if (!end.count("ssmi5")) lost = true;
            if (lost) {
                if (FlipMakesAnotherValidName(bit)) {
                    ++f.lostByValidName;
                } else {
                    ++f.lost;
                    if (f.lostCases.size() < 40)
                        f.lostCases.push_back("byte " + std::to_string(bit / 8) + " bit " +
                                              std::to_string(bit % 8));
                }
            }
            std::string changed, invented;
            for (const auto& [name, value] : end) {
                if (game5.count(name)) continue;
                auto was = before.find(name);
                auto now = flippedFrom.find(name);
                if (was == before.end() && now == flippedFrom.end())
                    invented = name;
                else if (!Grows(name) && (was == before.end() || was->second != value) &&
                         (now == flippedFrom.end() || now->second != value))
                    changed = name;
            }
            f.changed += !changed.empty();
            f.invented += !invented.empty();
            if (!changed.empty()) f.settingsChanged[changed]++;
            if (!invented.empty()) f.namesInvented[invented]++;
        }
        return f;
    }

    static void Print(const Figures& f) {
        std::printf(
            "flips %d: passed over %d, loaded intact %d, loaded changed %d; records lost %d "
            "(and %d by a name turned into another valid one), settings changed %d, names invented %d\n",
            f.flips, f.passedOver, f.intact, f.spread, f.lost, f.lostByValidName, f.changed, f.invented);
        for (const std::string& c : f.lostCases)
            std::printf("  lost: %s\n", c.c_str());
        for (const auto& [name, n] : f.settingsChanged)
            std::printf("  changed: %s %d\n", name.c_str(), n);
        for (const auto& [name, n] : f.namesInvented)
            std::printf("  invented: %s %d\n", name.c_str(), n);
    }

    std::vector<uint8_t> files[4];
    int64_t ticks[4] = {};
    int newest = 0;
    int previous = -1;
};

// A sample of the flips: every 29th bit, so every part of the file (header, names, keys, sums,
// values) is hit a few times.
TEST_F(SaveFlipCampaign, SampledFlipsLoseNothingOlder) {
    Figures f = Run(29);
    Print(f);
    EXPECT_EQ(f.lost, 0);
}

// Every bit of the newest generation.
TEST_F(SaveFlipCampaign, SoakEveryFlipLosesNothingOlder) {
    Figures f = Run(1);
    Print(f);
    EXPECT_EQ(f.lost, 0);
}

} // namespace save_flip
