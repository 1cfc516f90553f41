#include "Probe.h"

#include "engine/core/TypeRegistry.h"

std::vector<std::string>& Probe::Journal() {
    static std::vector<std::string> s_journal;
    return s_journal;
}

ENG_REGISTER_COMPONENT(ProbeLink);
