#pragma once

#include <string>
#include <vector>

namespace eng {

// PNG captures of the frame just drawn, taken by the app loop before the frame is shown.
class Screenshot {
public:
    static void Request(const std::string& file);
    static std::vector<std::string> TakeRequests();
    static bool Pending(); // a capture waits for the next frame
};

} // namespace eng
