#include "engine/platform/Screenshot.h"

namespace eng {

namespace {
std::vector<std::string>& Pending() {
    static std::vector<std::string> s_pending;
    return s_pending;
}
} // namespace

void Screenshot::Request(const std::string& file) { Pending().push_back(file); }

std::vector<std::string> Screenshot::TakeRequests() {
    auto out = std::move(Pending());
    Pending().clear();
    return out;
}

} // namespace eng
