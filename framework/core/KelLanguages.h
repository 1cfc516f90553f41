#pragma once

#include <cstdint>

// The languages the UI has template variants for.
enum class KelLanguages : int32_t { En = 0, Ja = 1, Ch = 2, Ko = 3 };
