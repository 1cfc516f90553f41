/*
 * Scrolls a content rectangle vertically behind a viewport, by drag, by glide, by normalized
 * position or by a request to reveal a span. Bounds brings both rectangles into the viewport's
 * local space, and the movement code works from that. Drag events add up the distance moved, and
 * OnFrame turns it into a velocity that carries on after the release. Pointer distances arrive in
 * pixels with y down and are converted to canvas units with y up.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Affine2.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cmath>

namespace eng {

ENG_REGISTER_COMPONENT(ScrollRect);

namespace {
constexpr float kFits = 0.001f;
constexpr float kStopSpeed = 1.0f; // canvas units a second
} // namespace

void ScrollRect::DescribeFields(FieldList<ScrollRect>& f) {
    f.Add("content", &ScrollRect::content)
        .Add("viewport", &ScrollRect::viewport)
        .Add("vertical", &ScrollRect::vertical)
        .Add("inertia", &ScrollRect::inertia)
        .Add("decelerationRate", &ScrollRect::decelerationRate)
        .Add("clip", &ScrollRect::clip);
}

// Falls back to this object, so the result is not null.
SceneObject* ScrollRect::Viewport() const {
    if (SceneObject* v = viewport.Get()) return v;
    if (SceneObject* v = Object().FindChild("Viewport")) return v;
    return &Object();
}

SceneObject* ScrollRect::Content() const {
    if (SceneObject* c = content.Get()) return c;
    SceneObject* v = Viewport();
    return v->ChildCount() > 0 && v->Child(0) != nullptr ? v->Child(0) : nullptr;
}

bool ScrollRect::Bounds(Rect& view, Rect& contentRect) const {
    SceneObject* v = Viewport();
    SceneObject* c = Content();
    if (!c || c == v) return false;
    const RectTransform* vr = v->GetComponent<RectTransform>();
    const RectTransform* cr = c->GetComponent<RectTransform>();
    if (!vr || !cr) return false;
    Affine2 m;
    const SceneObject* o = c;
    // Combines the local maps from the content up to, but not including, the viewport, which takes
    // content coordinates into the viewport's space even with objects in between.
    for (; o && o != v; o = o->Parent())
        m = Affine2::Local(o->GetTransform()) * m;
    if (o != v) return false; // the content is not inside the viewport
    view = vr->LocalRect();
    Rect r = cr->LocalRect();
    Vec2 a = m.Apply({r.x, r.y}), b = m.Apply({r.x + r.width, r.y + r.height});
    // A negative scale swaps the mapped corners; min and fabs keep the origin at the lower left
    // and the size positive.
    contentRect = {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
    return true;
}

float ScrollRect::VerticalNormalizedPosition() const {
    Rect view, c;
    if (!Bounds(view, c)) return 1.0f;
    float hidden = c.height - view.height;
    if (hidden <= kFits) return 1.0f;
    // With the view's bottom at -100 and height 200, and content 500 high, 300 is hidden: a
    // content bottom at -100 reads 0 and one at -400 reads 1.
    return (view.y - c.y) / hidden;
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    Rect view, c;
    if (!Bounds(view, c)) return;
    float hidden = c.height - view.height;
    // Clamping would not remove a NaN, so non-finite values are turned away before they can reach
    // the position.
    if (hidden <= kFits || !std::isfinite(value)) return;
    value = Clamp01(value);
    float wantedBottom = view.y - value * hidden;
    RectTransform* cr = Content()->GetComponent<RectTransform>();
    Vec2 p = cr->AnchoredPosition();
    cr->SetAnchoredPosition({p.x, p.y + (wantedBottom - c.y)});
    // A glide still running would carry the content away from the position just set.
    m_velocity = 0;
}

// The returned distance can be shorter than `dy` at an end of the range, which OnFrame uses to
// notice that the glide is over.
float ScrollRect::MoveContent(float dy) {
    Rect view, c;
    if (!Bounds(view, c) || dy == 0) return 0;
    float hidden = c.height - view.height;
    if (hidden <= kFits) return 0;
    // The content's bottom may go from view.y - hidden (top shown) up to view.y (bottom shown).
    float bottom = std::clamp(c.y + dy, view.y - hidden, view.y);
    float moved = bottom - c.y;
    RectTransform* cr = Content()->GetComponent<RectTransform>();
    Vec2 p = cr->AnchoredPosition();
    cr->SetAnchoredPosition({p.x, p.y + moved});
    return moved;
}

void ScrollRect::Reveal(float top, float bottom) {
    UISystem* ui = UISystem::Get();
    UIPlacement view;
    if (!ui || !Viewport() || !ui->Place(*Viewport(), view)) return;
    // Screen y grows downward, so the top edge is the smaller number.
    const float viewTop = view.centre.y - view.size.y / 2, viewBottom = view.centre.y + view.size.y / 2;
    // For a view from 100 to 500, a span from 480 to 560 needs min(60, 380) = 60. A span from 150
    // to 700 is taller than the view and gets min(200, 50) = 50, which stops with its top at the
    // view's top.
    float pixels = 0; // how far the content goes up the screen
    if (bottom > viewBottom)
        pixels = std::min(bottom - viewBottom, top - viewTop);
    else if (top < viewTop)
        pixels = top - viewTop;
    if (pixels == 0) return;
    m_velocity = 0;
    MoveContent(pixels / PixelsPerUnit());
}

float ScrollRect::PixelsPerUnit() const {
    const Canvas* canvas = Object().GetComponentInParent<Canvas>();
    float s = canvas ? const_cast<Canvas*>(canvas)->RootCanvas()->ScaleFactor() : 1.0f;
    return s > 0 ? s : 1.0f;
}

void ScrollRect::OnBeginDrag(const PointerEvent&) {
    m_dragging = true;
    m_velocity = 0;
    m_dragMoved = 0;
}

void ScrollRect::OnDrag(const PointerEvent& e) {
    if (!vertical) return;
    // Screen y grows downward, canvas y upward: dragging down moves the content down.
    float moved = MoveContent(-e.delta.y / PixelsPerUnit());
    // Adds the distance the content really moved, so pulling against an end builds up no speed.
    m_dragMoved += moved;
}

void ScrollRect::OnEndDrag(const PointerEvent&) {
    m_dragging = false;
    if (!inertia) m_velocity = 0;
}

void ScrollRect::OnFrame() {
    float dt = Time::Delta();
    if (m_dragging) {
        // The speed of the last moments of the drag, kept for the glide after the release.
        if (dt > 0) m_velocity = Lerp(m_velocity, m_dragMoved / dt, 0.5f);
        // Starting each frame from zero means that holding still before the release halves the
        // speed every frame.
        m_dragMoved = 0;
        return;
    }
    if (!inertia || std::fabs(m_velocity) < kStopSpeed || dt <= 0) {
        m_velocity = 0;
        return;
    }
    float moved = MoveContent(m_velocity * dt);
    // A frame that covers less than half its distance was stopped by the range limit. Otherwise
    // the speed shrinks by a power of dt, independent of the frame rate: at 0.135, two half-second
    // frames of about 0.367 each leave the same 0.135 as one full second.
    if (std::fabs(moved) < std::fabs(m_velocity * dt) * 0.5f)
        m_velocity = 0; // hit an end
    else
        m_velocity *= std::pow(Clamp01(decelerationRate), dt);
}

} // namespace eng
