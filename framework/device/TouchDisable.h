#pragma once

#include <string>

// One named rule that switches touch receivers off by their priority.
struct TouchDisable {
    std::string m_disableName;
    int m_TouchDisablePri = 0;
    bool m_bTouchDisableGePri = false; // priority >= threshold
    bool m_bTouchDisableLePri = false; // priority <= threshold
    bool m_bTouchDisableLtPri = false; // priority < threshold

    bool Matches(int pri) const {
        return (m_bTouchDisableGePri && pri >= m_TouchDisablePri) ||
               (m_bTouchDisableLePri && pri <= m_TouchDisablePri) ||
               (m_bTouchDisableLtPri && pri < m_TouchDisablePri);
    }
};
