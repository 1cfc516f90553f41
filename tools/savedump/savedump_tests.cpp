/*
 * Checks the dump functions end to end: it builds real save images through GMSysFile and
 * KelLocalDB, damages chosen bytes, then compares the printed lines and the reported reasons.
 * GMSysFile keeps its values in static state, so the tests call Initialize before filling it and
 * again once the image exists.
 */
#include "framework/files/KelLocalDB.h"
#include "game/common/GMSysFile.h"
#include "tests/framework/KelTestFolder.h"
#include "tools/savedump/SaveDump.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using GM::Common::GMSysFile;

struct Dump {
    bool ok;
    std::string out, err;
};

// Points KelFile back at the test folder after the dump, because the caller goes on to use bare
// file names such as CK00SDT1.BIN.
Dump Folder(const KelTestFolder& folder) {
    std::ostringstream out, err;
    bool ok = savedump::DumpFolder(folder.Folder(), out, err);
    KelFile::SetSaveFolder(folder.Folder());
    return {ok, out.str(), err.str()};
}

TEST(Savedump, PrintsTheNewestGoodGenerationAndWhyOthersFail) {
    KelTestFolder folder;
    GMSysFile::Initialize();
    GMSysFile::Set("acmxsc", KelEIData(120));
    GMSysFile::Save(true);
    // The second save adds a key, so the two generations differ and the output shows which one was
    // printed.
    GMSysFile::Set("acttck", KelEIData(7));
    GMSysFile::Save(true);
    GMSysFile::Initialize();

    Dump both = Folder(folder);
    EXPECT_TRUE(both.ok);
    EXPECT_EQ(both.out, "acmxsc=120\nacttck=7\n");

    std::vector<uint8_t> newest = folder.Read("CK00SDT1.BIN");
    struct Case {
        const char* what;
        size_t offset;
        const char* reason;
    };
    const Case cases[] = {{"magic", 4, "CK00SDT1.BIN: bad magic"},
                          {"length", 11, "CK00SDT1.BIN: bad length"},
                          {"chunk", 16, "CK00SDT1.BIN: bad chunk 0 at offset 16"}};
    for (const Case& c : cases) {
        std::vector<uint8_t> broken = newest;
        // Flipping bits with XOR guarantees a changed byte whatever value was there. Each case
        // starts from a fresh copy of the good image, so only one fault is present at a time.
        broken[c.offset] ^= 0x21;
        folder.Write("CK00SDT1.BIN", broken);
        // Rewriting the file changes its time, so it is set after CK00SDT0.BIN again. The damaged
        // generation must stay the newest for the fallback to be exercised.
        KelFile::SetUpdateTimeAfter("CK00SDT1.BIN", KelFile::UpdateTicks("CK00SDT0.BIN"));
        Dump d = Folder(folder);
        EXPECT_TRUE(d.ok) << c.what;
        EXPECT_EQ(d.out, "acmxsc=120\n") << c.what;
        EXPECT_NE(d.err.find(c.reason), std::string::npos) << c.what << ": " << d.err;
    }
}

TEST(Savedump, ReportsBadSumsAndEmptyFolders) {
    KelTestFolder folder;
    Dump none = Folder(folder);
    EXPECT_FALSE(none.ok);
    EXPECT_NE(none.err.find("CK00SDT0.BIN: missing"), std::string::npos);

    GMSysFile::Initialize();
    GMSysFile::Set("k", KelEIData(1));
    std::vector<uint8_t> image = GMSysFile::MakeImage(GMSysFile::Chunks());
    GMSysFile::Initialize();
    image.back() ^= 0x01; // a masked byte changes, its sum stays
    std::ostringstream out, err;
    EXPECT_FALSE(savedump::DumpImage("f", image, out, err));
    EXPECT_NE(err.str().find("f: bad sum for k (the game passes this generation over)"), std::string::npos);
    EXPECT_EQ(out.str(), "");
}

TEST(Savedump, PrintsLocalDatabaseFiles) {
    KelTestFolder folder;
    KelLocalDB db("db", 0);
    db.SetS("name", KelESData("cookie"));
    db.Set("n", KelEIData(-4));
    std::ostringstream out, err;
    EXPECT_TRUE(savedump::DumpImage("db", db.MakeImage(), out, err));
    EXPECT_EQ(out.str(), "name=cookie\nn=-4\n");
}

} // namespace
