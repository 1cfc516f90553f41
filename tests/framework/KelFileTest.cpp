/*
 * Drives KelFile through real files in a KelTestFolder, comparing what its calls return with what
 * the folder then holds. In these tests, names given to KelFile resolve inside that folder, so
 * each file-based test builds the folder before its first call. Handles from Open are closed
 * before the bytes are read back from disk. The save folder, the external path source and the
 * injected faults are set through static calls and so are shared by the tests, which is why some
 * of them are undone by hand. The last test needs no folder, because serialising works on byte
 * vectors alone.
 */
#include "framework/files/KelFile.h"
#include "tests/framework/KelTestFolder.h"

#include <gtest/gtest.h>

namespace {

using Mode = KelFile::eACCESSMODE;

std::vector<uint8_t> Hundred() {
    return std::vector<uint8_t>(100, 0xAB);
}

TEST(KelFile, OpensInEachMode) {
    KelTestFolder folder;
    KelFile& files = KelFile::Instance();
    // A failed open for reading must leave nothing behind, so the folder is checked as well as the
    // null handle.
    EXPECT_EQ(files.Open("missing.bin", Mode::R), nullptr);
    EXPECT_FALSE(folder.Exists("missing.bin"));

    auto created = files.Open("new.bin", Mode::W);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->GetSize(), 0);
    created->Close();
    EXPECT_TRUE(folder.Exists("new.bin"));

    // RW keeps the existing 100 bytes, while W on the same file further down cuts it to 0 as soon
    // as it opens, before anything is written.
    folder.Write("keep.bin", Hundred());
    auto rw = files.Open("keep.bin", Mode::RW);
    ASSERT_NE(rw, nullptr);
    EXPECT_EQ(rw->GetSize(), 100);
    rw->Close();
    EXPECT_EQ(folder.Read("keep.bin"), Hundred());

    auto w = files.Open("keep.bin", Mode::W);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->GetSize(), 0);
}

TEST(KelFile, AnEmptyFileDoesNotOpenForReading) {
    KelTestFolder folder;
    folder.Write("empty.bin", {});
    EXPECT_EQ(KelFile::Instance().Open("empty.bin", Mode::R), nullptr);
}

TEST(KelFile, ReadsWhatIsThereAndWritesWholeBuffers) {
    KelTestFolder folder;
    folder.Write("data.bin", {1, 2, 3});
    auto r = KelFile::Instance().Open("data.bin", Mode::R);
    ASSERT_NE(r, nullptr);
    // The buffer is larger than the file: 10 bytes are asked for, 3 exist, and the returned count
    // is 3. An empty buffer gives 0 whatever count is asked for.
    std::vector<uint8_t> buf(10, 0);
    EXPECT_EQ(r->ReadByte(buf, 10), 3);
    EXPECT_EQ(r->ReadByte({}, 10), 0);
    EXPECT_FALSE(r->WriteByte(buf)); // opened for reading only
    r->Close();

    auto w = KelFile::Instance().Open("sub.bin", Mode::W);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->WriteByte(std::vector<uint8_t>{9, 8, 7}));
    EXPECT_EQ(w->GetSize(), 3);
    EXPECT_TRUE(w->Flush());
    EXPECT_TRUE(w->Close());
    EXPECT_EQ(folder.Read("sub.bin"), (std::vector<uint8_t>{9, 8, 7}));
}

TEST(KelFile, ExistenceTimesAndDeletion) {
    KelTestFolder folder;
    EXPECT_FALSE(KelFile::IsExist("a.bin"));
    // A missing file has neutral values instead of errors: the minimum time and 0 ticks. Deleting
    // it counts as success, since the file is gone either way.
    EXPECT_EQ(KelFile::UpdateTime("a.bin"), KelFile::DateTime::min());
    EXPECT_EQ(KelFile::UpdateTicks("a.bin"), 0);
    EXPECT_TRUE(KelFile::Instance().Delete("a.bin"));

    // Five seconds of slack allow for file times that are coarser than the system clock.
    auto before = std::chrono::system_clock::now() - std::chrono::seconds(5);
    folder.Write("a.bin", {1});
    EXPECT_TRUE(KelFile::IsExist("a.bin"));
    EXPECT_GT(KelFile::UpdateTime("a.bin"), before);
    EXPECT_GT(KelFile::UpdateTicks("a.bin"), 0);

    int64_t t = KelFile::UpdateTicks("a.bin");
    // The new time lies exactly one tick past the one given: t + 1000 becomes t + 1001. A caller
    // can thus place a file strictly after another one.
    KelFile::SetUpdateTimeAfter("a.bin", t + 1000);
    EXPECT_EQ(KelFile::UpdateTicks("a.bin"), t + 1001);

    EXPECT_TRUE(KelFile::Instance().Delete("a.bin"));
    EXPECT_FALSE(folder.Exists("a.bin"));
}

TEST(KelFile, NoSaveFolderMeansNoFiles) {
    KelTestFolder folder;
    KelFile::SetSaveFolder("");
    EXPECT_EQ(KelFile::Instance().Open("x.bin", Mode::W), nullptr);
    // Without a folder no name may turn into a path at the root ("/etc/passwd" is a regular file).
    EXPECT_FALSE(KelFile::IsExist("etc/passwd"));
    EXPECT_EQ(KelFile::UpdateTicks("etc/passwd"), 0);
    EXPECT_EQ(KelFile::UpdateTime("etc/passwd"), KelFile::DateTime::min());
    // The probe's path is rewritten relative to the root, so that merely putting a slash before it
    // would reach the real file. Delete must answer false here, unlike for a missing file in a
    // valid folder, and the probe must survive.
    folder.Write("probe", {1});
    EXPECT_FALSE(KelFile::Instance().Delete(std::filesystem::relative(folder.Path("probe"), "/").string()));
    EXPECT_TRUE(folder.Exists("probe"));
    EXPECT_FALSE(KelFile::Instance().WriteWhole("x.bin", std::vector<uint8_t>{1}));
    EXPECT_EQ(KelFile::Instance().Open2("x.bin", Mode::W), nullptr); // no external folder by default
    KelFile::SetExternalPathSource([&] { return folder.Folder(); });
    EXPECT_NE(KelFile::Instance().Open2("x.bin", Mode::W), nullptr);
    // The lambda refers to the local folder, so the source is taken away before that folder is
    // destroyed.
    KelFile::SetExternalPathSource(nullptr);
}

TEST(KelFile, InjectedFaults) {
    KelTestFolder folder;
    // One failure is armed and used up by the first open; the identical second open succeeds.
    KelFileFaults::FailOpens(1);
    EXPECT_EQ(KelFile::Instance().Open("f.bin", Mode::W), nullptr);
    EXPECT_NE(KelFile::Instance().Open("f.bin", Mode::W), nullptr);

    struct Case {
        bool reportFailure;
        bool expected;
    };
    for (Case c : {Case{true, false}, Case{false, true}}) {
        // Five bytes may reach the disk. The first write uses 3, the second gets 2 of its 4
        // through, and the third gets none, so the file holds 1 to 5 in both cases. The flag
        // decides whether the two cut writes return false or still claim success.
        KelFileFaults::CutWritesAfter(5, c.reportFailure);
        auto w = KelFile::Instance().Open("f.bin", Mode::W);
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->WriteByte(std::vector<uint8_t>{1, 2, 3}));
        EXPECT_EQ(w->WriteByte(std::vector<uint8_t>{4, 5, 6, 7}), c.expected);
        EXPECT_EQ(w->WriteByte(std::vector<uint8_t>{8}), c.expected);
        w->Close();
        EXPECT_EQ(folder.Read("f.bin"), (std::vector<uint8_t>{1, 2, 3, 4, 5}));
        // Clearing the fault here stops a used-up limit from reaching the next case or a later
        // test.
        KelFileFaults::Clear();
    }
}

TEST(KelFile, SerialisesOnlyTheTypeAskedFor) {
    auto bytes = KelFile::SerializeObject(std::string("hello"));
    EXPECT_EQ(KelFile::DeserializeObject<std::string>(bytes), "hello");
    // Asking for another type yields no value; the string's bytes are not reinterpreted as a
    // number.
    EXPECT_FALSE(KelFile::DeserializeObject<int32_t>(bytes).has_value());

    std::vector<std::string> list = {"a", "", "ccc"};
    EXPECT_EQ(KelFile::DeserializeObject<std::vector<std::string>>(KelFile::SerializeObject(list)), list);
    EXPECT_EQ(KelFile::DeserializeObject<int32_t>(KelFile::SerializeObject(int32_t{-5})), -5);
    EXPECT_EQ(KelFile::DeserializeObject<double>(KelFile::SerializeObject(2.5)), 2.5);

    // One byte too few and one too many are both refused, so the data must match its encoding to
    // the last byte.
    std::vector<uint8_t> cut(bytes.begin(), bytes.end() - 1);
    std::vector<uint8_t> extra = bytes;
    extra.push_back(0);
    std::vector<uint8_t> huge = KelFile::SerializeObject(std::vector<int32_t>{1});
    huge[5] = 0x7F; // claims far more items than follow
    const std::vector<uint8_t> bad[] = {cut, extra, {1, 2, 3, 4, 5, 6, 7}, {}};
    for (const auto& b : bad)
        EXPECT_FALSE(KelFile::DeserializeObject<std::string>(b).has_value());
    // Decoded as its own list type, so that the refusal comes from the false count and not from a
    // type mismatch.
    EXPECT_FALSE(KelFile::DeserializeObject<std::vector<int32_t>>(huge).has_value());
}

} // namespace
