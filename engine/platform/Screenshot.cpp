/*
 * Queues file names for capture until TakeRequests hands over the whole batch in the order asked.
 */
#include "engine/platform/Screenshot.h"

namespace eng {

namespace {
std::vector<std::string>& ScreenshotRequests() {
    static std::vector<std::string> s_pending;
    return s_pending;
}
} // namespace

void Screenshot::Request(const std::string& file) {
    ScreenshotRequests().push_back(file);
}

bool Screenshot::Pending() {
    return !ScreenshotRequests().empty();
}

std::vector<std::string> Screenshot::TakeRequests() {
    auto out = std::move(ScreenshotRequests());
    // A moved-from vector has no promised content; clearing it makes Pending false again.
    ScreenshotRequests().clear();
    return out;
}

} // namespace eng
