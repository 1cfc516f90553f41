/*
 * Drives the objects below a root from the curves and events of one clip. Bind looks up each
 * curve's target once and stores it at the curve's own index; Apply walks both lists together and
 * writes one channel per curve. SendPassEvents cuts a span of play time into windows of clip time
 * and hands them to SendEvents. Objects are held by handle and looked up again at each use,
 * because they can vanish between calls or during an event.
 */
#include "engine/anim/AnimBinding.h"

#include "engine/anim/AnimClip.h"
#include "engine/anim/AnimEvents.h"
#include "engine/anim/AnimTargets.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace eng {

// Replaces any earlier binding. A null clip leaves no targets, and Apply and the event calls then
// do nothing.
void AnimBinding::Bind(std::shared_ptr<const AnimClip> clip, SceneObject& root) {
    m_clip = std::move(clip);
    m_root = root.GetHandle();
    m_targets.clear();
    if (!m_clip) return;
    for (const AnimCurve& curve : m_clip->Curves()) {
        Target t;
        SceneObject* o = curve.path.empty() ? &root : root.Find(curve.path);
        if (!o) {
            Log::Warn("clip " + m_clip->Path() + ": no object \"" + curve.path + "\" below \"" + root.Name() +
                      "\"");
        } else {
            t.object = o->GetHandle();
            // This range test needs the four colour properties to stay next to each other in the
            // enum, from ColorR to ColorA.
            const bool colour =
                curve.property >= AnimProperty::ColorR && curve.property <= AnimProperty::ColorA;
            if (colour) {
                Component* c = nullptr;
                // The pointer found must lie inside the ColorTargets() list, since the subtraction
                // turns it into an index. If nothing is found the index stays -1 and Apply skips
                // the curve.
                if (const AnimTargets::ColorTarget* ct = AnimTargets::FindColor(*o, c)) {
                    t.colorComponent = c->GetHandle();
                    t.colorTarget = static_cast<int>(ct - AnimTargets::ColorTargets().data());
                }
            }
        }
        // Added even when the object was not found; leaving it out would shift later targets onto
        // the wrong curves.
        m_targets.push_back(t);
    }
}

void AnimBinding::Clear() {
    m_clip.reset();
    m_root.Reset();
    m_targets.clear();
}

void AnimBinding::Apply(float time) {
    if (!m_clip) return;
    const auto& curves = m_clip->Curves();
    for (size_t i = 0; i < curves.size() && i < m_targets.size(); ++i) {
        SceneObject* o = m_targets[i].object.Get();
        if (!o || o->IsDestroying()) continue;
        const AnimCurve& curve = curves[i];
        const float v = curve.Evaluate(time);
        Transform& tr = o->GetTransform();
        // Read afresh for each curve, because a curve sets a single axis. A y curve after an x
        // curve thus keeps the x just written.
        Vec3 p = tr.LocalPosition();
        Vec3 s = tr.LocalScale();
        switch (curve.property) {
        case AnimProperty::PositionX:
            p.x = v;
            tr.SetLocalPosition(p);
            break;
        case AnimProperty::PositionY:
            p.y = v;
            tr.SetLocalPosition(p);
            break;
        case AnimProperty::PositionZ:
            p.z = v;
            tr.SetLocalPosition(p);
            break;
        case AnimProperty::Rotation:
            tr.SetLocalRotation(v);
            break;
        case AnimProperty::ScaleX:
            s.x = v;
            tr.SetLocalScale(s);
            break;
        case AnimProperty::ScaleY:
            s.y = v;
            tr.SetLocalScale(s);
            break;
        case AnimProperty::ScaleZ:
            s.z = v;
            tr.SetLocalScale(s);
            break;
        case AnimProperty::Active:
            // Calls SetActive only on a change, not on each frame. A value of exactly 0.5 counts
            // as inactive.
            if (o->ActiveSelf() != (v > 0.5f)) o->SetActive(v > 0.5f);
            break;
        case AnimProperty::ColorR:
        case AnimProperty::ColorG:
        case AnimProperty::ColorB:
        case AnimProperty::ColorA: {
            Component* c = m_targets[i].colorComponent.Get();
            const auto& targets = AnimTargets::ColorTargets();
            const int index = m_targets[i].colorTarget;
            if (!c || c->IsDestroying() || index < 0 || index >= static_cast<int>(targets.size())) break;
            // The whole colour is read, one channel replaced and the result written back, so
            // channels without a curve keep their value.
            Color col = targets[index].get(*c);
            float* channel = curve.property == AnimProperty::ColorR   ? &col.r
                             : curve.property == AnimProperty::ColorG ? &col.g
                             : curve.property == AnimProperty::ColorB ? &col.b
                                                                      : &col.a;
            *channel = v;
            targets[index].set(*c, col);
            break;
        }
        }
    }
}

bool AnimBinding::SendEvents(float from, float to) {
    if (!m_clip) return true;
    // Copy: an event may rebind or replace this very clip.
    std::shared_ptr<const AnimClip> clip = m_clip;
    for (const AnimEvent& e : clip->Events()) {
        // The start is left out and the end taken in, so windows that meet do not send an event
        // twice: one at 0.5 belongs to (0.2, 0.5], not to (0.5, 0.8].
        const bool inside = (from < 0 ? e.time >= 0 : e.time > from) && e.time <= to;
        if (!inside) continue;
        // Looked up before each event, as the one before may have destroyed the object.
        SceneObject* root = m_root.Get();
        if (!root || root->IsDestroying()) return false;
        AnimEvents::Send(*root, e.name);
    }
    return m_root.Get() != nullptr;
}

bool AnimBinding::SendPassEvents(double from, double to, bool includeStart) {
    if (!m_clip || m_clip->Events().empty() || to < from || (to == from && !includeStart)) return true;
    const double length = m_clip->Length();
    // Without looping, time stops at the length. For a clip of 2 seconds, 1.5 to 2.5 gives the
    // window (1.5, 2], and 2.5 to 3 gives an empty one, so end events are not repeated. A zero
    // length comes here too, which keeps it out of the divisions below.
    if (!m_clip->Loops() || length <= 0) {
        const double a = std::min(from, length), b = std::min(to, length);
        if (b > a || includeStart)
            return SendEvents(includeStart ? (a > 0 ? std::nextafter(static_cast<float>(a), -1.0f) : -1.0f)
                                           : static_cast<float>(a),
                              static_cast<float>(b));
        return true;
    }
    // Pass numbers from 0. With a length of 2, going from 1.5 to 4.5 covers passes 0 to 2 and
    // sends (1.5, 2], then a whole pass, then the events from 0 up to 0.5.
    long first = static_cast<long>(std::floor(from / length));
    const long last = static_cast<long>(std::floor(to / length));
    // A very long step sends the events of the last few passes only.
    constexpr long kMaxPasses = 16;
    bool whole = false;
    if (last - first > kMaxPasses) {
        first = last - kMaxPasses;
        whole = true;
    }
    for (long k = first; k <= last; ++k) {
        const double base = static_cast<double>(k) * length;
        float a = -1; // the whole pass, events at 0 included
        if (k == first && !whole) {
            const double local = from - base;
            // To include the start, the open lower bound moves down to the next smaller float; at
            // 0 it becomes -1, which SendEvents reads as taking in events at 0.
            a = includeStart ? (local > 0 ? std::nextafter(static_cast<float>(local), -1.0f) : -1.0f)
                             : static_cast<float>(local);
        }
        const float b = k == last ? static_cast<float>(to - base) : static_cast<float>(length);
        if (!SendEvents(a, b)) return false;
    }
    return true;
}

} // namespace eng
