/*
 * Starts a UI sound by handing its stored fields to KelAudio.
 */
#include "framework/ui/KelUISoundData.h"

#include "framework/audio/KelAudio.h"

void KelUISoundData::Play() const {
    KelAudio::CancelPlay(m_Chanel, m_Group, m_Name, m_Volume);
}
