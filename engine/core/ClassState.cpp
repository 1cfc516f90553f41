/*
 * Collects named reset functions in one growing list, filled by static initialisers, and runs them
 * after the engine's own reset.
 */
#include "engine/core/ClassState.h"

#include "engine/core/Engine.h"

#include <utility>

namespace eng {

namespace {

struct ClassStateEntry {
    std::string name;
    std::function<void()> reset;
};

// Made on first use: registrations run while other units are still being initialised.
std::vector<ClassStateEntry>& ClassStateEntries() {
    static std::vector<ClassStateEntry> s_entries;
    return s_entries;
}

} // namespace

bool ClassState::Register(const char* name, std::function<void()> reset) {
    // Names are not checked for duplicates: registering one twice adds two entries, and both
    // resets run.
    ClassStateEntries().push_back({name, std::move(reset)});
    return true;
}

void ClassState::ResetAll() {
    Engine::Get().Reset();
    for (const ClassStateEntry& e : ClassStateEntries())
        e.reset();
}

std::vector<std::string> ClassState::Names() {
    std::vector<std::string> names;
    for (const ClassStateEntry& e : ClassStateEntries())
        names.push_back(e.name);
    return names;
}

} // namespace eng
