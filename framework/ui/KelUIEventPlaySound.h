#pragma once

#include "framework/ui/KelUIEvent.h"

#include <string>

// Names the UI sound record its button plays on a click; it does nothing by itself.
class KelUIEventPlaySound : public KelUIEvent {
public:
    std::string m_SoundName;
    std::string m_SoundNameGUID;

    static void DescribeFields(eng::FieldList<KelUIEventPlaySound>& f);
};
