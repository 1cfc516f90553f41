#include "engine/core/Time.h"

namespace eng {

void Time::SetFixedStep(float seconds) {
    // A zero or negative step would stall the accumulator loop.
    if (seconds > 0.0001f) s_fixedStep = seconds;
}

} // namespace eng
