/*
 * Keeps a table of named functions that the browser page can run through app_call, which goes to
 * Invoke.
 */
#include "engine/platform/PageCalls.h"

#include <map>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace eng {

namespace {
std::map<std::string, PageCalls::Call>& Calls() {
    // Built on first use, so Register works even during static initialisation.
    static std::map<std::string, PageCalls::Call> s_calls;
    return s_calls;
}
} // namespace

void PageCalls::Register(const std::string& name, Call call) {
    Calls()[name] = std::move(call);
}

std::optional<int> PageCalls::Invoke(const std::string& name, int argument) {
    auto it = Calls().find(name);
    // Calling an empty std::function would throw, so it counts as not registered.
    if (it == Calls().end() || !it->second) return std::nullopt;
    return it->second(argument);
}

} // namespace eng

#ifdef __EMSCRIPTEN__
// -1 when the program has no call of that name.
extern "C" EMSCRIPTEN_KEEPALIVE int app_call(const char* name, int argument) {
    return eng::PageCalls::Invoke(name ? name : "", argument).value_or(-1);
}
#endif
