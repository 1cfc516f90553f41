#pragma once

#include "framework/core/KelGameObject.h"

namespace GM::UI {

// The pause card over a game: its way out is labelled for where it leads, the title after an
// endless game or the mission list after a mission. Its buttons answer through their UI events.
class PauseCard : public KelGameObject {
public:
    void OnCreate() override;
};

} // namespace GM::UI
