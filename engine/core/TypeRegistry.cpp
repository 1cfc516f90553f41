/*
 * Keeps each component type's TypeInfo under its name, plus a map from C++ type to name, so a
 * lookup by type ends at the same entry as one by name.
 */
#include "engine/core/TypeRegistry.h"

#include <map>

namespace eng {

namespace {
struct Tables {
    std::map<std::string, TypeInfo> byName;
    std::map<std::type_index, std::string> byType;
};
Tables& Registry() {
    // Built on first use, so static registrars in other source files can run in whatever order
    // start-up gives them.
    static Tables s_tables;
    return s_tables;
}
} // namespace

bool TypeRegistry::Register(TypeInfo info) {
    Tables& t = Registry();
    if (t.byName.count(info.name)) return false;
    t.byType.emplace(info.type, info.name);
    std::string name = info.name;
    t.byName.emplace(std::move(name), std::move(info));
    return true;
}

const TypeInfo* TypeRegistry::Find(const std::string& name) {
    auto& byName = Registry().byName;
    auto it = byName.find(name);
    return it == byName.end() ? nullptr : &it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) {
    auto& t = Registry();
    auto it = t.byType.find(type);
    return it == t.byType.end() ? nullptr : Find(it->second);
}

} // namespace eng
