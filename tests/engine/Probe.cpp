/*
 * Backs the probes with one process-wide journal, which lasts until cleared, and registers
 * ProbeLink and SceneSeer as components.
 */
#include "Probe.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"

std::vector<std::string>& Probe::Journal() {
    static std::vector<std::string> s_journal;
    return s_journal;
}

ENG_REGISTER_COMPONENT(ProbeLink);

void SceneSeer::OnCreate() {
    found = eng::Engine::Get().FindObject(m_Look) != nullptr;
}

ENG_REGISTER_COMPONENT(SceneSeer);
