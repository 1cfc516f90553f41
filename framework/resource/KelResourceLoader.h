#pragma once

#include "engine/core/Behaviour.h"

#include <string>
#include <vector>

// The base of the boot loader the system root drives: Load() once, then IsBusy() every frame
// until it answers false.
class KelResourceLoader : public eng::Behaviour {
public:
    std::vector<std::string> m_LoadGroup;

    void Load() { Initialize(); }
    bool IsBusy() { return Loading(); }
    void LoadRequest(const std::vector<std::string>& loadGroup) {}

protected:
    virtual void Initialize() {}
    virtual bool Loading() { return false; }
    virtual void OnLoadRequest() {}
    virtual void OnLoadComplete() {}
};
