#pragma once

#include "engine/platform/DesktopMethods.h"

#include <functional>
#include <string>

namespace eng {

// The desktop's system-bridge methods: the storage paths and the other apps (none installed).
class DesktopSystem {
public:
    // `dataFolder` gives the save folder, "" when there is none; `home` is $HOME ("" when unset).
    DesktopSystem(std::function<std::string()> dataFolder, std::string home);

    void AddMethods(DesktopMethodTable& table);

private:
    std::function<std::string()> m_dataFolder;
    std::string m_home;
};

} // namespace eng
