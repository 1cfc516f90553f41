/*
 * Lays out the UI rectangles, draws them and sends pointer events to the objects under the
 * pointer. BuildGroups walks the live canvases into sorted groups of items; Draw goes through them
 * back to front, and RaycastAll through the same list in reverse, so what is seen on top is hit
 * first. Layout records a mark of the scene's change counters and screen size, and queries lay out
 * again only when that mark differs. Each frame start brings the layout up to date before
 * DispatchPointer compares the hit with the remembered hover, press and drag targets.
 */
#include "engine/ui/UISystem.h"

#include "engine/core/Engine.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

namespace eng {

ENG_REGISTER_SYSTEM(UISystem);

namespace {

constexpr int kUIPassOrder = 100;

// Each ancestor's map is multiplied on from the left, so a point goes through the object's own
// transform first and the root's last.
Affine2 WorldMap(const SceneObject& o) {
    Affine2 m;
    for (const SceneObject* p = &o; p; p = p->Parent())
        m = Affine2::Local(p->GetTransform()) * m;
    return m;
}

// Puts the camera's centre in the middle of its view and flips y. At 100 pixels a unit, with a
// view 800 wide from 0 and center.x 2, the x offset is 200, so world x 3 lands at 500, one unit
// right of the middle.
Affine2 ViewMap(const CameraView& v) {
    return {v.pixelsPerUnit,
            0,
            0,
            -v.pixelsPerUnit,
            v.left + v.width * 0.5f - v.center.x * v.pixelsPerUnit,
            v.top + v.height * 0.5f + v.center.y * v.pixelsPerUnit};
}

// The canvas-to-screen map of a root canvas; false when a world canvas has no camera to show it.
bool CanvasMap(const Canvas& canvas, Affine2& out) {
    if (canvas.renderMode == Canvas::RenderMode::WorldSpace) {
        const Camera* cam = nullptr;
        if (SceneObject* o = canvas.camera.Get()) cam = o->GetComponent<Camera>();
        if (!cam) cam = Camera::Main();
        if (!cam) return false;
        out = ViewMap(cam->View()) * WorldMap(canvas.Object());
        return true;
    }
    // Every other mode has its origin at the centre of the play area, with y flipped and one
    // canvas unit being `s` pixels.
    float s = canvas.ScaleFactor();
    const Rect area = Screen::PlayArea();
    out = {s, 0, 0, -s, area.x + area.width * 0.5f, area.y + area.height * 0.5f};
    return true;
}

UIPlacement PlacementOf(const Affine2& m, const Rect& r) {
    UIPlacement p;
    p.centre = m.Apply({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
    // The lengths of the mapped axes give the scale without the rotation, so `size` is that of the
    // unturned rectangle and the turn is kept in `angle`.
    float sx = m.ScaleX().Length(), sy = m.ScaleY().Length();
    p.size = {r.width * sx, r.height * sy};
    p.angle = std::atan2(m.b, m.a) * kRadToDeg;
    p.pixelsPerUnit = sy;
    return p;
}

// Axis-aligned screen bounds of a placement.
Rect ScreenBounds(const Affine2& m, const Rect& r) {
    // All four corners are needed because a turned rectangle reaches further than its sides: 100
    // by 100 turned 45 degrees has bounds of about 141 by 141.
    Vec2 c[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.width, r.y}), m.Apply({r.x, r.y + r.height}),
                 m.Apply({r.x + r.width, r.y + r.height})};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vec2& p : c) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    // Rectangles that do not meet give zero size instead of a negative one: spans 0 to 10 and 20
    // to 30 give x0 = 20, x1 = 10 and width 0.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool Live(const Component* c) {
    return c && c->IsActiveAndEnabled() && !c->IsDestroying();
}

template <class F> void ForEachHandler(SceneObject* o, F f) {
    if (!o) return;
    for (size_t i = 0; i < o->ComponentCount(); ++i) {
        Component* c = o->ComponentAt(i);
        if (auto* h = ComponentCast<PointerHandler>(c); h && Live(c)) f(*h);
    }
}

bool HasHandler(const SceneObject& o, bool drag) {
    for (size_t i = 0; i < o.ComponentCount(); ++i) {
        Component* c = o.ComponentAt(i);
        if (auto* h = ComponentCast<PointerHandler>(c);
            h && Live(c) && (drag ? h->TakesDrag() : h->TakesPointer()))
            return true;
    }
    return false;
}

// The hit object itself or its nearest ancestor that takes this kind of event.
SceneObject* HandlerFrom(SceneObject* hit, bool drag) {
    for (SceneObject* o = hit; o; o = o->Parent())
        if (HasHandler(*o, drag)) return o;
    return nullptr;
}

bool IsViewportOf(const SceneObject& o, const ScrollRect* s) {
    return s && s->clip && Live(s) && s->Viewport() == &o;
}

// Where an object comes in a depth-first walk over the roots: its sibling indices from the root down.
std::vector<size_t> TreePlace(const SceneObject& o) {
    std::vector<size_t> place;
    for (const SceneObject* p = &o; p; p = p->Parent())
        place.push_back(p->SiblingIndex());
    std::reverse(place.begin(), place.end());
    return place;
}

// The objects in depth-first order, parents before children.
template <class T> void SortByTreePlace(std::vector<T*>& items) {
    std::vector<std::pair<std::vector<size_t>, T*>> keyed;
    keyed.reserve(items.size());
    for (T* t : items)
        keyed.emplace_back(TreePlace(t->Object()), t);
    // Vectors compare element by element and a prefix comes first, so {0} precedes {0, 2}, which
    // precedes {1}. The keys are built once per item, not on every comparison.
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < items.size(); ++i)
        items[i] = keyed[i].second;
}

} // namespace

UISystem::UISystem() {
    m_pass = RenderSystem::AddPass(kUIPassOrder, [this] { Draw(); });
}

UISystem* UISystem::Get() {
    return Engine::Get().GetSystem<UISystem>();
}

// Two equal marks mean that none of these counters and neither screen dimension differ, which is
// the test for reusing a layout or a pointer hit.
UISystem::SceneMark UISystem::Mark() {
    return {Transform::AnyChange(), SceneObject::AnyLayerChange(), Engine::Get().LiveChanges(),
            Screen::Width(), Screen::Height()};
}

void UISystem::OnReset() {
    m_laidOut = m_rayMark = SceneMark();
    m_rayHit.Reset();
    m_rayHitNone = true;
    m_hover.Reset();
    m_press.Reset();
    m_drag.Reset();
    m_dragging = false;
    // Nothing is hovered after a reset until the pointer moves or is pressed again.
    m_pointerSeen = false;
}

void UISystem::Layout() {
    // Only objects with a rectangle take part, so the cost follows the UI, not the whole scene.
    // Parents first (by depth), so every child sees its parent's final rectangle.
    auto& order = m_layoutOrder;
    order.clear();
    const auto& all = RectTransform::All();
    for (size_t i = 0; i < all.size(); ++i) {
        RectTransform* r = all[i];
        if (r->IsDestroying()) continue;
        size_t depth = 0;
        for (const SceneObject* p = r->Object().Parent(); p; p = p->Parent())
            ++depth;
        order.push_back({depth, i, r});
    }
    // The index settles ties in depth, so the order is fully determined although std::sort is not
    // stable.
    std::sort(order.begin(), order.end(), [](const LayoutEntry& a, const LayoutEntry& b) {
        return a.depth != b.depth ? a.depth < b.depth : a.index < b.index;
    });
    for (const LayoutEntry& e : order) {
        SceneObject& o = e.rect->Object();
        if (o.GetComponent<RectTransform>() != e.rect)
            continue; // a second rectangle on one object is not laid out
        // The canvas sets its root rectangle before the layout step, because the children visited
        // later measure themselves against it.
        if (Canvas* c = o.GetComponent<Canvas>()) c->UpdateRootRect();
        e.rect->UpdateLayout();
    }
    // Taken after the loop so that position changes made by the layout itself are already counted;
    // an earlier mark would make the next query lay out again for no reason.
    m_laidOut = Mark();
}

void UISystem::Collect(SceneObject& o, Canvas& root, const Affine2& canvasToScreen, size_t group,
                       bool clipped, Rect clip, std::vector<Group>& groups) const {
    // Returning here drops the whole subtree, not just this object.
    if (!o.ActiveInHierarchy() || o.IsDestroying()) return;
    if (Canvas* c = o.GetComponent<Canvas>(); c && &o != &root.Object() && c->overrideSorting && Live(c)) {
        // A nested canvas with its own sort order starts a group of its own.
        Group g;
        g.canvas = c;
        // Inheriting the rank keeps a nested canvas on its parent's side of the overlay split,
        // whatever its own layer and order are.
        g.rank = groups[group].rank;
        g.layer = SortingLayers::Index(c->sortingLayerName);
        g.order = c->sortingOrder;
        g.sequence = groups.size();
        groups.push_back(std::move(g));
        // Groups are passed along as an index because adding one may reallocate the vector and
        // would break a reference.
        group = groups.size() - 1;
    }
    const RectTransform* rect = o.GetComponent<RectTransform>();
    Affine2 local;
    // An object without a rectangle adds no item, but its children are still visited below.
    if (rect && root.LocalToCanvas(o, local)) {
        Affine2 m = canvasToScreen * local;
        Rect r = rect->LocalRect();
        Item item;
        item.object = &o;
        item.toScreen = m;
        item.place = PlacementOf(m, r);
        item.place.clipped = clipped;
        item.place.clip = clip;
        bool any = false;
        for (Graphic* g : o.GetComponents<Graphic>())
            if (Live(g)) {
                // Several graphics on one object draw in component order.
                item.graphic = g;
                item.takesHits = g->raycastTarget;
                groups[group].items.push_back(item);
                any = true;
            }
        // An object without live graphics that handles events becomes an invisible hit area. One
        // whose graphics all have raycastTarget off does not, so the pointer passes through it.
        if (!any && (HasHandler(o, false) || HasHandler(o, true))) {
            item.graphic = nullptr;
            item.takesHits = true;
            groups[group].items.push_back(item);
        }
        const ScrollRect* own = o.GetComponent<ScrollRect>();
        const ScrollRect* parentScroll = o.Parent() ? o.Parent()->GetComponent<ScrollRect>() : nullptr;
        // Comes after the object's own items were added, so a viewport clips its descendants but
        // not its own graphics. Nested viewports narrow the clip step by step, and as `clip` and
        // `clipped` are copies, siblings of this object keep theirs.
        if (IsViewportOf(o, own) || IsViewportOf(o, parentScroll)) {
            Rect b = ScreenBounds(m, r);
            clip = clipped ? Intersect(clip, b) : b;
            clipped = true;
        }
    }
    // Children follow their parent in the list and are therefore drawn over it.
    for (size_t i = 0; i < o.ChildCount(); ++i)
        Collect(*o.Child(i), root, canvasToScreen, group, clipped, clip, groups);
}

std::vector<UISystem::Group> UISystem::BuildGroups() const {
    // The live canvases with no live canvas above them, in scene order.
    std::vector<Canvas*> roots;
    for (Canvas* c : Canvas::All()) {
        // Only the first canvas component on an object counts.
        if (!Live(c) || c->Object().IsDestroying() || c->Object().GetComponent<Canvas>() != c) continue;
        bool nested = false;
        for (const SceneObject* p = c->Object().Parent(); p && !nested; p = p->Parent())
            nested = Live(p->GetComponent<Canvas>());
        if (!nested) roots.push_back(c);
    }
    SortByTreePlace(roots);
    std::vector<Group> groups;
    for (Canvas* c : roots) {
        Affine2 map;
        if (!CanvasMap(*c, map)) continue;
        Group g;
        g.canvas = c;
        // Overlay canvases rank last, so they cover all the others regardless of sorting layer.
        g.rank = c->renderMode == Canvas::RenderMode::ScreenSpaceOverlay ? 1 : 0;
        g.layer = SortingLayers::Index(c->sortingLayerName);
        g.order = c->sortingOrder;
        // The position in walk order breaks ties: with equal layer and order, the later canvas is
        // drawn on top.
        g.sequence = groups.size();
        groups.push_back(std::move(g));
        Collect(c->Object(), *c, map, groups.size() - 1, false, {}, groups);
    }
    // Sorting has to wait until every Collect call is done, since those calls address groups by
    // index.
    std::stable_sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) {
        if (a.rank != b.rank) return a.rank < b.rank;
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        return a.sequence < b.sequence;
    });
    return groups;
}

void UISystem::Draw() {
    // Lays out without checking the mark, so each drawing shows the rectangles as they are at that
    // moment.
    Layout();
    Text::BeginDrawPass();
    for (const Group& g : BuildGroups())
        for (const Item& item : g.items)
            if (item.graphic) item.graphic->Draw(item.place);
}

std::vector<SceneObject*> UISystem::RaycastAll(Vec2 screen) const {
    LayOutIfChanged();
    std::vector<SceneObject*> hits;
    std::vector<Group> groups = BuildGroups();
    // Walks back to front. The test happens before the decrement, so the unsigned index ends
    // cleanly at 0 and an empty list is skipped.
    for (size_t gi = groups.size(); gi-- > 0;) {
        const auto& items = groups[gi].items;
        for (size_t i = items.size(); i-- > 0;) {
            const Item& it = items[i];
            if (!it.takesHits) continue;
            // The clip is in screen pixels and is compared with the raw pointer position, unlike
            // the rectangle test below.
            if (it.place.clipped && !it.place.clip.Contains(screen)) continue;
            Affine2 inv;
            // A map that cannot be inverted, such as one with zero scale, covers no area and takes
            // no hit.
            if (!it.toScreen.Inverse(inv)) continue;
            const RectTransform* rect = it.object->GetComponent<RectTransform>();
            // Testing in the object's local space makes turned and scaled rectangles hit along
            // their real edges.
            if (!rect || !rect->LocalRect().Contains(inv.Apply(screen))) continue;
            // Several graphics on one object are neighbours in the list, so comparing with the
            // last hit is enough to report the object once.
            if (hits.empty() || hits.back() != it.object) hits.push_back(it.object);
        }
    }
    // World objects behind the UI: event trigger boxes, seen through the camera that draws them.
    struct WorldHit {
        SceneObject* object;
        float depth;
        float z;
        size_t sequence;
    };
    std::vector<WorldHit> world;
    // Live trigger boxes outside every canvas, each the first trigger of its object, in scene order.
    std::vector<EventTrigger*> triggers;
    for (EventTrigger* t : EventTrigger::All()) {
        if (!Live(t) || t->boxSize.x <= 0 || t->boxSize.y <= 0) continue;
        const SceneObject& o = t->Object();
        // Objects with a rectangle or under a canvas are left to the UI pass above.
        if (o.IsDestroying() || o.GetComponent<EventTrigger>() != t || o.GetComponent<RectTransform>() ||
            o.GetComponentInParent<Canvas>())
            continue;
        triggers.push_back(t);
    }
    SortByTreePlace(triggers);
    size_t sequence = 0;
    for (EventTrigger* t : triggers) {
        SceneObject& o = t->Object();
        const Camera* cam = Camera::ForLayer(o.Layer());
        Affine2 inv;
        if (!cam || !(ViewMap(cam->View()) * WorldMap(o)).Inverse(inv)) continue;
        // The pointer is taken into the trigger's local space and measured from the box centre, so
        // a box 2 wide is hit from -1 to 1 in x.
        Vec2 p = inv.Apply(screen) - t->boxOffset;
        if (std::fabs(p.x) <= t->boxSize.x * 0.5f && std::fabs(p.y) <= t->boxSize.y * 0.5f)
            world.push_back({&o, cam->Depth(), o.GetTransform().Position().z, sequence++});
    }
    // The camera drawn last is on top; within one camera, nearer (smaller z) first, then later objects.
    std::stable_sort(world.begin(), world.end(), [](const WorldHit& a, const WorldHit& b) {
        if (a.depth != b.depth) return a.depth > b.depth;
        if (a.z != b.z) return a.z < b.z;
        return a.sequence > b.sequence;
    });
    // Appended after the UI hits, so any UI element under the pointer wins over a world object.
    for (const WorldHit& w : world)
        hits.push_back(w.object);
    return hits;
}

SceneObject* UISystem::Raycast(Vec2 screen) const {
    std::vector<SceneObject*> hits = RaycastAll(screen);
    return hits.empty() ? nullptr : hits.front();
}

bool UISystem::Place(const SceneObject& object, UIPlacement& out) const {
    const RectTransform* rect = object.GetComponent<RectTransform>();
    if (!rect) return false;
    LayOutIfChanged();
    Canvas* canvas = object.GetComponentInParent<Canvas>();
    if (!canvas) return false;
    Canvas* root = canvas->RootCanvas();
    Affine2 map, local;
    if (!CanvasMap(*root, map) || !root->LocalToCanvas(object, local)) return false;
    // Only the rectangle is filled in here: `clipped` stays false even for an element inside a
    // scroll view. On failure `out` is left untouched.
    out = PlacementOf(map * local, rect->LocalRect());
    return true;
}

bool UISystem::LocateOnScreen(const SceneObject& object, Vec2& screen) const {
    UIPlacement p;
    if (!Place(object, p)) return false;
    screen = p.centre;
    return true;
}

void UISystem::LayOutIfChanged() const {
    // The rectangles belong to the scene; of our own state only the mark changes.
    if (!(m_laidOut == Mark())) const_cast<UISystem*>(this)->Layout();
}

void UISystem::OnFrameStart() {
    LayOutIfChanged(); // mostly the last frame's drawing did it already
    DispatchPointer();
}

void UISystem::DispatchPointer() {
    const Vec2 pos = Input::PointerPosition();
    // Until the pointer has done something its position says nothing, so no enter event is sent
    // for it. Once set, the flag holds until OnReset.
    if (Input::PointerDown() || Input::PointerHeld() || Input::PointerUp() || pos != m_lastPos)
        m_pointerSeen = true;
    if (!m_pointerSeen) return;
    // The same pointer over the same scene hits the same object.
    SceneObject* hit = nullptr;
    const SceneMark mark = Mark();
    // Presses and releases always cast afresh. An empty handle may mean that nothing was hit or
    // that the object is gone; m_rayHitNone tells the two apart, and only the first may be reused.
    if (pos == m_rayPos && mark == m_rayMark && !Input::PointerDown() && !Input::PointerUp() &&
        (m_rayHitNone || m_rayHit.Get())) {
        hit = m_rayHit.Get();
    } else {
        hit = Raycast(pos);
        m_rayPos = pos;
        m_rayMark = mark;
        // Targets are kept between frames as handles, so one destroyed in the meantime reads as
        // null instead of dangling.
        m_rayHit = hit ? hit->GetHandle() : Handle<SceneObject>();
        m_rayHitNone = hit == nullptr;
    }
    SceneObject* over = HandlerFrom(hit, false);

    PointerEvent e;
    e.position = pos;
    e.pressPosition = m_pressPos;
    e.delta = pos - m_lastPos;

    // Sends one event to every live handler on the target that takes this kind, pointer or drag; a
    // null target is ignored.
    auto send = [&](SceneObject* target, void (PointerHandler::*fn)(const PointerEvent&), bool drag) {
        if (!target) return;
        e.target = target;
        ForEachHandler(target, [&](PointerHandler& h) {
            if (drag ? h.TakesDrag() : h.TakesPointer()) (h.*fn)(e);
        });
    };

    // The old target hears its exit before the new one hears its enter, and m_hover already holds
    // the new object by then.
    if (over != m_hover.Get()) {
        send(m_hover.Get(), &PointerHandler::OnPointerExit, false);
        m_hover = over ? over->GetHandle() : Handle<SceneObject>();
        send(over, &PointerHandler::OnPointerEnter, false);
    }

    if (Input::PointerDown()) {
        m_pressPos = pos;
        e.pressPosition = pos;
        m_press = over ? over->GetHandle() : Handle<SceneObject>();
        // Searched from the hit itself, separately from the press target: pressing a button inside
        // a scroll view gives the press to the button and the drag to the scroll view.
        SceneObject* drag = HandlerFrom(hit, true);
        m_drag = drag ? drag->GetHandle() : Handle<SceneObject>();
        m_dragging = false;
        send(over, &PointerHandler::OnPointerDown, false);
    } else if (Input::PointerHeld() && m_drag.Get()) {
        if (!m_dragging && (pos - m_pressPos).Length() >= kDragThreshold) {
            m_dragging = true;
            // The first drag carries the whole way since the press, so the distance used up by the
            // threshold is not lost. Pressed at y 300 and crossing the threshold at 280, it
            // reports -20 even if the last step was only -3.
            e.delta = pos - m_pressPos;
            send(m_drag.Get(), &PointerHandler::OnBeginDrag, true);
            // A press taken over by a drag of something else releases without a click.
            if (m_press.Get() && m_press.Get() != m_drag.Get()) {
                e.cancelled = true;
                send(m_press.Get(), &PointerHandler::OnPointerUp, false);
                e.cancelled = false;
                // With the press forgotten, the later release sends this object neither a second
                // up nor a click. When press and drag have the same target, the press stays and a
                // click can still follow.
                m_press.Reset();
            }
        }
        if (m_dragging && e.delta != Vec2{}) send(m_drag.Get(), &PointerHandler::OnDrag, true);
    }

    // Not an else branch, so a press and release within one frame still give down, up and click in
    // that order.
    if (Input::PointerUp()) {
        SceneObject* pressed = m_press.Get();
        send(pressed, &PointerHandler::OnPointerUp, false);
        // The up event reaches the pressed object wherever the pointer is now, but a click also
        // needs the release to be over that same object.
        if (pressed && pressed == over) send(pressed, &PointerHandler::OnPointerClick, false);
        if (m_dragging) send(m_drag.Get(), &PointerHandler::OnEndDrag, true);
        m_press.Reset();
        m_drag.Reset();
        m_dragging = false;
    }
    // Updated last, because the movement test and the delta above both compare with the previous
    // frame's position.
    m_lastPos = pos;
}

} // namespace eng
