#pragma once

#include <functional>
#include <string>
#include <vector>

namespace eng {

class Component;
class SceneObject;

// Clip events call a method by name on the behaviours of the player's object. A behaviour type
// makes a method callable this way with ENG_REGISTER_ANIM_EVENT(Type, Method) in its .cpp.
class AnimEvents {
public:
    struct Receiver {
        std::string name;
        std::function<bool(Component&)> call; // false when the component is not of the type
    };

    template <class T> static bool Register(const char* name, void (T::*method)()) {
        Receivers().push_back({name, [method](Component& c) {
                                   T* t = dynamic_cast<T*>(&c);
                                   if (t) (t->*method)();
                                   return t != nullptr;
                               }});
        return true;
    }

    // Calls `name` on every component of `object` that has it; the number of calls made.
    static int Send(SceneObject& object, const std::string& name);
    static std::vector<Receiver>& Receivers();
};

} // namespace eng

#define ENG_REGISTER_ANIM_EVENT(Type, Method)                                                                \
    static const bool s_registered_anim_event_##Type##_##Method =                                            \
        ::eng::AnimEvents::Register<Type>(#Method, &Type::Method)
