/*
 * Turns clip JSON into sorted curves and events, and works out a curve's value at a given time.
 * Load is the way in: it looks in a cache by path, and on a miss reads the JSON and has Parse fill
 * a new clip. Parse is lenient, reporting and skipping bad curves and events or falling back to
 * defaults, and fails only when the root is not an object. Evaluate depends on the key order that
 * Parse sets up. Loaded clips are shared as const, so one user cannot change them for another.
 */
#include "engine/anim/AnimClip.h"

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace eng {

namespace {

// Built on first use. A null entry means the path was tried and failed.
std::map<std::string, std::shared_ptr<const AnimClip>>& Cache() {
    static std::map<std::string, std::shared_ptr<const AnimClip>> s_cache;
    return s_cache;
}

struct PropertyName {
    const char* name;
    AnimProperty property;
};
// Both "alpha" and "color.a" drive the same channel.
constexpr PropertyName kProperties[] = {
    {"position.x", AnimProperty::PositionX}, {"position.y", AnimProperty::PositionY},
    {"position.z", AnimProperty::PositionZ}, {"rotation", AnimProperty::Rotation},
    {"scale.x", AnimProperty::ScaleX},       {"scale.y", AnimProperty::ScaleY},
    {"scale.z", AnimProperty::ScaleZ},       {"color.r", AnimProperty::ColorR},
    {"color.g", AnimProperty::ColorG},       {"color.b", AnimProperty::ColorB},
    {"color.a", AnimProperty::ColorA},       {"alpha", AnimProperty::ColorA},
    {"active", AnimProperty::Active},
};

void Fault(const std::string& file, const std::string& where, const std::string& what) {
    Log::Error("clip " + file + " at " + where + ": " + what);
}

bool Finite(double v) {
    return std::isfinite(v);
}

} // namespace

// Keys must be sorted by time. Outside their range the first or last value holds, and a curve
// without keys gives 0.
float AnimCurve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Finds the first key later than the time. The two checks above ensure there is one and that
    // another key stands before it, so stepping back is valid.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const AnimKey& k) { return t < k.time; });
    const AnimKey& b = *next;
    const AnimKey& a = *(next - 1);
    const float span = b.time - a.time;
    if (span <= 0) return b.value;
    float u = (time - a.time) / span;
    // The mode of the earlier key rules the stretch up to the next one. Step holds its value until
    // that key is reached.
    switch (a.interp) {
    case AnimInterp::Step:
        return a.value;
    case AnimInterp::Smooth:
        // Eases in and out: a quarter of the way, u = 0.25 becomes 0.0625 * 2.5 = 0.15625, so a
        // move from 0 to 10 stands at about 1.56.
        u = u * u * (3 - 2 * u);
        break;
    case AnimInterp::Linear:
        break;
    }
    return a.value + (b.value - a.value) * u;
}

// Adding a half before the cut rounds to the nearest frame: 1.24 seconds at 30 frames a second is
// 37.2 and gives 37.
int AnimClip::FrameCount() const {
    return static_cast<int>(static_cast<double>(m_length) * m_frameRate + 0.5);
}

bool AnimClip::Parse(const Value& v, const std::string& file, AnimClip& out) {
    if (!v.IsObject()) {
        Fault(file, "$", "expected an object");
        return false;
    }
    // Starts from a fresh clip, so settings absent from the JSON get their defaults and not values
    // left in out. When the root is not an object, out is left untouched.
    out = AnimClip();
    out.m_path = file;
    // Without a name in the JSON, the part of the path after the last slash serves, or the whole
    // path if it has none.
    const size_t slash = file.find_last_of('/');
    out.m_name =
        v["name"].IsString() ? v["name"].AsString() : file.substr(slash == std::string::npos ? 0 : slash + 1);

    float lastTime = 0;
    const Value& curves = v["curves"];
    if (!curves.IsNull() && !curves.IsArray()) Fault(file, "$.curves", "expected a list");
    for (size_t i = 0; curves.IsArray() && i < curves.Size(); ++i) {
        const Value& c = curves[i];
        const std::string where = "$.curves[" + std::to_string(i) + "]";
        AnimCurve curve;
        curve.path = c["path"].AsString();
        // A dot and an empty path both mean the bound root itself; AnimBinding tests only for the
        // empty one.
        if (curve.path == ".") curve.path.clear();
        const std::string& prop = c["property"].AsString();
        auto p = std::find_if(std::begin(kProperties), std::end(kProperties),
                              [&](const PropertyName& n) { return prop == n.name; });
        if (p == std::end(kProperties)) {
            Fault(file, where + ".property", "unknown property \"" + prop + "\"; curve skipped");
            continue;
        }
        curve.property = p->property;
        const Value& keys = c["keys"];
        // A single bad key drops the whole curve, since the remaining keys would describe a
        // different motion.
        bool ok = keys.IsArray();
        for (size_t k = 0; ok && k < keys.Size(); ++k) {
            const Value& key = keys[k];
            AnimKey ak;
            // The explicit size_t picks lookup by index; a plain 0 could also be read as a null
            // pointer for lookup by name.
            ok = key.IsArray() && key.Size() >= 2 && key[size_t{0}].IsNumber() && key[size_t{1}].IsNumber() &&
                 Finite(key[size_t{0}].AsNumber()) && Finite(key[size_t{1}].AsNumber());
            if (!ok) {
                Fault(file, where + ".keys[" + std::to_string(k) + "]", "expected [time, value, mode]");
                break;
            }
            ak.time = key[size_t{0}].AsFloat();
            ak.value = key[size_t{1}].AsFloat();
            // A key of just time and value yields an empty mode here and stays linear without a
            // report.
            const std::string& mode = key[size_t{2}].AsString();
            if (mode == "step")
                ak.interp = AnimInterp::Step;
            else if (mode == "smooth")
                ak.interp = AnimInterp::Smooth;
            else if (!mode.empty() && mode != "linear")
                Fault(file, where + ".keys[" + std::to_string(k) + "][2]",
                      "unknown mode \"" + mode + "\"; linear used");
            curve.keys.push_back(ak);
        }
        if (!ok) {
            // A bad key was already reported in the loop, so only the missing list is reported
            // here.
            if (!keys.IsArray()) Fault(file, where + ".keys", "expected a list; curve skipped");
            continue;
        }
        // Stable, so keys with equal times keep their written order. Two keys at 1 with values 0
        // and 5 make a jump: the curve runs towards 0 before that time and goes on from 5 after
        // it.
        std::stable_sort(curve.keys.begin(), curve.keys.end(),
                         [](const AnimKey& a, const AnimKey& b) { return a.time < b.time; });
        if (!curve.keys.empty()) lastTime = std::max(lastTime, curve.keys.back().time);
        out.m_curves.push_back(std::move(curve));
    }

    const Value& events = v["events"];
    for (size_t i = 0; events.IsArray() && i < events.Size(); ++i) {
        const Value& e = events[i];
        if (!e["time"].IsNumber() || !Finite(e["time"].AsNumber()) || !e["name"].IsString()) {
            Fault(file, "$.events[" + std::to_string(i) + "]",
                  "expected {\"time\", \"name\"}; event skipped");
            continue;
        }
        // Events count towards the default length too, so a late event is not cut off by curves
        // that end earlier.
        out.m_events.push_back({e["time"].AsFloat(), e["name"].AsString()});
        lastTime = std::max(lastTime, out.m_events.back().time);
    }
    // Events are sent in this order; those at the same time go out as written.
    std::stable_sort(out.m_events.begin(), out.m_events.end(),
                     [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });

    // The time of the last key or event, kept unless a valid length is given. A given length may
    // be shorter than this, or 0.
    out.m_length = lastTime;
    if (v.Has("length")) {
        const double length = v["length"].AsNumber(-1);
        if (!v["length"].IsNumber() || !Finite(length) || length < 0)
            Fault(file, "$.length", "expected a length of 0 or more seconds; the last key's time used");
        else
            out.m_length = static_cast<float>(length);
    }
    if (v.Has("frameRate")) {
        const double rate = v["frameRate"].AsNumber(-1);
        // Rates above 1000 are refused as well, and a refused rate leaves the default in place.
        if (!v["frameRate"].IsNumber() || !Finite(rate) || rate <= 0 || rate > 1000)
            Fault(file, "$.frameRate", "expected a frame rate above 0; 30 used");
        else
            out.m_frameRate = static_cast<float>(rate);
    }
    const std::string& wrap = v["wrapMode"].AsString();
    if (wrap == "loop")
        out.m_wrap = AnimWrap::Loop;
    else if (wrap == "clampForever")
        out.m_wrap = AnimWrap::ClampForever;
    else if (!wrap.empty() && wrap != "once")
        Fault(file, "$.wrapMode", "unknown wrap mode \"" + wrap + "\"; once used");
    return true;
}

// Gives null when the clip cannot be read or parsed. That null is cached too, so later calls
// return it without trying again until ClearCache.
std::shared_ptr<const AnimClip> AnimClip::Load(const std::string& path) {
    auto& cache = Cache();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    std::string error;
    const Value* v = Resources::LoadJson(path, error);
    std::shared_ptr<AnimClip> clip;
    if (!v) {
        Log::Error("clip " + path + ": " + error);
    } else {
        clip = std::make_shared<AnimClip>();
        if (!Parse(*v, path, *clip)) clip.reset();
    }
    cache.emplace(path, clip); // a broken clip is reported once
    return clip;
}

// Clips still held elsewhere stay alive through their shared pointers. A later Load of the same
// path makes a separate clip.
void AnimClip::ClearCache() {
    Cache().clear();
}

} // namespace eng
