#pragma once

#include "framework/core/KelGameObject.h"

namespace GM::UI {

// The title screen: shows the version and keeps the banner ad up while the screen exists. Its
// buttons lead on through the UI events of its template.
class Title : public KelGameObject {
public:
    void OnCreate() override;
    void OnDestroyed() override;
};

} // namespace GM::UI
