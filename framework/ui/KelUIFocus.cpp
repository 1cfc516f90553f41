#include "framework/ui/KelUIFocus.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Input.h"
#include "engine/platform/Report.h"
#include "engine/platform/Resources.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UISystem.h"
#include "framework/ui/KelUIButton.h"

#include <algorithm>
#include <cmath>
#include <limits>

ENG_REGISTER_COMPONENT(KelUIFocus);

namespace {
constexpr float kWorldButtonSize = 96; // ring size of a button outside the canvases (screen pixels)

bool IsUnder(const eng::SceneObject* o, const eng::SceneObject* ancestor) {
    for (; o; o = o->Parent())
        if (o == ancestor) return true;
    return false;
}

// Whether a click at the button's middle would reach it (`hit`), or a scroll view would show it.
bool Reachable(const KelUIButton& button, eng::Vec2 centre, bool& hit) {
    const eng::SceneObject* own = &button.Object();
    const eng::UISystem* ui = eng::UISystem::Get();
    eng::ScrollRect* scroll = own->GetComponentInParent<eng::ScrollRect>();
    hit = false;
    if (!ui) return false;
    if (const eng::SceneObject* top = ui->Raycast(centre); top && (IsUnder(top, own) || IsUnder(own, top))) {
        hit = true;
        return true;
    }
    // A row scrolled out of the window is reachable once revealed, when the window itself is.
    if (!scroll || !scroll->Viewport()) return false;
    eng::UIPlacement view;
    if (!ui->Place(*scroll->Viewport(), view)) return false;
    const eng::SceneObject* top = ui->Raycast(view.centre);
    return top && IsUnder(top, scroll->Viewport());
}
} // namespace

void KelUIFocus::OnCreate() {
    // Where the focus is at the end of a run, for scripted checks.
    const eng::Handle<KelUIFocus> self = GetHandle<KelUIFocus>();
    eng::Report::AddSection("focus", [self] {
        eng::Value v = eng::Value::MakeObject();
        const KelUIFocus* focus = self.Get();
        const KelUIButton* button = focus ? focus->Focused() : nullptr;
        v.Set("button", button ? button->Object().Name() : std::string());
        v.Set("ring", focus && focus->RingShown());
        return v;
    });
    std::string error;
    const eng::Value* settings = eng::Resources::LoadJson(FocusSettingsPath, error);
    if (!settings) {
        eng::Log::Warn("KelUIFocus: " + error + "; the focus starts on a screen's first button");
        return;
    }
    for (const eng::Value& name : (*settings)["first"].Items())
        if (name.IsString()) m_mainNames.push_back(name.AsString());
}

bool KelUIFocus::NameMatches(const std::string& pattern, const std::string& name) {
    const size_t star = pattern.find('*');
    if (star == std::string::npos) return pattern == name;
    const std::string head = pattern.substr(0, star), tail = pattern.substr(star + 1);
    return name.size() >= head.size() + tail.size() && name.starts_with(head) && name.ends_with(tail);
}

std::vector<KelUIFocus::Target> KelUIFocus::Targets() {
    std::vector<Target> out;
    eng::UISystem* ui = eng::UISystem::Get();
    if (!ui) return out;
    for (KelUIButton* b : KelUIButton::AllButtons()) {
        if (!b->TakesPresses() || !b->IsActiveAndEnabled()) continue;
        Target t;
        t.button = b;
        eng::UIPlacement place;
        if (ui->Place(b->Object(), place)) {
            t.centre = place.centre;
            t.rect = {place.centre.x - place.size.x / 2, place.centre.y - place.size.y / 2, place.size.x,
                      place.size.y};
        } else if (eng::Engine::Get().LocateOnScreen(b->Object(), t.centre)) {
            const float half = kWorldButtonSize / 2;
            t.rect = {t.centre.x - half, t.centre.y - half, kWorldButtonSize, kWorldButtonSize};
        } else {
            continue;
        }
        if (Reachable(*b, t.centre, t.hit)) out.push_back(t);
    }
    // Reading order: a button whose middle is level with another's box is on its row.
    std::sort(out.begin(), out.end(), [](const Target& a, const Target& b) {
        const bool sameRow = std::fabs(a.centre.y - b.centre.y) < std::min(a.rect.height, b.rect.height) / 2;
        if (!sameRow) return a.centre.y < b.centre.y;
        return a.centre.x < b.centre.x;
    });
    return out;
}

int KelUIFocus::Nearest(const std::vector<Target>& targets, int from, int dx, int dy) {
    if (from < 0 || from >= static_cast<int>(targets.size())) return -1;
    const eng::Vec2 at = targets[static_cast<size_t>(from)].centre;
    int best = -1;
    float bestCost = std::numeric_limits<float>::max();
    for (size_t i = 0; i < targets.size(); ++i) {
        if (static_cast<int>(i) == from) continue;
        const eng::Vec2 d = targets[i].centre - at;
        const float along = d.x * static_cast<float>(dx) + d.y * static_cast<float>(dy);
        const float across = std::fabs(d.x * static_cast<float>(dy) - d.y * static_cast<float>(dx));
        if (along <= 1 || across > 2 * along) continue; // not that way
        // Straight ahead before off to a side: sideways distance weighs double.
        const float cost = along + 2 * across;
        if (cost < bestCost) {
            bestCost = cost;
            best = static_cast<int>(i);
        }
    }
    return best;
}

int KelUIFocus::MainTarget(const std::vector<Target>& targets) const {
    for (const std::string& pattern : m_mainNames)
        for (size_t i = 0; i < targets.size(); ++i)
            if (NameMatches(pattern, targets[i].button->Object().Name())) return static_cast<int>(i);
    return targets.empty() ? -1 : 0;
}

void KelUIFocus::OnAfterFrame() {
    using eng::Input;
    using eng::Key;
    // A press of the pointer is the mouse or a finger: hide the ring.
    if (Input::PointerDown()) m_ringShown = false;

    const std::vector<Target> targets = Targets();
    int index = -1;
    for (size_t i = 0; i < targets.size(); ++i)
        if (targets[i].button == m_focus.Get()) index = static_cast<int>(i);
    if (index < 0) { // a new screen, or the focused button went away: its main button
        index = MainTarget(targets);
        m_focus = index >= 0 ? targets[static_cast<size_t>(index)].button->GetHandle<KelUIButton>()
                             : eng::Handle<KelUIButton>();
    }

    int next = index;
    const int count = static_cast<int>(targets.size());
    bool used = false;
    const struct {
        Key key;
        int dx, dy;
    } arrows[] = {{Key::Left, -1, 0}, {Key::Right, 1, 0}, {Key::Up, 0, -1}, {Key::Down, 0, 1}};
    for (const auto& a : arrows)
        if (Input::TakeKey(a.key)) {
            used = true;
            if (const int n = Nearest(targets, next, a.dx, a.dy); n >= 0) next = n;
        }
    if (Input::TakeKey(Key::Tab)) {
        used = true;
        if (count > 0) next = (next + 1) % count;
    }
    if (Input::TakeKey(Key::TabBack)) {
        used = true;
        if (count > 0) next = (next + count - 1) % count;
    }
    bool press = Input::TakeKey(Key::Enter) | Input::TakeKey(Key::Space);
    // The first key only shows where the focus is; after that the keys move it.
    if (used && !m_ringShown) next = index;
    if (used || press) m_ringShown = true;
    if (next < 0) {
        m_pressPending = false;
        return;
    }

    const Target& t = targets[static_cast<size_t>(next)];
    if (next != index) m_pressPending = false;
    press = press || m_pressPending;
    m_pressPending = false;
    m_focus = t.button->GetHandle<KelUIButton>();
    const eng::Rect rect = t.rect;
    if (!t.hit) {
        // Out of its scroll view's window: bring it in, and press it once it is there.
        if (eng::ScrollRect* scroll = t.button->Object().GetComponentInParent<eng::ScrollRect>())
            scroll->Reveal(rect.y, rect.y + rect.height);
        m_pressPending = press;
        press = false;
    } else if (next != index) {
        if (eng::ScrollRect* scroll = t.button->Object().GetComponentInParent<eng::ScrollRect>())
            scroll->Reveal(rect.y, rect.y + rect.height);
    }
    if (press) {
        // A click, as the pointer makes one (its sounds and events), given to the button itself: a
        // pointer aimed at it now lands a frame later, and misses one still moving into place.
        KelUIButton* button = t.button;
        button->OnDownButton();
        button->OnUpButton();
    }
    if (m_ringShown) eng::FocusRing::Show(rect);
}
