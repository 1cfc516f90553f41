#pragma once

#include "framework/core/KelLanguages.h"

#include <string>

// A registered language and the code appended to template names for its screens.
struct LanguageData {
    KelLanguages m_Language = KelLanguages::En;
    std::string m_PrefabCode;
};
