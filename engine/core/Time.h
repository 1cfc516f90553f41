#pragma once

namespace eng {

// The time bases of the frame loop.
class Time {
public:
    static float Delta() { return s_delta; }         // seconds since the previous frame
    static float FixedStep() { return s_fixedStep; } // seconds per physics step
    static void SetFixedStep(float seconds);
    static long FrameCount() { return s_frameCount; } // frames begun since start
    static double Elapsed() { return s_elapsed; }     // sum of frame deltas
    static int TargetFrameRate() { return s_targetFrameRate; }
    static void SetTargetFrameRate(int fps) { s_targetFrameRate = fps; }
    static int VSyncCount() { return s_vsync; }
    static void SetVSyncCount(int n) { s_vsync = n; }

private:
    friend class Engine;
    static inline float s_delta = 1.0f / 60.0f;
    static inline float s_fixedStep = 0.01f;
    static inline long s_frameCount = 0;
    static inline double s_elapsed = 0;
    static inline int s_targetFrameRate = 60;
    static inline int s_vsync = 0;
};

} // namespace eng
