/*
 * Exercises a small database of named, typed chunks that is kept in memory and saved as one image
 * into a ring of four files. The tests set values, save, and then look from three sides: through
 * the same object, through a second object that loads from disk, and through the raw bytes of each
 * file. Saving moves to the next slot of the ring and loading takes the newest file that decodes,
 * so damage or a refused write costs at most the latest state. The fault tests arm failures first,
 * then save, then compare bytes.
 */
#include "framework/files/KelLocalDB.h"
#include "framework/files/KelLocalDBControl.h"
#include "tests/framework/KelTestFolder.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// File names of the database "db" in slot order, so an index here is the slot number that the ring
// tests reason about.
const char* const Gen[] = {"db0.BIN", "db1.BIN", "db2.BIN", "db3.BIN"};

// Members are built in the order they are declared and destroyed in reverse, so the test folder
// exists before the database and outlives it.
class KelLocalDBTest : public ::testing::Test {
protected:
    KelTestFolder folder;
    KelLocalDB db{"db", 0};
};

TEST_F(KelLocalDBTest, NoFilesThenAFirstSave) {
    EXPECT_FALSE(db.IsExist());
    // Loading with no file present is a valid start and leaves an empty list.
    db.Load();
    EXPECT_TRUE(db.Chunks().empty());
    db.Set("n", KelEIData(5));
    db.Save(true);
    EXPECT_TRUE(folder.Exists("db0.BIN"));
    EXPECT_TRUE(db.IsExist());
}

TEST_F(KelLocalDBTest, WritesTheTypedChunkFormat) {
    db.SetS("nm", KelESData("hi"));
    db.Save(true);
    std::vector<uint8_t> file = folder.Read("db0.BIN");
    // 52 bytes in all: a file header of 16, a chunk header of 16, the two letters of the name and
    // 18 bytes of string data.
    ASSERT_EQ(file.size(), 16u + 16u + 2u + 18u);
    // The format number fills bytes 4 to 7; the damaged-file test further down flips the last of
    // them.
    EXPECT_EQ(std::vector<uint8_t>(file.begin() + 4, file.begin() + 8),
              (std::vector<uint8_t>{0x78, 0x86, 0xA9, 0x5C}));
    EXPECT_EQ(std::string(file.begin() + 16, file.begin() + 20), "KELD");
    EXPECT_EQ(KelEData::GetByteArrayInt(file, 20), 1); // a string
    // The chunk's total size, 36, counts its own header, name and data. The next field, 18, is the
    // distance from the chunk's start to its data, so the name is what lies between byte 32 and
    // byte 34.
    EXPECT_EQ(KelEData::GetByteArrayInt(file, 24), 16 + 2 + 18);
    EXPECT_EQ(KelEData::GetByteArrayInt(file, 28), 16 + 2);
    EXPECT_EQ(std::string(file.begin() + 32, file.begin() + 34), "nm");
}

TEST_F(KelLocalDBTest, IntegersAndStringsSideBySide) {
    db.SetS("s", KelESData("text"));
    db.Set("i", KelEIData(-3));
    ASSERT_NE(db.Get("s"), nullptr);
    EXPECT_EQ(db.Get("s")->Size(), 0); // a string chunk's integer is empty
    EXPECT_EQ(db.GetS("s")->Get(), "text");
    EXPECT_EQ(db.Get("none"), nullptr);
    db.Set("s", KelEIData(8)); // re-encoded as an integer in place
    EXPECT_EQ(db.Get("s")->Get(), 8);
    EXPECT_EQ(db.GetS("s")->Get(), "");
    // Index 0 shows that changing the type kept the chunk's place ahead of "i" and did not append
    // a new one.
    EXPECT_EQ(db.Chunks()[0]->GetName(), "s");

    db.Save(true);
    // A second object of the same name starts empty, so what it returns after Load has come
    // through the file.
    KelLocalDB again("db", 0);
    again.Load();
    EXPECT_EQ(again.Get("s")->Get(), 8);
    EXPECT_EQ(again.Get("i")->Get(), -3);
}

TEST_F(KelLocalDBTest, SavesGoRoundTheRing) {
    for (int i = 0; i < 5; ++i) {
        db.Set("n", KelEIData(i));
        db.Save(true);
    }
    // Values 0 to 3 fill slots 0 to 3, and the fifth save returns to slot 0 and puts 4 over 0.
    const int expected[] = {4, 1, 2, 3};
    for (int g = 0; g < 4; ++g) {
        KelLocalDB::ChunkList chunks;
        // Each file is decoded on its own, since Load would show just the newest one.
        ASSERT_TRUE(KelLocalDB::DecodeImage(folder.Read(Gen[g]), chunks));
        EXPECT_EQ(chunks[0]->Get().Get(), expected[g]);
    }
}

// A save the disk refuses at any step leaves every generation as it was, and the next load reads
// the newest good one; a slot refused once is passed over for the next oldest, never the newest.
TEST_F(KelLocalDBTest, ARefusedSaveChangesNoGenerationOfTheRing) {
    using Step = KelFileFaults::Step;
    // Fills the ring, so slot 0 is the oldest generation and slot 3 the newest when the faults
    // begin.
    for (int i = 0; i < 4; ++i) {
        db.Set("n", KelEIData(i));
        ASSERT_TRUE(db.Save(true));
    }
    std::vector<std::vector<uint8_t>> ring;
    for (const char* g : Gen)
        ring.push_back(folder.Read(g));
    struct Case {
        std::string what;
        std::function<void()> arm;
    };
    // A save that fails on one slot may try another, so each fault is armed four times, once per
    // slot of the ring, to leave the save nowhere to succeed.
    std::vector<Case> cases = {
        {"open", [] { KelFileFaults::FailOpens(4); }},
        {"flush", [] { KelFileFaults::FailNext(Step::Flush, 4); }},
        {"sync", [] { KelFileFaults::FailNext(Step::Sync, 4); }},
        {"close", [] { KelFileFaults::FailNext(Step::Close, 4); }},
        {"rename", [] { KelFileFaults::FailNext(Step::Rename, 4); }},
    };
    // The cuts fall before the first byte, inside the 16-byte header and inside the first chunk.
    // The lambda must capture k by value because it runs after this loop has ended.
    for (int64_t k : {0, 5, 20})
        cases.push_back(
            {"write after " + std::to_string(k) + " bytes", [k] { KelFileFaults::CutWritesAfter(k, true); }});
    for (const Case& c : cases) {
        db.Set("n", KelEIData(9));
        c.arm();
        EXPECT_FALSE(db.Save(true)) << c.what;
        // Faults that the save did not use up would otherwise leak into the next case.
        KelFileFaults::Clear();
        for (int g = 0; g < 4; ++g)
            EXPECT_EQ(folder.Read(Gen[g]), ring[static_cast<size_t>(g)]) << c.what << ", generation " << g;
    }

    // One refusal this time: slot 0 is the oldest and is tried first, so the save gives it up and
    // succeeds on another slot.
    KelFileFaults::FailOpens(1);
    EXPECT_TRUE(db.Save(true));
    EXPECT_EQ(folder.Read(Gen[0]), ring[0]) << "the refused slot";
    EXPECT_EQ(folder.Read(Gen[3]), ring[3]) << "the newest good generation is never the one overwritten";
    KelLocalDB fresh("db", 0);
    fresh.Load();
    ASSERT_NE(fresh.Get("n"), nullptr);
    EXPECT_EQ(fresh.Get("n")->Get(), 9);
}

TEST_F(KelLocalDBTest, SaveWithoutABuiltImageOrWhileBusyWritesNothing) {
    db.Set("a", KelEIData(1));
    // Passing false skips building the image, and none was built earlier, so there is nothing to
    // write.
    db.Save(false);
    EXPECT_FALSE(db.IsExist());
    KelLocalDBControl::Lock();
    db.Save(true);
    // While the lock is held a Set is dropped, not queued: "b" is still missing after the unlock.
    db.Set("b", KelEIData(1));
    KelLocalDBControl::UnLock();
    EXPECT_FALSE(db.IsExist());
    EXPECT_EQ(db.Get("b"), nullptr);
}

// A copy is whole: it reads back, and a later Set of a copied name replaces that chunk.
TEST_F(KelLocalDBTest, CopiesAreWholeAndASetReplacesTheCopiedChunk) {
    db.Set("a", KelEIData(1));
    db.SetS("s", KelESData("x"));
    KelLocalDB copy("copy", 0);
    copy.Copy(db);
    ASSERT_NE(copy.Get("a"), nullptr);
    EXPECT_EQ(copy.Get("a")->Get(), 1);
    copy.Set("a", KelEIData(2));
    copy.SetS("s", KelESData("y"));
    // Still two chunks: both sets found the copied name and replaced it, where an append would
    // give four.
    EXPECT_EQ(copy.Chunks().size(), 2u);
    copy.Save(true);
    KelLocalDB back("copy", 0);
    back.Load();
    ASSERT_NE(back.Get("a"), nullptr);
    EXPECT_EQ(back.Get("a")->Get(), 2);
    ASSERT_NE(back.GetS("s"), nullptr);
    EXPECT_EQ(back.GetS("s")->Get(), "y");
}

TEST_F(KelLocalDBTest, BadNewestIsPassedOverAndNothingLoadableKeepsTheList) {
    // Slot 0 ends up with v=1, slot 1 with v=2 and w=3, so the values tell which file was loaded.
    db.Set("v", KelEIData(1));
    db.Save(true);
    std::vector<uint8_t> good = folder.Read(Gen[0]);
    db.Set("v", KelEIData(2));
    db.Set("w", KelEIData(3));
    db.Save(true);
    std::vector<uint8_t> newest = folder.Read(Gen[1]);

    struct Case {
        const char* what;
        size_t offset;
    };
    // Offset 53 skips the 16-byte file header and a first chunk of 37 bytes, which leaves the
    // first chunk intact and damages the one after it.
    const Case cases[] = {{"format number", 7}, {"length", 11}, {"second chunk id", 16 + 37}};
    for (const Case& c : cases) {
        std::vector<uint8_t> broken = newest;
        // XOR with a non-zero value changes the byte whatever it held.
        broken[c.offset] ^= 0x5A;
        folder.Write(Gen[0], good);
        folder.Write(Gen[1], broken);
        // Two quick writes can share a timestamp, so the broken file is explicitly made the newer
        // one; otherwise the load might never try it.
        KelFile::SetUpdateTimeAfter(Gen[1], KelFile::UpdateTicks(Gen[0]));
        KelLocalDB fresh("db", 0);
        fresh.Load();
        ASSERT_NE(fresh.Get("v"), nullptr) << c.what;
        EXPECT_EQ(fresh.Get("v")->Get(), 1) << c.what;
        // Without "w", nothing was merged from the broken file, even where its first chunk was
        // still readable.
        EXPECT_EQ(fresh.Get("w"), nullptr) << c.what;
    }

    // Only broken files: the list stays as it was before the load, and no file is rewritten.
    std::vector<uint8_t> broken = newest;
    broken[16 + 37] ^= 0x5A;
    folder.Write(Gen[0], broken);
    folder.Write(Gen[1], broken);
    // Slots 2 and 3 were not written in this test; remove returns false for a missing file and
    // does not throw.
    std::filesystem::remove(folder.Path(Gen[2]));
    std::filesystem::remove(folder.Path(Gen[3]));
    KelLocalDB kept("db", 0);
    // A chunk set before the load tells a list that was kept from one that was emptied.
    kept.Set("mine", KelEIData(9));
    kept.Load();
    ASSERT_EQ(kept.Chunks().size(), 1u);
    EXPECT_EQ(kept.Get("mine")->Get(), 9);
    EXPECT_EQ(folder.Read(Gen[0]), broken);
    EXPECT_FALSE(folder.Exists(Gen[2]));
}

TEST_F(KelLocalDBTest, DecodingStaysInsideTheBytes) {
    db.SetS("name", KelESData("value"));
    db.Set("n", KelEIData(1));
    std::vector<uint8_t> image = db.MakeImage();
    for (size_t i = 0; i < image.size(); ++i) {
        // In a size field these bytes produce zero, very large and, in the top byte, negative
        // values.
        for (uint8_t x : {uint8_t{0x00}, uint8_t{0x7F}, uint8_t{0xFF}}) {
            std::vector<uint8_t> bytes = image;
            bytes[i] = x;
            KelLocalDB::ChunkList chunks;
            // Refusing a changed image is a fine outcome; the checks below bind just the images
            // that are accepted.
            if (!KelLocalDB::DecodeImage(bytes, chunks)) continue;
            // Whatever decodes lies inside the image: chunks back to back after the header.
            size_t total = KelGenerations::HeaderSize;
            for (const auto& chunk : chunks) {
                // The size must be positive before the casts below, which would turn a negative
                // one into a huge unsigned number.
                ASSERT_GT(chunk->GetDataSize(), 0) << "byte " << i;
                EXPECT_EQ(chunk->GetArray().size(), static_cast<size_t>(chunk->GetDataSize()))
                    << "byte " << i;
                total += static_cast<size_t>(chunk->GetDataSize());
            }
            EXPECT_LE(total, bytes.size()) << "byte " << i;
        }
    }
}

} // namespace
