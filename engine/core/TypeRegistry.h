#pragma once

#include "engine/core/Fields.h"

#include <functional>
#include <memory>
#include <string>
#include <typeindex>

namespace eng {

class Component;

// A component type that templates can name: how to make one and how to read its fields.
struct TypeInfo {
    std::string name;
    int order = 0; // execution order of its per-frame hooks; lower runs first
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::function<bool(Component&, const Value&, FieldContext&)> applyFields;
};

class TypeRegistry {
public:
    // The first registration of a name wins.
    static bool Register(TypeInfo info);
    static const TypeInfo* Find(const std::string& name);
    static const TypeInfo* Find(std::type_index type);

    template <class T> static bool Register(const char* name, int order = 0) {
        TypeInfo info;
        info.name = name;
        info.order = order;
        info.type = typeid(T);
        info.create = [] { return std::unique_ptr<Component>(new T()); };
        info.applyFields = [](Component& c, const Value& v, FieldContext& ctx) {
            static const FieldList<T> s_fields = [] {
                FieldList<T> f;
                if constexpr (HasFields<T>::value) T::DescribeFields(f);
                return f;
            }();
            return s_fields.Apply(static_cast<T&>(c), v, ctx, {"type", "enabled"});
        };
        return Register(std::move(info));
    }
};

} // namespace eng

// Registers a component type under its own name; `order` sets its place in the frame.
#define ENG_REGISTER_COMPONENT(Type, ...)                                                                    \
    static const bool s_registered_component_##Type =                                                        \
        ::eng::TypeRegistry::Register<Type>(#Type, ##__VA_ARGS__)
// Same, under a chosen name (for types inside namespaces).
#define ENG_REGISTER_COMPONENT_AS(Type, Name, Id, ...)                                                       \
    static const bool s_registered_component_##Id = ::eng::TypeRegistry::Register<Type>(Name, ##__VA_ARGS__)
