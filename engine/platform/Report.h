#pragma once

#include "engine/core/Value.h"

#include <functional>
#include <string>

namespace eng {

// The JSON report written at exit. Each subsystem adds a named section; the report itself knows
// none of them.
class Report {
public:
    using Section = std::function<Value()>;

    // A later section of the same name replaces the earlier one.
    static void AddSection(const std::string& name, Section make);
    static void RemoveSection(const std::string& name);
    static Value Build(long frames);
    // One section alone, or null when there is none of that name.
    static Value BuildSection(const std::string& name);
    static bool Write(const std::string& file, long frames);
};

} // namespace eng
