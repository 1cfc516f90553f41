/*
 * Runs the method a clip event names on an object's components, through a shared table of
 * receivers that registration fills.
 */
#include "engine/anim/AnimEvents.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

#include <set>

namespace eng {

std::vector<AnimEvents::Receiver>& AnimEvents::Receivers() {
    static std::vector<Receiver> s_receivers;
    return s_receivers;
}

int AnimEvents::Send(SceneObject& object, const std::string& name) {
    // The handle turns null if a receiver destroys the object, which ends the loop before the
    // object is touched again.
    auto handle = object.GetHandle();
    int calls = 0;
    // Index loop: a receiver may add components to its object.
    for (size_t i = 0; handle && i < object.ComponentCount(); ++i) {
        Component* c = object.ComponentAt(i);
        if (c->IsDestroying()) continue;
        // At most one receiver runs per component, even when a base and a derived type both
        // register the name.
        for (const Receiver& r : Receivers())
            if (r.name == name && r.call(*c)) {
                ++calls;
                break;
            }
    }
    if (calls == 0) {
        static std::set<std::string> s_warned;
        if (s_warned.insert(object.Name() + "\n" + name).second)
            Log::Warn("clip event \"" + name + "\" has no receiver on \"" + object.Name() + "\"");
    }
    return calls;
}

} // namespace eng
