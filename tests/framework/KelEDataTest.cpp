#include "framework/files/KelEIData.h"
#include "framework/files/KelESData.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <set>

namespace {

// Makes the next fresh key `key` by feeding the matching uniform number.
struct ForcedKey {
    // FreshKey multiplies the number by 31 and cuts off the fraction. Aiming at the middle of a
    // step avoids rounding trouble: key 5 gives 5.5 / 31, which comes back as 5.5 and is cut to 5.
    explicit ForcedKey(int key) {
        KelEData::SetRandomSource([key] { return (static_cast<float>(key) + 0.5f) / 31.0f; });
    }
    // The source is shared by all values, so the default has to return before the next test.
    ~ForcedKey() { KelEData::SetRandomSource(nullptr); }
};

std::vector<uint8_t> Bytes(std::initializer_list<int> list) {
    std::vector<uint8_t> v;
    for (int b : list)
        v.push_back(static_cast<uint8_t>(b));
    return v;
}

// The sum is taken over the masked bytes, not the plain ones.
struct IntCase {
    int32_t value;
    int key;
    std::vector<uint8_t> masked;
    int32_t sum;
};

TEST(KelEData, MasksIntegersToKnownBytes) {
    // With key 1 the bytes 01 02 03 04 are rotated right by 1, 2, 3 and 4, giving 80 80 60 40 with
    // the sum 128 + 128 + 96 + 64 = 416. With key 5 the last byte is rotated by 8, which leaves it
    // unchanged.
    const IntCase cases[] = {
        {1, 0, Bytes({0x00, 0x00, 0x00, 0x20}), 32},
        {1, 5, Bytes({0x00, 0x00, 0x00, 0x01}), 1},
        {0x01020304, 1, Bytes({0x80, 0x80, 0x60, 0x40}), 416},
        {0, 13, Bytes({0, 0, 0, 0}), 0},
    };
    for (const IntCase& c : cases) {
        ForcedKey forced(c.key);
        KelEIData v(c.value);
        EXPECT_EQ(v.Bytes(), c.masked) << "value " << c.value << " key " << c.key;
        EXPECT_EQ(v.Sum(), c.sum);
        EXPECT_EQ(v.Key(), c.key);
        EXPECT_EQ(v.Get(), c.value);
    }
}

TEST(KelEData, AllOnesAndZeroAreTheSameUnderEveryKey) {
    for (int key = 0; key <= 31; ++key) {
        KelEIData minusOne, zero;
        // SetEncData takes plain bytes and masks them with the given key. Rotating a byte of all
        // ones or all zeros changes nothing, so the sums are 4 * 255 = 1020 and 0 for each key.
        minusOne.SetEncData(Bytes({0xFF, 0xFF, 0xFF, 0xFF}), 0, 4, key);
        zero.SetEncData(Bytes({0, 0, 0, 0}), 0, 4, key);
        EXPECT_EQ(minusOne.Bytes(), Bytes({0xFF, 0xFF, 0xFF, 0xFF}));
        EXPECT_EQ(minusOne.Sum(), 1020);
        EXPECT_EQ(minusOne.Get(), -1);
        EXPECT_EQ(zero.Sum(), 0);
        EXPECT_EQ(zero.Get(), 0);
    }
}

TEST(KelEData, StoredFormOfOneWithKeyZero) {
    ForcedKey forced(0);
    KelEIData v(1);
    // Four big-endian numbers and then the masked bytes. The third number is the sum, 0x20, and
    // the fourth the count of masked bytes, 4.
    EXPECT_EQ(v.GetArray(), Bytes({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x20, 0, 0, 0, 4, 0, 0, 0, 0x20}));
}

TEST(KelEData, MasksStrings) {
    ForcedKey forced(2);
    KelESData s("abc");
    // The letters 61 62 63 are rotated right by 2, 3 and 4 for key 2.
    EXPECT_EQ(s.Bytes(), Bytes({0x58, 0x4C, 0x36}));
    EXPECT_EQ(s.Sum(), 218);
    EXPECT_EQ(s.Get(), "abc");
    EXPECT_EQ(s.GetArray().size(), 16u + 3u);
}

TEST(KelEData, EveryAssignmentTakesAFreshKey) {
    KelEData::SeedRandom(7);
    KelEIData v;
    std::set<int32_t> keys;
    for (int i = 0; i < 20; ++i) {
        v.Set(5);
        keys.insert(v.Key());
        EXPECT_EQ(v.Get(), 5);
        EXPECT_GE(v.Key(), 0);
        EXPECT_LE(v.Key(), 31);
    }
    // Keys may repeat by chance among 20 draws, so the test asks only that they are not all the
    // same.
    EXPECT_GT(keys.size(), 1u);
}

TEST(KelEData, KeyIsThirtyOneOnlyAtTheTopOfTheRange) {
    KelEData::SetRandomSource([] { return 1.0f; });
    EXPECT_EQ(KelEData::FreshKey(), 31);
    // 0.9999 * 31 is about 30.997 and is cut to 30, so 31 needs exactly 1.0.
    KelEData::SetRandomSource([] { return 0.9999f; });
    EXPECT_EQ(KelEData::FreshKey(), 30);
    KelEData::SetRandomSource(nullptr);
}

TEST(KelEData, ArithmeticWrapsAndComparesSigned) {
    KelEIData max(INT32_MAX), one(1), minusTwo(-2);
    max.Add(one);
    EXPECT_EQ(max.Get(), INT32_MIN);
    KelEIData a(INT32_MIN);
    a.Sub(one);
    EXPECT_EQ(a.Get(), INT32_MAX);
    KelEIData big(0x10000);
    // The product is 2 to the power of 32, whose low 32 bits are all zero.
    big.Mul(KelEIData(0x10000));
    EXPECT_EQ(big.Get(), 0);
    EXPECT_TRUE(minusTwo.Lt(one));
    EXPECT_TRUE(one.Gt(minusTwo));
    EXPECT_TRUE(one.Ge(KelEIData(1)) && one.Le(KelEIData(1)) && one.Eq(KelEIData(1)));
    EXPECT_FALSE(one.Lt(KelEIData(1)));
}

TEST(KelEData, EmptyValuesReadAsDefaults) {
    KelEIData i;
    KelESData s;
    EXPECT_EQ(i.Get(), 0);
    EXPECT_TRUE(i.IsZero());
    EXPECT_TRUE(i.Tst());
    // An empty value holds no bytes at all, unlike a stored 0 with its four masked zero bytes, but
    // reads the same.
    EXPECT_EQ(i.Size(), 0);
    EXPECT_EQ(s.Get(), "");
    EXPECT_EQ(i.EDataType(), KelEData::Types::Int);
    EXPECT_EQ(s.EDataType(), KelEData::Types::Str);
}

TEST(KelEData, StringEqualityIsCaseSensitive) {
    EXPECT_FALSE(KelESData("A").Eq(KelESData("a")));
    EXPECT_TRUE(KelESData("日本").Eq("日本"));
}

TEST(KelEData, SetArrayChecksTheSumAndTheFraming) {
    KelEIData source(123456);
    std::vector<uint8_t> stored = source.GetArray();

    KelEIData copy;
    EXPECT_TRUE(copy.SetArray(stored));
    EXPECT_EQ(copy.Get(), 123456);

    std::vector<uint8_t> tampered = stored;
    // Changing one bit of the last masked byte changes the sum, so it no longer matches the one in
    // the header.
    tampered.back() ^= 0x01;
    KelEIData t;
    EXPECT_FALSE(t.SetArray(tampered));
    EXPECT_EQ(t.Size(), 4); // loaded all the same

    struct Broken {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<uint8_t> tooLong = stored;
    tooLong[15] = 5; // says five masked bytes, four follow
    std::vector<uint8_t> negative = stored;
    // Sets the top bit of the big-endian size at bytes 12 to 15, which makes it negative.
    negative[12] = 0x80;
    const Broken broken[] = {
        {"short header", Bytes({0, 0, 0})}, {"size beyond data", tooLong}, {"negative size", negative}};
    for (const Broken& b : broken) {
        // A wrong sum still loads the bytes, but broken framing must be refused before anything is
        // changed; the 77 would reveal a partial load.
        KelEIData v(77);
        EXPECT_FALSE(v.SetArray(b.bytes)) << b.what;
        EXPECT_EQ(v.Get(), 77) << b.what << ": a rejected form leaves the value alone";
    }
}

TEST(KelEData, AnyKeyFromAFileUnmasksSafely) {
    // Keys from outside bytes can be anything; the byte after the first always steps within 0..255.
    for (int32_t key : {INT32_MAX, INT32_MIN, -1, 255, 256}) {
        // Masking and unmasking under the key are each other's inverse, both ways round.
        const uint8_t plain[] = {0x12, 0x34, 0x56, 0x78};
        KelEIData masked;
        masked.SetEncData(plain, 0, 4, key);
        EXPECT_EQ(masked.Get(), 0x12345678) << key;
        KelEIData fromFile;
        fromFile.Set(plain, 0, 4, key, 0); // the same bytes, read as already masked
        uint8_t unmasked[4];
        KelEData::SetByteArrayInt(fromFile.Get(), unmasked, 0);
        KelEIData remasked;
        remasked.SetEncData(unmasked, 0, 4, key);
        EXPECT_EQ(remasked.Bytes(), std::vector<uint8_t>(plain, plain + 4)) << key;
    }
}

TEST(KelEData, PackedSevenByteForm) {
    // One byte of key, two of sum with the high byte first, 0x01A0 = 416, and four masked bytes. A
    // shorter array leaves the value empty.
    KelEIData v(Bytes({1, 0x01, 0xA0, 0x80, 0x80, 0x60, 0x40}));
    EXPECT_EQ(v.Key(), 1);
    EXPECT_EQ(v.Sum(), 416);
    EXPECT_EQ(v.Get(), 0x01020304);
    KelEIData shortForm(Bytes({1, 2, 3}));
    EXPECT_EQ(shortForm.Size(), 0);
}

TEST(KelEData, SetTakesMaskedBytesWithinTheData) {
    KelEIData v;
    std::vector<uint8_t> data = Bytes({9, 0x80, 0x80});
    v.Set(data, 1, 4, 1, 0); // asks for more than is there
    EXPECT_EQ(v.Size(), 2);
    // Two bytes follow offset 1. Turned back by 1 and 2 bits, 80 80 becomes 01 02.
    EXPECT_EQ(v.Get(), 0x0102); // fewer than four bytes read most significant first
    // Offsets beyond the data, as a damaged file can give them, read nothing.
    for (size_t idx : {size_t{3}, size_t{10}, SIZE_MAX / 2 + 1, SIZE_MAX}) {
        // Adding the length to a huge offset would wrap round: SIZE_MAX + 4 is 3, which looks like
        // the end of these three bytes. The range check must not be fooled by that.
        v.Set(data, idx, 4, 1, 0);
        EXPECT_EQ(v.Size(), 0) << "offset " << idx;
    }
}

TEST(KelEData, CopyIsIndependent) {
    KelEIData a(42), b;
    b.Copy(&a);
    // Changing the source after the copy shows that the bytes are not shared.
    a.Set(7);
    EXPECT_EQ(b.Get(), 42);
    b.Copy(nullptr);
    EXPECT_EQ(b.Get(), 42);
}

TEST(KelEData, RotationsUndoEachOther) {
    // Goes beyond 0 to 7 on both sides, since key plus position can exceed a byte's eight bits.
    for (int n = 0; n < 256; ++n)
        for (int rot = -1; rot < 20; ++rot)
            EXPECT_EQ(KelEData::RotationL(KelEData::RotationR(static_cast<uint8_t>(n), rot), rot), n);
    EXPECT_EQ(KelEData::RotationR(0x01, 1), 0x80);
    EXPECT_EQ(KelEData::RotationL(0x80, 1), 0x01);
    EXPECT_EQ(KelEData::RotationR(0x01, 0), 0x01);
}

} // namespace
