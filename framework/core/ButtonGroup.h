#pragma once

#include <string>

// A named switch that enables or disables every button of the group.
struct ButtonGroup {
    std::string GroupName;
    bool ButtonEnableMask = true;
};
