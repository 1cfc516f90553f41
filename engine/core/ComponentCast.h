#pragma once

#include "engine/core/Component.h"

#include <cstddef>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace eng {

// dynamic_cast<T*> of a component, remembered per concrete component type: the type system is asked
// once for each concrete type and T, then a short table of type pointers answers. GetComponent runs
// in per-frame walks, where dynamic_cast (with its name compares) was a large part of the frame.
// Main thread only, like the scene graph itself.
template <class T> T* ComponentCast(Component* c) {
    if constexpr (std::is_same_v<T, Component>) {
        return c;
    } else {
        if (!c) return nullptr;
        struct Known {
            const std::type_info* type;
            std::ptrdiff_t offset; // from the Component to the T inside the same object
            bool match;
        };
        static std::vector<Known> s_known;
        const std::type_info* type = &typeid(*c);
        for (const Known& k : s_known)
            if (k.type == type)
                return k.match ? reinterpret_cast<T*>(reinterpret_cast<char*>(c) + k.offset) : nullptr;
        T* t = dynamic_cast<T*>(c);
        s_known.push_back(
            {type, t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : 0, t != nullptr});
        return t;
    }
}

} // namespace eng
