#pragma once

#include "engine/core/Behaviour.h"

// Marks a scene object that exists only for development (debug panels, test buttons): in a
// release build it destroys its object, with everything below it, as soon as it is created.
class KelDevelopObject : public eng::Behaviour {
public:
    void OnCreate() override;
};
