#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"

#include <string>

// A UI button. Minimal for now: it carries its name and joins the system root's registry while
// it lives; clicks, sounds and animations come with the UI buttons proper.
class KelUIButton : public eng::Behaviour {
public:
    const std::string& ButtonName() const { return _buttonName; }
    void SetButtonName(std::string name) { _buttonName = std::move(name); }

    void OnCreate() override;
    void OnDestroyed() override;

    static void DescribeFields(eng::FieldList<KelUIButton>& f) { f.Add("_buttonName", &KelUIButton::_buttonName); }

private:
    std::string _buttonName;
};
