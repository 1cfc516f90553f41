#include "game/common/GMSysFile.h"
#include "engine/platform/FileTime.h"
#include "game/common/GMSysFileControll.h"
#include "tests/framework/KelTestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>

namespace {

using GM::Common::GMSysFile;
using GM::Common::GMSysFileControll;

const char* const Gen[] = {"CK00SDT0.BIN", "CK00SDT1.BIN", "CK00SDT2.BIN", "CK00SDT3.BIN"};
constexpr size_t SeqChunk = 12 + 4 + 20; // "gseq" and its value, the last chunk of every image

// An image's records: the image as it would be without its sequence number.
std::vector<uint8_t> Records(const std::vector<uint8_t>& image) {
    auto decoded = GMSysFile::DecodeImage(image);
    std::erase_if(decoded.chunks, [](const auto& chunk) { return chunk->GetName() == GMSysFile::_SEQ_KEY; });
    return GMSysFile::MakeImage(decoded.chunks);
}

int Sequence(const std::vector<uint8_t>& image) {
    return GMSysFile::DecodeImage(image).sequence;
}

class GMSysFileTest : public ::testing::Test {
protected:
    void SetUp() override { GMSysFile::Initialize(); }
    void TearDown() override { GMSysFile::Initialize(); }

    // Saves an image whose values are `values` under "a", "b", "c"... and returns it.
    std::vector<uint8_t> SaveValues(std::initializer_list<int> values) {
        char name = 'a';
        for (int v : values)
            GMSysFile::Set(std::string(1, name++), KelEIData(v));
        GMSysFile::Save(true);
        return GMSysFile::MakeImage(GMSysFile::Chunks());
    }
    void Restart() { GMSysFile::Initialize(); }
    int Value(const std::string& name) {
        KelEIData* v = GMSysFile::Get(name);
        return v ? v->Get() : -999;
    }

    KelTestFolder folder;
};

TEST_F(GMSysFileTest, FirstSaveCreatesGenerationZeroInTheFileFormat) {
    GMSysFile::Load();
    for (const char* g : Gen)
        EXPECT_FALSE(folder.Exists(g));

    GMSysFile::Set("acmxsc", KelEIData(1234));
    GMSysFile::Save(true);
    ASSERT_TRUE(folder.Exists("CK00SDT0.BIN"));
    std::vector<uint8_t> file = folder.Read("CK00SDT0.BIN");
    const uint8_t head[] = {'K', 'E', 'L', 'H', 0x78, 0x58, 0xE4, 0xF4};
    ASSERT_EQ(file.size(), 16u + 12u + 6u + 20u + SeqChunk);
    EXPECT_TRUE(std::equal(std::begin(head), std::end(head), file.begin()));
    EXPECT_EQ(KelEData::GetByteArrayInt(file, 8), static_cast<int32_t>(file.size()));
    EXPECT_EQ(KelEData::GetByteArrayInt(file, 12), 2);
    EXPECT_EQ(std::string(file.begin() + 16, file.begin() + 20), "KELD");
    EXPECT_EQ(KelEData::GetByteArrayInt(file, 20), 12 + 6 + 20);
    EXPECT_EQ(KelEData::GetByteArrayInt(file, 24), 12 + 6);
    EXPECT_EQ(std::string(file.begin() + 28, file.begin() + 34), "acmxsc");
    KelEIData back;
    EXPECT_TRUE(back.SetArray(std::span(file).subspan(34)));
    EXPECT_EQ(back.Get(), 1234);
    // The sequence number: one more masked value, the first save's being 1.
    EXPECT_EQ(std::string(file.begin() + 54 + 12, file.begin() + 54 + 16), "gseq");
    EXPECT_TRUE(back.SetArray(std::span(file).subspan(54 + 16)));
    EXPECT_EQ(back.Get(), 1);
    EXPECT_EQ(GMSysFile::Chunks().size(), 1u); // no record
}

TEST_F(GMSysFileTest, SavesGoRoundTheRingOldestFirst) {
    for (int i = 0; i < 5; ++i) {
        GMSysFile::Set("n", KelEIData(i));
        GMSysFile::Save(true);
    }
    const int expected[] = {4, 1, 2, 3}; // the fifth save overwrote generation 0
    for (int g = 0; g < 4; ++g) {
        Restart();
        std::vector<uint8_t> bytes = folder.Read(Gen[g]);
        auto decoded = GMSysFile::DecodeImage(bytes);
        ASSERT_EQ(decoded.status, GMSysFile::Decoded::Status::Ok) << Gen[g];
        EXPECT_EQ(decoded.chunks[0]->Get().Get(), expected[g]) << Gen[g];
    }
    auto order = GMSysFile::GetLastFileIdx();
    EXPECT_EQ(order[0].idx, 1);
    EXPECT_EQ(order[3].idx, 0);
}

TEST_F(GMSysFileTest, SetReplacesInPlaceAndGetHandsOutTheStoredValue) {
    EXPECT_EQ(GMSysFile::Get("never"), nullptr);
    GMSysFile::Set("x", KelEIData(1));
    GMSysFile::Set("y", KelEIData(2));
    GMSysFile::Set("x", KelEIData(3));
    ASSERT_EQ(GMSysFile::Chunks().size(), 2u);
    EXPECT_EQ(GMSysFile::Chunks()[0]->GetName(), "x");
    EXPECT_EQ(Value("x"), 3);

    KelEIData* counter = GMSysFile::Get("y");
    counter->Add(KelEIData(10));
    GMSysFile::Set("y", *counter);
    EXPECT_EQ(GMSysFile::Get("y"), counter);
    GMSysFile::Save(true);
    Restart();
    GMSysFile::Load();
    EXPECT_EQ(Value("x"), 3);
    EXPECT_EQ(Value("y"), 12);
}

TEST_F(GMSysFileTest, EmptyListOrBusyStoreWritesNothing) {
    GMSysFile::Save(true);
    EXPECT_FALSE(folder.Exists(Gen[0]));
    GMSysFile::Set("a", KelEIData(1));
    GMSysFile::Save(false); // no image built yet
    EXPECT_FALSE(folder.Exists(Gen[0]));

    GMSysFileControll::Lock();
    GMSysFile::Set("b", KelEIData(2));
    GMSysFile::Save(true);
    GMSysFileControll::UnLock();
    EXPECT_EQ(GMSysFile::Get("b"), nullptr);
    EXPECT_FALSE(folder.Exists(Gen[0]));
}

TEST_F(GMSysFileTest, LoadFromTheNewestFillsTheOtherGenerations) {
    SaveValues({1});
    std::vector<uint8_t> image = SaveValues({2, 3});
    Restart();
    GMSysFile::Load();
    EXPECT_EQ(Value("a"), 2);
    EXPECT_EQ(Value("b"), 3);
    std::set<int> numbers;
    for (const char* g : Gen) {
        EXPECT_EQ(Records(folder.Read(g)), image) << g;
        numbers.insert(Sequence(folder.Read(g)));
    }
    EXPECT_EQ(numbers, (std::set<int>{2, 3, 4, 5})); // each write numbered after the newest
}

TEST_F(GMSysFileTest, BadNewestGenerationIsPassedOverCleanly) {
    std::vector<uint8_t> good = SaveValues({10});
    SaveValues({20, 30, 40});
    std::vector<uint8_t> bad = folder.Read(Gen[1]);
    ASSERT_EQ(bad.size(), 16u + 3u * 33u + SeqChunk);
    const size_t second = 16 + 33; // the second chunk

    struct Case {
        const char* what;
        size_t offset;
        uint8_t value;
    };
    const Case cases[] = {
        {"format number", 7, 0x00},
        {"file length", 11, 0x00},
        {"chunk identifier", second, 'X'},
        {"chunk length past the end", second + 4, 0x7F},
        {"chunk length too small", second + 7, 4},
        {"value offset past the chunk", second + 11, 0xFF},
        {"value size past the chunk", second + 12 + 1 + 15, 0x7F},
        {"chunk count too low", 15, 2},
        {"chunk count negative", 12, 0x80},
        {"value type", second + 12 + 1 + 3, 1},
        {"value size", second + 12 + 1 + 15, 3},
        {"value key", second + 12 + 1 + 4, 0x40},
        {"name given twice", second + 12, 'a'},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> broken = bad;
        broken[c.offset] = c.value;
        folder.Write(Gen[1], broken);
        folder.Write(Gen[0], good);
        KelFile::SetUpdateTimeAfter(Gen[1], KelFile::UpdateTicks(Gen[0]));
        Restart();
        GMSysFile::Load();
        EXPECT_EQ(Value("a"), 10) << c.what;
        // Nothing of the broken generation got in, so nothing of it spread to the backups.
        EXPECT_EQ(GMSysFile::Chunks().size(), 1u) << c.what;
        EXPECT_EQ(GMSysFile::Get("b"), nullptr) << c.what;
        for (const char* g : {Gen[2], Gen[3]})
            EXPECT_EQ(Records(folder.Read(g)), Records(good)) << c.what << " " << g;
    }
}

TEST_F(GMSysFileTest, NothingLoadableLeavesTheFilesAlone) {
    SaveValues({1});
    std::vector<uint8_t> junk = {'K', 'E', 'L', 'H', 0, 0, 0, 0};
    folder.Write(Gen[0], junk);
    GMSysFile::Set("z", KelEIData(5)); // set before the load: must not be spread over the backups
    GMSysFile::Load();
    EXPECT_EQ(folder.Read(Gen[0]), junk);
    for (const char* g : {Gen[1], Gen[2], Gen[3]})
        EXPECT_FALSE(folder.Exists(g));
}

// The ring's promise: however far a write gets before it is cut, the store still loads the image
// before it. All four generations are full, so the cut write replaces a real backup.
TEST_F(GMSysFileTest, InterruptedWriteAtEveryOffsetKeepsThePreviousImage) {
    const std::vector<uint8_t> last = [&] {
        for (int i = 1; i <= 3; ++i)
            SaveValues({i, i * 10});
        return SaveValues({4, 40});
    }();
    std::vector<std::vector<uint8_t>> files;
    for (const char* g : Gen)
        files.push_back(folder.Read(g));

    const size_t n = last.size();
    for (bool reportFailure : {true, false}) {
        for (size_t k = 0; k < n; ++k) {
            Restart();
            GMSysFile::Load();
            ASSERT_EQ(GMSysFile::MakeImage(GMSysFile::Chunks()), last);
            // Back to four distinct generations, oldest first, after the load spread its image.
            for (int g = 0; g < 4; ++g) {
                folder.Write(Gen[g], files[g]);
                KelFile::SetUpdateTimeAfter(Gen[g], KelFile::UpdateTicks(Gen[g == 0 ? 3 : g - 1]) + g * 1000);
            }
            ASSERT_EQ(GMSysFile::GetLastFileIdx()[0].idx, 0);
            GMSysFile::Set("a", KelEIData(5));
            GMSysFile::Set("b", KelEIData(50));
            KelFileFaults::CutWritesAfter(static_cast<int64_t>(k), reportFailure);
            GMSysFile::Save(true); // the power goes here
            KelFileFaults::Clear();

            Restart();
            GMSysFile::Load();
            ASSERT_EQ(GMSysFile::MakeImage(GMSysFile::Chunks()), last) << "cut after " << k << " bytes";
        }
    }
}

// Four distinct generations, 0 the oldest and 3 the newest; hands back their images.
class GMSysFileFaultTest : public GMSysFileTest {
protected:
    void SetUp() override {
        GMSysFileTest::SetUp();
        for (int i = 1; i <= 4; ++i)
            SaveValues({i, i * 10});
        for (const char* g : Gen)
            files.push_back(folder.Read(g));
    }
    // Puts the four images back, oldest first, as a fresh store (nothing loaded) sees them.
    void Restore() {
        for (int g = 0; g < 4; ++g) {
            folder.Write(Gen[g], files[g]);
            KelFile::SetUpdateTimeAfter(Gen[g], KelFile::UpdateTicks(Gen[g == 0 ? 3 : g - 1]) + g * 1000);
        }
        Restart();
        for (int g = 0; g < 4; ++g)
            ticks[g] = KelFile::UpdateTicks(Gen[g]);
    }
    void ExpectUntouched(const std::string& what) {
        for (int g = 0; g < 4; ++g) {
            EXPECT_EQ(folder.Read(Gen[g]), files[g]) << what << " " << Gen[g];
            EXPECT_EQ(KelFile::UpdateTicks(Gen[g]), ticks[g]) << what << " " << Gen[g];
        }
        for (const auto& entry : std::filesystem::directory_iterator(folder.Folder()))
            EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << what;
    }

    std::vector<std::vector<uint8_t>> files;
    int64_t ticks[4] = {};
};

// Whatever step of the write the disk refuses, and however many bytes got through first, the save
// says so, no generation changes (not even its time) and the newest image still loads.
TEST_F(GMSysFileFaultTest, AWriteRefusedAtAnyStepChangesNoGeneration) {
    using Step = KelFileFaults::Step;
    struct Case {
        std::string what;
        std::function<void()> arm;
    };
    std::vector<Case> cases = {
        {"open", [] { KelFileFaults::FailOpens(3); }},
        {"flush", [] { KelFileFaults::FailNext(Step::Flush, 3); }},
        {"sync", [] { KelFileFaults::FailNext(Step::Sync, 3); }},
        {"close", [] { KelFileFaults::FailNext(Step::Close, 3); }},
        {"rename", [] { KelFileFaults::FailNext(Step::Rename, 3); }},
    };
    for (size_t k = 0; k < files[3].size(); ++k)
        cases.push_back({"write after " + std::to_string(k) + " bytes",
                         [k] { KelFileFaults::CutWritesAfter(static_cast<int64_t>(k), true); }});
    for (const Case& c : cases) {
        Restore();
        eng::Log::ResetCounts();
        GMSysFile::Set("a", KelEIData(5));
        GMSysFile::Set("b", KelEIData(50));
        c.arm();
        EXPECT_FALSE(GMSysFile::Save(true)) << c.what;
        EXPECT_TRUE(GMSysFile::CannotSave()) << c.what;
        EXPECT_EQ(eng::Log::ErrorCount(), 3 * 2 + 1) << c.what; // each slot tried, then the notice
        KelFileFaults::Clear();
        c.arm();
        GMSysFile::Save(true); // a second refused save adds no notice
        EXPECT_EQ(eng::Log::ErrorCount(), 2 * 3 * 2 + 1) << c.what;
        KelFileFaults::Clear();
        ExpectUntouched(c.what);

        Restart();
        GMSysFile::Load();
        EXPECT_EQ(GMSysFile::MakeImage(GMSysFile::Chunks()), Records(files[3])) << c.what;
    }
}

// A slot that cannot be written is passed over for the next oldest, never for the newest good one.
TEST_F(GMSysFileFaultTest, AnUnwritableSlotIsSkippedAndTheRecordStillSaved) {
    Restore();
    std::filesystem::remove(folder.Path(Gen[0]));
    std::filesystem::create_directory(folder.Path(Gen[0])); // sorts as missing, so oldest for ever
    for (int i = 0; i < 4; ++i) {
        GMSysFile::Set("a", KelEIData(100 + i));
        EXPECT_TRUE(GMSysFile::Save(true)) << i;
        EXPECT_FALSE(GMSysFile::CannotSave());
    }
    // Generations 1, 2, 3, then 1 again; the folder stays a folder.
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path(Gen[0])));
    const int expected[] = {0, 103, 101, 102};
    for (int g = 1; g < 4; ++g) {
        auto decoded = GMSysFile::DecodeImage(folder.Read(Gen[g]));
        ASSERT_EQ(decoded.status, GMSysFile::Decoded::Status::Ok) << Gen[g];
        EXPECT_EQ(decoded.chunks[0]->Get().Get(), expected[g]) << Gen[g];
    }
    Restart();
    GMSysFile::Load();
    EXPECT_EQ(Value("a"), 103);

    // One refused write goes to the next oldest slot; the newest good one is kept even then.
    std::filesystem::remove(folder.Path(Gen[0]));
    Restore();
    GMSysFile::Set("a", KelEIData(7));
    KelFileFaults::FailNext(KelFileFaults::Step::Rename, 1);
    EXPECT_TRUE(GMSysFile::Save(true));
    EXPECT_EQ(folder.Read(Gen[0]), files[0]);
    EXPECT_EQ(GMSysFile::DecodeImage(folder.Read(Gen[1])).chunks[0]->Get().Get(), 7);
    KelFileFaults::FailNext(KelFileFaults::Step::Rename, 2);
    EXPECT_TRUE(GMSysFile::Save(true)); // 0 and 2 refuse; 1, the newest good, is not tried
    EXPECT_EQ(GMSysFile::DecodeImage(folder.Read(Gen[3])).chunks[0]->Get().Get(), 7);
    EXPECT_EQ(folder.Read(Gen[2]), files[2]);
}

// The saves that spread a load over the backups stop at the first that finds nothing writable.
TEST_F(GMSysFileFaultTest, TheSavesAfterALoadStopAtTheFirstFailure) {
    Restore();
    eng::Log::ResetCounts();
    KelFileFaults::FailNext(KelFileFaults::Step::Rename, 100);
    GMSysFile::Load();
    KelFileFaults::Clear();
    EXPECT_EQ(Value("a"), 4);
    EXPECT_TRUE(GMSysFile::CannotSave());
    EXPECT_EQ(eng::Log::ErrorCount(), 3 * 2 + 1);
    ExpectUntouched("after the load");
    // A later save that gets through clears the state.
    EXPECT_TRUE(GMSysFile::Save(true));
    EXPECT_FALSE(GMSysFile::CannotSave());
}

// A value whose own sum does not match makes its generation damaged: passed over, and never
// spread over the good ones.
TEST_F(GMSysFileFaultTest, AValueFailingItsSumCheckIsPassedOverAndNotSpread) {
    Restore();
    std::vector<uint8_t> flipped = files[3];
    flipped[flipped.size() - SeqChunk - 1] ^= 0x01; // a stored byte of "b"; the sum stays
    folder.Write(Gen[3], flipped);
    KelFile::SetUpdateTimeAfter(Gen[3], KelFile::UpdateTicks(Gen[2]));
    auto decoded = GMSysFile::DecodeImage(flipped);
    EXPECT_EQ(decoded.status, GMSysFile::Decoded::Status::BadSum);
    EXPECT_EQ(decoded.badName, "b");

    eng::Log::ResetCounts();
    GMSysFile::Load();
    EXPECT_EQ(Value("a"), 3);
    EXPECT_EQ(Value("b"), 30);
    EXPECT_EQ(eng::Log::WarningCount(), 1);
    // The damaged generation was the first to get the good image back.
    for (const char* g : Gen)
        EXPECT_EQ(Records(folder.Read(g)), Records(files[2])) << g;
}

namespace clocks {

using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10000000>>;
constexpr int64_t Second = 10000000;

void SetTicks(const KelTestFolder& folder, const std::string& name, int64_t ticks) {
    std::filesystem::last_write_time(folder.Path(name),
                                     eng::FileTimeFromSys(std::chrono::sys_time<Ticks>{Ticks(ticks)}));
}

int64_t Year2100() {
    using namespace std::chrono;
    return duration_cast<Ticks>(sys_days{year{2100} / January / 1}.time_since_epoch()).count();
}

} // namespace clocks

// Whatever the file clock keeps (a browser's milliseconds, a FAT disk's two seconds), a burst of
// saves faster than it ticks still loads the last one, and the ring keeps four distinct images.
TEST_F(GMSysFileTest, ABurstOfSavesOnACoarseClockLoadsTheLastOne) {
    for (int64_t resolution : {clocks::Second / 1000, clocks::Second, 2 * clocks::Second}) {
        for (const char* g : Gen)
            std::filesystem::remove(folder.Path(g));
        Restart();
        KelFileFaults::SetTimeResolution(resolution);
        for (int i = 1; i <= 6; ++i) {
            GMSysFile::Set("a", KelEIData(i));
            ASSERT_TRUE(GMSysFile::Save(true));
        }
        Restart();
        GMSysFile::Load();
        EXPECT_EQ(Value("a"), 6) << resolution;
        // Two saves in a row of a restarted store, then another restart.
        GMSysFile::Set("a", KelEIData(7));
        GMSysFile::Save(true);
        GMSysFile::Set("a", KelEIData(8));
        GMSysFile::Save(true);
        Restart();
        GMSysFile::Load();
        EXPECT_EQ(Value("a"), 8) << resolution;
        KelFileFaults::SetTimeResolution(1);
    }
}

// File times that lie: the oldest generation touched into the future, every file dated 1970. The
// sequence numbers still find the newest, and the next save replaces the oldest by number.
TEST_F(GMSysFileTest, FileTimesInTheFutureOrAtZeroDoNotChooseTheNewest) {
    for (int i = 1; i <= 4; ++i) {
        GMSysFile::Set("a", KelEIData(i));
        GMSysFile::Save(true);
    }
    clocks::SetTicks(folder, Gen[0], clocks::Year2100()); // holds 1
    Restart();
    GMSysFile::Load();
    EXPECT_EQ(Value("a"), 4);
    GMSysFile::Set("a", KelEIData(5));
    GMSysFile::Save(true);
    Restart();
    GMSysFile::Load();
    EXPECT_EQ(Value("a"), 5);
    // A save is not dated after a file in the future: the folder's clock stays the real one.
    EXPECT_LT(KelFile::UpdateTicks(Gen[1]), clocks::Year2100());

    for (const char* g : Gen)
        clocks::SetTicks(folder, g, 0);
    Restart();
    GMSysFile::Load(); // not an empty folder: nothing is overwritten with nothing
    EXPECT_EQ(Value("a"), 5);
}

// Files an older program wrote carry no sequence number: they still order by time.
TEST_F(GMSysFileTest, FilesWithoutASequenceNumberOrderByTime) {
    const int64_t now = KelFile::UpdateTicks(Gen[0]);
    for (int g = 0; g < 4; ++g) {
        GMSysFile::Initialize();
        GMSysFile::Set("a", KelEIData(10 + g));
        folder.Write(Gen[g], GMSysFile::MakeImage(GMSysFile::Chunks()));
    }
    const int order[] = {2, 0, 3, 1}; // generation 1 is the newest
    for (int p = 0; p < 4; ++p)
        clocks::SetTicks(folder, Gen[order[p]], now + p * clocks::Second);
    Restart();
    GMSysFile::Load();
    EXPECT_EQ(Value("a"), 11);
    GMSysFile::Set("a", KelEIData(20));
    GMSysFile::Save(true);
    Restart();
    GMSysFile::Load();
    EXPECT_EQ(Value("a"), 20); // the first numbered save is newer than every unnumbered file
}

// The time step that keeps a new generation dated after the others: older programs, and the local
// database, order by time alone.
TEST_F(GMSysFileTest, ANewGenerationIsDatedAfterTheOthers) {
    GMSysFile::Set("a", KelEIData(1));
    GMSysFile::Save(true);
    const int64_t ahead = KelFile::UpdateTicks(Gen[0]) + clocks::Second; // a clock a little ahead
    clocks::SetTicks(folder, Gen[0], ahead);
    GMSysFile::Save(true);
    EXPECT_GT(KelFile::UpdateTicks(Gen[1]), ahead);
    GMSysFile::Save(true);
    EXPECT_GT(KelFile::UpdateTicks(Gen[2]), KelFile::UpdateTicks(Gen[1]));
}

} // namespace
