#pragma once

#include "engine/core/Value.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {

// What a clip does when its time runs past its length.
enum class AnimWrap {
    Once,         // stop at the end (a clip animation then rewinds)
    Loop,         // start again from 0
    ClampForever, // hold the last frame and keep playing
};

// Which property of a scene object a curve drives.
enum class AnimProperty {
    PositionX,
    PositionY,
    PositionZ,
    Rotation,
    ScaleX,
    ScaleY,
    ScaleZ,
    ColorR,
    ColorG,
    ColorB,
    ColorA, // colour of a picture, image or text on the object
    Active, // above 0.5 is active
};

enum class AnimInterp { Linear, Step, Smooth };

struct AnimKey {
    float time = 0;
    float value = 0;
    AnimInterp interp = AnimInterp::Linear; // how the value goes from this key to the next
};

struct AnimCurve {
    std::string path; // object below the player, "a/b"; "" is the player's own object
    AnimProperty property = AnimProperty::PositionX;
    std::vector<AnimKey> keys; // sorted by time

    float Evaluate(float time) const;
};

struct AnimEvent {
    float time = 0;
    std::string name; // the method called on the behaviours of the player's object
};

// Curves over time on properties of objects below a player, with named events.
// Content: a JSON file, "Resources/Anim/Name" → Name.json:
//   {"name": "Title_in", "length": 1.0, "frameRate": 30, "wrapMode": "once" | "loop" | "clampForever",
//    "curves": [{"path": "Logo", "property": "position.x", "keys": [[0, 0], [0.5, 80, "smooth"], [1, 0]]}],
//    "events": [{"time": 0.5, "name": "OnHalf"}]}
// Properties: position.x/y/z, rotation, scale.x/y/z, color.r/g/b/a, alpha (same as color.a), active.
// Key modes: "linear" (default), "step", "smooth".
class AnimClip {
public:
    // Loads and keeps a clip by content path; null (and one logged error) when missing or broken.
    static std::shared_ptr<const AnimClip> Load(const std::string& path);
    static void ClearCache();
    // Reads a clip description; `file` names it in error lines. False on a fault that spoils the clip.
    static bool Parse(const Value& v, const std::string& file, AnimClip& out);

    const std::string& Name() const { return m_name; }
    const std::string& Path() const { return m_path; }
    float Length() const { return m_length; }
    float FrameRate() const { return m_frameRate; }
    // Length × frame rate, rounded half up: a 1.0 s clip at 30 fps has 30 frames.
    int FrameCount() const;
    AnimWrap Wrap() const { return m_wrap; }
    bool Loops() const { return m_wrap == AnimWrap::Loop; }
    const std::vector<AnimCurve>& Curves() const { return m_curves; }
    const std::vector<AnimEvent>& Events() const { return m_events; } // sorted by time

private:
    std::string m_name;
    std::string m_path;
    float m_length = 0;
    float m_frameRate = 30;
    AnimWrap m_wrap = AnimWrap::Once;
    std::vector<AnimCurve> m_curves;
    std::vector<AnimEvent> m_events;
};

} // namespace eng
