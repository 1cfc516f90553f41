/*
 * Checks that converting times between the file clock and the system clock loses nothing in either
 * direction.
 */
#include "engine/platform/FileTime.h"

#include <gtest/gtest.h>

namespace {

TEST(FileTimeTest, SystemTimesRoundTripThroughFileTimes) {
    using namespace std::chrono;
    const auto now = std::filesystem::file_time_type::clock::now();
    EXPECT_EQ(eng::FileTimeFromSys(eng::FileTimeToSys(now)), now);
    // A time set from the system clock reads back as that time.
    const sys_time<microseconds> when{microseconds(1767225600123456)}; // 2026-01-01 00:00:00.123456
    EXPECT_EQ(time_point_cast<microseconds>(eng::FileTimeToSys(eng::FileTimeFromSys(when))), when);
    // The standard library's own conversions give the expected value, so any rounding by the file
    // clock's tick shows equally on both sides.
    EXPECT_EQ(eng::FileTimeToSys(eng::FileTimeFromSys(when)),
              std::filesystem::file_time_type::clock::to_sys(
                  std::filesystem::file_time_type::clock::from_sys(when)));
}

} // namespace
