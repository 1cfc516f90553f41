/*
 * Registers the component and binds its two sound fields to their serialized names; no code here
 * plays anything.
 */
#include "framework/ui/KelUIEventPlaySound.h"

#include "engine/core/TypeRegistry.h"

ENG_REGISTER_COMPONENT(KelUIEventPlaySound);

void KelUIEventPlaySound::DescribeFields(eng::FieldList<KelUIEventPlaySound>& f) {
    DescribeCommon(f);
    f.Add("m_SoundName", &KelUIEventPlaySound::m_SoundName)
        .Add("m_SoundNameGUID", &KelUIEventPlaySound::m_SoundNameGUID);
}
