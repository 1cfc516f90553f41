#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"

// The boot behaviour beside the system root: checks the content the game cannot run without (the
// run ends with status 1 when some is missing), registers the UI languages, frames the main camera,
// fixes the frame rate and the physics step, hands the ad ids over, connects the game service,
// creates the tutorial and save-notice objects and opens the title screen; afterwards it pumps the
// task tree and starts the sound cues on its second frame.
class Main : public eng::Behaviour {
public:
    float m_TouchOfsX = 0; // world units the hand adds to every touch, set on the boot scene
    float m_TouchOfsY = 0;

    static void DescribeFields(eng::FieldList<Main>& f);

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override { OnUpdate(); }
    void OnAppPause(bool paused) override;

    bool OnInit();
    bool OnUpdate();
    int GetSeq() const { return m_Seq; }

    // The published touch offset; (0, 0) until the first frame.
    static eng::Vec2 TouchOfs() { return {m_sTouchOfsX, m_sTouchOfsY}; }
    static eng::Vec2 GetGameScreenSize() { return {576, 1024}; }
    static void ResetClassState();

    static constexpr const char* TitlePath = "Resources/Prefabs/Title/Title";

    static float m_sTouchOfsX;
    static float m_sTouchOfsY;

private:
    int m_Seq = 0; // 0 after start-up, 10 after the first update, 20 after the second
};
