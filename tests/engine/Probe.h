#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

// A behaviour that writes every hook it receives to a shared journal, for life-cycle tests.
class Probe : public eng::Behaviour {
public:
    static std::vector<std::string>& Journal();

    std::string tag = "probe";
    // Called from the per-frame hook, once, when set.
    std::function<void(Probe&)> onFrame;

    void OnCreate() override { Journal().push_back(tag + ":create"); }
    void OnEnabled() override { Journal().push_back(tag + ":enable"); }
    void OnDisabled() override { Journal().push_back(tag + ":disable"); }
    void OnDestroyed() override { Journal().push_back(tag + ":destroy"); }
    void OnFirstFrame() override { Journal().push_back(tag + ":first"); }
    void OnFrame() override {
        Journal().push_back(tag + ":frame");
        if (onFrame) {
            auto f = std::move(onFrame);
            onFrame = nullptr;
            f(*this);
        }
    }
    void OnAfterFrame() override { Journal().push_back(tag + ":after"); }
};

// A behaviour with one field of each kind templates can set.
class ProbeLink : public eng::Behaviour {
public:
    eng::Ref<eng::SceneObject> m_Target;
    eng::Ref<ProbeLink> m_Probe;
    int m_Count = 0;
    std::vector<std::string> m_Names;
    eng::Color m_Tint;
    bool createdWithTarget = false; // the reference was already bound when the creation hook ran

    static void DescribeFields(eng::FieldList<ProbeLink>& f) {
        f.Add("m_Target", &ProbeLink::m_Target)
            .Add("m_Probe", &ProbeLink::m_Probe)
            .Add("m_Count", &ProbeLink::m_Count)
            .Add("m_Names", &ProbeLink::m_Names)
            .Add("m_Tint", &ProbeLink::m_Tint);
    }
    void OnCreate() override { createdWithTarget = m_Target.Path().empty() || m_Target.Get() != nullptr; }
};

// Looks for another object by name when it is created, to show what exists at that moment.
class SceneSeer : public eng::Behaviour {
public:
    std::string m_Look;
    bool found = false;
    static void DescribeFields(eng::FieldList<SceneSeer>& f) { f.Add("m_Look", &SceneSeer::m_Look); }
    void OnCreate() override;
};
