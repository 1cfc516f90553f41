#include "framework/files/KelKeyValueStore.h"
#include "tests/framework/KelTestFolder.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

std::string Text(const std::vector<uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

TEST(KelKeyValueStore, ReadingAMissingKeyCreatesItsDefault) {
    KelTestFolder folder;
    KelKeyValueStore store;
    // These three reads are not free of side effects: each adds an entry with its default, which
    // is why the saved text has four records though one value was set.
    EXPECT_EQ(store.GetValueInt("count"), 0);
    EXPECT_FALSE(store.GetValueBool("flag"));
    EXPECT_EQ(store.GetValueString("name"), "");
    store.SetValueBool("on", true);
    ASSERT_TRUE(store.Save("kv.txt"));
    EXPECT_EQ(Text(folder.Read("kv.txt")), "@count:int:0\n@flag:bool:false\n@name:string:\n@on:bool:true\n");
}

// The first write fixes the type as int. The later bool replaces just the text, giving "true",
// which is no number and so reads back as 0 through GetValueInt.
TEST(KelKeyValueStore, AnEntryKeepsItsType) {
    KelKeyValueStore store;
    store.SetValueInt("k", 5);
    store.SetValueBool("k", true);
    EXPECT_EQ(store.Entries()[0].Type(), "int");
    EXPECT_EQ(store.GetValueString("k"), "true");
    EXPECT_EQ(store.GetValueInt("k"), 0);
}

TEST(KelKeyValueStore, ReadsRecordsAsTheFileFormatSays) {
    struct Case {
        const char* what;
        const char* file;
        const char* key;
        const char* value;
    };
    const Case cases[] = {
        {"a space ends the record", "@s:string:two words\n", "s", "two"},
        {"the later of two records wins", "@k:int:1\n@k:int:2\n", "k", "2"},
        {"bytes outside records are skipped", "junk\n@k:int:7 more", "k", "7"},
        {"last record without a line feed", "@k:string:end", "k", "end"},
        {"a value may hold the key and a colon", "@u:string:u:x:y\n", "u", "u:x:y"},
        {"UTF-8", "@名:string:値\n", "名", "値"},
        {"escapes", "@e:string:a\\sb\\nc\\\\d\n", "e", "a b\nc\\d"},
        {"a backslash before anything else stays", "@w:string:C:\\tmp\\x\\\n", "w", "C:\\tmp\\x\\"},
    };
    for (const Case& c : cases) {
        KelKeyValueStore store;
        std::string file = c.file;
        store.LoadBytes(std::span(reinterpret_cast<const uint8_t*>(file.data()), file.size()));
        EXPECT_EQ(store.GetValueString(c.key), c.value) << c.what;
    }
    KelKeyValueStore store;
    // Three broken records: no colon, one colon where two are needed, and a lone marker at the
    // end. None may leave an entry.
    std::string bad = "@nocolon\n@one:colon\n@";
    store.LoadBytes(std::span(reinterpret_cast<const uint8_t*>(bad.data()), bad.size()));
    EXPECT_TRUE(store.Entries().empty());
}

TEST(KelKeyValueStore, TypedReadsOfText) {
    struct Case {
        const char* text;
        int32_t asInt;
        bool asBool;
    };
    // A number must fill the whole text and fit 32 bits: 2147483648 is one too large and gives 0
    // instead of wrapping. For bool, "true" counts in any letter case, while 42 and "yes" do not.
    const Case cases[] = {{"42", 42, false},        {"-7", -7, false}, {"+3", 3, false},
                          {"2147483648", 0, false}, {"1x", 0, false},  {"", 0, false},
                          {"TRUE", 0, true},        {"True", 0, true}, {"yes", 0, false}};
    for (const Case& c : cases) {
        KeyValueData d("k", "string", c.text);
        EXPECT_EQ(d.GetValueInt(), c.asInt) << c.text;
        EXPECT_EQ(d.GetValueBool(), c.asBool) << c.text;
    }
}

TEST(KelKeyValueStore, LoadAndSaveRoundTripAndReportMissingFiles) {
    KelTestFolder folder;
    KelKeyValueStore store;
    EXPECT_FALSE(store.Load("absent.txt"));
    folder.Write("empty.txt", {});
    // An empty file is reported just like a missing one.
    EXPECT_FALSE(store.Load("empty.txt"));
    store.SetValueInt("a", -12);
    store.SetValueString("b", "x:y");
    ASSERT_TRUE(store.Save("kv.txt"));

    KelKeyValueStore back;
    // This key is not in the saved file and must keep its 3, which shows that loading does not
    // clear the store first.
    back.SetValueInt("untouched", 3);
    ASSERT_TRUE(back.Load("kv.txt"));
    EXPECT_EQ(back.GetValueInt("a"), -12);
    EXPECT_EQ(back.GetValueString("b"), "x:y");
    EXPECT_EQ(back.GetValueInt("untouched"), 3);

    KelFile::SetSaveFolder("");
    EXPECT_FALSE(store.Save("kv.txt"));
}

// Values that hold the record's own terminators come back whole after a save and a load.
TEST(KelKeyValueStore, ValuesWithSpacesAndLineFeedsComeBackWhole) {
    KelTestFolder folder;
    KelKeyValueStore store;
    // Each value attacks one rule of the format. The third holds a real backslash followed by s,
    // which must not come back as a space, so backslashes are doubled on saving. The last looks
    // like a record of its own.
    const std::string tricky[] = {"two words", "line\nfeed", "back\\slash\\s", " ", "\\", "@k:int:1"};
    for (size_t i = 0; i < std::size(tricky); ++i)
        store.SetValueString("s" + std::to_string(i), tricky[i]);
    ASSERT_TRUE(store.Save("kv.txt"));
    // Compares just the beginning of the saved text, up to part of the third value; the loop
    // further down covers the rest.
    const std::string start = "@s0:string:two\\swords\n@s1:string:line\\nfeed\n@s2:string:back\\\\slash";
    EXPECT_EQ(Text(folder.Read("kv.txt")).substr(0, start.size()), start);
    KelKeyValueStore back;
    ASSERT_TRUE(back.Load("kv.txt"));
    // An unescaped value could break up into extra records, which the entry count would reveal.
    ASSERT_EQ(back.Entries().size(), std::size(tricky));
    for (size_t i = 0; i < std::size(tricky); ++i)
        EXPECT_EQ(back.GetValueString("s" + std::to_string(i)), tricky[i]) << i;
}

// Keys hold the same characters values may, and ":" too; each comes back under its own key.
TEST(KelKeyValueStore, KeysWithSpacesColonsAndBackslashesComeBackWhole) {
    KelTestFolder folder;
    KelKeyValueStore store;
    const std::string keys[] = {"two words", "a:b", "back\\slash", "line\nfeed", "\\c", "x:int:1"};
    for (size_t i = 0; i < std::size(keys); ++i)
        store.SetValueInt(keys[i], static_cast<int>(i) + 10);
    ASSERT_TRUE(store.Save("kv.txt"));
    KelKeyValueStore back;
    ASSERT_TRUE(back.Load("kv.txt"));
    ASSERT_EQ(back.Entries().size(), std::size(keys));
    for (size_t i = 0; i < std::size(keys); ++i)
        EXPECT_EQ(back.GetValueInt(keys[i]), static_cast<int>(i) + 10) << keys[i];
}

// A file of the older raw form: a backslash that starts no known escape is read as itself.
TEST(KelKeyValueStore, AnOldFilesLoneBackslashIsReadAsItself) {
    KelTestFolder folder;
    const std::string text = "@path:string:C:\\temp\\x\n@end:string:tail\\\n@k\\q:int:3\n";
    folder.Write("kv.txt", std::vector<uint8_t>(text.begin(), text.end()));
    KelKeyValueStore back;
    ASSERT_TRUE(back.Load("kv.txt"));
    EXPECT_EQ(back.GetValueString("path"), "C:\\temp\\x");
    EXPECT_EQ(back.GetValueString("end"), "tail\\");
    EXPECT_EQ(back.GetValueInt("k\\q"), 3);
}

// A save that fails at any step returns false and leaves the old file as it was; a load that
// reads the file short returns false and takes nothing from it.
TEST(KelKeyValueStore, AFailedSaveKeepsTheOldFileAndAShortReadLoadsNothing) {
    using Step = KelFileFaults::Step;
    KelTestFolder folder;
    KelKeyValueStore store;
    store.SetValueInt("n", 1);
    ASSERT_TRUE(store.Save("kv.txt"));
    const std::vector<uint8_t> before = folder.Read("kv.txt");
    const std::pair<const char*, std::function<void()>> faults[] = {
        {"open", [] { KelFileFaults::FailOpens(1); }},
        {"flush", [] { KelFileFaults::FailNext(Step::Flush); }},
        {"sync", [] { KelFileFaults::FailNext(Step::Sync); }},
        {"close", [] { KelFileFaults::FailNext(Step::Close); }},
        {"rename", [] { KelFileFaults::FailNext(Step::Rename); }},
        {"cut write", [] { KelFileFaults::CutWritesAfter(3, true); }},
    };
    store.SetValueInt("n", 2);
    for (const auto& [what, arm] : faults) {
        arm();
        EXPECT_FALSE(store.Save("kv.txt")) << what;
        KelFileFaults::Clear();
        EXPECT_EQ(folder.Read("kv.txt"), before) << what;
    }

    KelFileFaults::ShortenNextRead(static_cast<int64_t>(before.size()) - 1);
    KelKeyValueStore back;
    EXPECT_FALSE(back.Load("kv.txt"));
    EXPECT_TRUE(back.Entries().empty());
    ASSERT_TRUE(back.Load("kv.txt"));
    EXPECT_EQ(back.GetValueInt("n"), 1);
}

} // namespace
