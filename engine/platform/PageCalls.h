#pragma once

#include <functional>
#include <optional>
#include <string>

namespace eng {

// Calls the browser page may make into the running program by name, with one whole number and
// a whole number back (the page reaches them through app_call).
class PageCalls {
public:
    using Call = std::function<int(int)>;

    // A later call of the same name replaces the earlier one.
    static void Register(const std::string& name, Call call);
    // The call's answer, or nothing when no call has that name.
    static std::optional<int> Invoke(const std::string& name, int argument);
};

} // namespace eng
