#pragma once

#include "engine/platform/DesktopMethods.h"

#include <functional>
#include <string>

namespace eng {

// The desktop's activity methods: exit dialog and permissions (nothing to ask on the desktop),
// sharing (logged) and analytics (one JSON line per event in the state folder).
class DesktopActivity {
public:
    static constexpr const char* kAnalyticsFile = "analytics.log";

    // `logFolder` gives the analytics log's folder, "" when there is none.
    explicit DesktopActivity(std::function<std::string()> logFolder);

    void AddMethods(DesktopMethodTable& table);
    bool TrackEvent(const std::string& name);

private:
    std::function<std::string()> m_logFolder;
};

} // namespace eng
