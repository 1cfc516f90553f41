#pragma once

#include <chrono>
#include <filesystem>

namespace eng {

// File times as system-clock times and back, for standard libraries whose file clock lacks
// to_sys and from_sys. libc++'s file clock counts from the system clock's epoch.
inline std::chrono::time_point<std::chrono::system_clock, std::filesystem::file_time_type::duration>
FileTimeToSys(std::filesystem::file_time_type t) {
#if defined(_LIBCPP_VERSION)
    return std::chrono::time_point<std::chrono::system_clock, std::filesystem::file_time_type::duration>(
        t.time_since_epoch());
#else
    return std::filesystem::file_time_type::clock::to_sys(t);
#endif
}

template <class Duration>
std::filesystem::file_time_type
FileTimeFromSys(std::chrono::time_point<std::chrono::system_clock, Duration> t) {
#if defined(_LIBCPP_VERSION)
    return std::filesystem::file_time_type(
        std::chrono::duration_cast<std::filesystem::file_time_type::duration>(t.time_since_epoch()));
#else
    return std::filesystem::file_time_type::clock::from_sys(t);
#endif
}

} // namespace eng
