#pragma once

#include <functional>
#include <string>
#include <vector>

namespace eng {

// Class-wide state lives for the whole run. Every class that keeps some registers how to bring
// it back to its start, so whatever starts over (a test fixture) calls ResetAll() instead of
// knowing each class.
class ClassState {
public:
    // Always true, so a registration can initialise a constant at namespace scope.
    static bool Register(const char* name, std::function<void()> reset);
    // Destroys every scene object first (their destruction hooks still see the old state), then
    // runs every registered reset in the order of registration.
    static void ResetAll();
    static std::vector<std::string> Names();
};

} // namespace eng

// Registers `reset` (a function or lambda of no arguments) under `Id`, once per program.
#define ENG_REGISTER_CLASS_STATE(Id, reset)                                                                  \
    static const bool s_registered_class_state_##Id = ::eng::ClassState::Register(#Id, reset)
