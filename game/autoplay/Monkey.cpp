/*
 * Plays the game at random and checks what it shows. OnFrameEnd drives it all: it counts games,
 * runs the screen and title checks, then either carries on the tap or drag in hand or, when idle
 * and due, lets Act start a new one. Actions only feed input; their effect is judged on later
 * frames through m_Doing, m_Deadline and what was noted at the tap. All choices come from one
 * private random stream, so the order of draws is part of what a seed means. Faults gather in
 * m_Faults for the report.
 */
#include "game/autoplay/Monkey.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/App.h"
#include "engine/platform/DesktopScreens.h"
#include "engine/platform/Input.h"
#include "engine/platform/Report.h"
#include "engine/platform/Screen.h"
#include "engine/ui/UISystem.h"
#include "framework/core/KelSystem.h"
#include "framework/ui/KelUI.h"
#include "framework/ui/KelUIButton.h"
#include "game/ingame/InGame.h"

#include <algorithm>
#include <vector>

namespace GM {

ENG_REGISTER_SYSTEM(Monkey);

namespace {

constexpr long kAnswerFrames = 30; // a tapped button has this long to take its click
constexpr long kTitleSettle = 120; // frames the title is alone on show before its objects count
const std::string kTitle = "Resources/Prefabs/Title/Title";
const std::string kNotice = "Resources/Prefabs/Common/SaveNotice";

// rfind from position 0 can match only at the very start, so the rest of the string is not
// searched.
bool StartsWith(const std::string& s, const std::string& head) {
    return s.rfind(head, 0) == 0;
}

// Lists parents before their children. A dying or inactive object ends the walk there, so its
// whole subtree stays out of the list.
void Walk(eng::SceneObject& o, std::vector<eng::SceneObject*>& out) {
    if (o.IsDestroying() || !o.ActiveInHierarchy()) return;
    out.push_back(&o);
    for (size_t i = 0; i < o.ChildCount(); ++i)
        if (eng::SceneObject* c = o.Child(i)) Walk(*c, out);
}

std::vector<eng::SceneObject*> Shown() {
    std::vector<eng::SceneObject*> all;
    eng::Engine& e = eng::Engine::Get();
    for (size_t i = 0; i < e.RootCount(); ++i)
        if (eng::SceneObject* r = e.Root(i)) Walk(*r, all);
    return all;
}

// Follows the UI tree's own child lists, not the scene's hierarchy as Walk does; CheckScreens
// finds left-over screens by comparing the two.
void Reachable(const KelUI& node, std::set<const KelUI*>& out) {
    out.insert(&node);
    for (const KelUI* child : node.GetChildren())
        if (!child->IsDestroying()) Reachable(*child, out);
}

// An object counts as within itself, and a null `o` gives false, so a press that hits nothing
// belongs to no button.
bool Within(const eng::SceneObject* o, const eng::SceneObject* root) {
    for (; o; o = o->Parent())
        if (o == root) return true;
    return false;
}

// The screens of the tree, as the report names them: a short list for a fault's message.
std::string TreeText() {
    std::string out;
    if (const KelUI* top = KelSystem::GetKelUI())
        for (const KelUI* child : top->GetChildren())
            out += (out.empty() ? "" : ", ") + child->GetName();
    return out.empty() ? "nothing" : out;
}

} // namespace

eng::AppOption Monkey::CommandLineOption() {
    eng::AppOption o;
    o.name = "monkey";
    o.help = "a seeded monkey taps, drags and presses back at random and checks what it sees (the report's "
             "monkey section; give --frames)";
    o.replayed = false; // it feeds input of its own
    return o;
}

bool Monkey::Asked() {
    return eng::App::GetOptions().Extra("monkey").has_value();
}

// m_Frame and m_NextAct go back together, since one is measured against the other. m_Rng needs no
// line here: with m_Started false, the next asked-for OnFrameEnd seeds it again.
void Monkey::OnReset() {
    m_Started = false;
    m_Frame = 0;
    m_NextAct = 60;
    m_Doing = Doing::Idle;
    m_Tapped.Reset();
    m_TitleSince = -1;
    m_TitleChecked = false;
    m_Baseline = -1;
    m_LeftOver.clear();
    m_WasPlaying = m_WasOver = false;
    m_Games = m_GamesOver = 0;
    m_Taps = m_CardTaps = m_Drags = m_Backs = m_Titles = m_FaultCount = 0;
    m_Faults = eng::Value::MakeArray();
}

uint32_t Monkey::Next() {
    // xorshift32: small, and the same on every platform.
    m_Rng ^= m_Rng << 13;
    m_Rng ^= m_Rng >> 17;
    m_Rng ^= m_Rng << 5;
    return m_Rng;
}

// The remainder keeps the result in 0 to n - 1. For n of 0 or less the answer is 0 and no number
// is drawn from the stream.
int Monkey::Below(int n) {
    return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<uint32_t>(n));
}

// The count goes on after the list is full: 25 faults give a faultCount of 25 and 20 lines of
// text.
void Monkey::Fault(const std::string& what) {
    ++m_FaultCount;
    if (m_Faults.Size() < kMaxFaults)
        m_Faults.Push(eng::Value("frame " + std::to_string(m_Frame) + ": " + what));
}

eng::Value Monkey::ReportSection() const {
    eng::Value v = eng::Value::MakeObject();
    v.Set("frames", static_cast<double>(m_Frame));
    v.Set("games", m_Games);
    v.Set("gamesOver", m_GamesOver);
    v.Set("taps", m_Taps);
    v.Set("cardTaps", m_CardTaps);
    v.Set("drags", m_Drags);
    v.Set("backs", m_Backs);
    v.Set("titles", m_Titles);
    // Stays -1 in the report when the title never settled long enough to be counted.
    v.Set("titleObjects", static_cast<double>(m_Baseline));
    v.Set("faultCount", m_FaultCount);
    v.Set("faults", m_Faults);
    return v;
}

void Monkey::OnFrameEnd() {
    if (!Asked()) return;
    if (!m_Started) {
        m_Started = true;
        // The product is cut to 32 bits and its lowest bit set, because xorshift can never leave a
        // state of 0. Seed 2 gives 1013904226, which becomes 1013904227.
        m_Rng = eng::App::GetOptions().seed.value_or(1) * 2654435761u | 1u;
        eng::Report::AddSection("monkey", [this] { return ReportSection(); });
    }
    ++m_Frame;
    const bool playing = InGame::InGame::Current() != nullptr;
    const bool over = playing && InGame::InGame::IsGameOver();
    // A game starts when play begins, or when the game over ends while play goes on, as at a retry
    // without leaving. Both counters look at the change from the last frame, so a game over shown
    // for 50 frames counts once.
    m_Games += playing && (!m_WasPlaying || (m_WasOver && !over));
    m_GamesOver += over && !m_WasOver;
    m_WasPlaying = playing;
    m_WasOver = over;
    // The checks run on every frame, also in the middle of a tap or drag, and before any new input
    // is fed.
    CheckScreens();
    CheckTitle();
    switch (m_Doing) {
    case Doing::Tap:
    case Doing::Card:
        CheckAnswer();
        return;
    case Doing::Drag:
        StepDrag();
        return;
    case Doing::Idle:
        break;
    }
    // A player back at the title looks at it a moment: long enough for its objects to be counted.
    if (m_TitleSince >= 0 && !m_TitleChecked) return;
    if (m_Frame >= m_NextAct) Act();
}

// Sets the next action 10 to 39 frames after this one starts. A tap may wait 30 frames and a drag
// may take 25, so the time can pass while one is busy; the next action then starts on the frame
// after it ends.
void Monkey::Act() {
    m_NextAct = m_Frame + 10 + Below(30);
    const eng::DesktopScreens* card = eng::DesktopScreens::Current();
    const int roll = Below(100);
    if (card && card->Open() != eng::DesktopScreens::Sheet::None) {
        // When no card button can be tapped, the same roll falls through to the back key. Rolls 70
        // to 84 press back at once, and 85 to 99 leave the card alone for this turn.
        if (roll < 70 && TapCard()) return;
        if (roll < 85) {
            eng::Input::FeedBack();
            ++m_Backs;
        }
        return;
    }
    // With no button to tap, a roll under 55 becomes a drag. Otherwise 55 to 87 drag, 88 to 96
    // press back and 97 to 99 do nothing.
    if (roll < 55 && TapButton()) return;
    if (roll < 88) {
        StartDrag();
    } else if (roll < 97) {
        eng::Input::FeedBack();
        ++m_Backs;
    }
}

bool Monkey::TapButton() {
    eng::Engine& engine = eng::Engine::Get();
    const eng::UISystem* ui = engine.GetSystem<eng::UISystem>();
    const float w = static_cast<float>(eng::Screen::Width()), h = static_cast<float>(eng::Screen::Height());
    struct Candidate {
        KelUIButton* button;
        eng::Vec2 at;
    };
    std::vector<Candidate> shown;
    for (eng::SceneObject* o : Shown()) {
        KelUIButton* b = o->GetComponent<KelUIButton>();
        eng::Vec2 at;
        // LocateOnScreen stands last because it fills `at`: whatever passes this test has a
        // position for the bounds check and the raycast below.
        if (!b || !b->IsActiveAndEnabled() || !b->TouchEnable() ||
            b->GetSeq() != KelUIButton::Seq::ButtonCheck ||
            !KelSystem::GetButtonEnableMaskInGroup(b->ButtonGroupName()) || !engine.LocateOnScreen(*o, at))
            continue;
        if (at.x < 0 || at.y < 0 || at.x > w || at.y > h) continue;
        // On show means on top: a shade or a card over it takes the press instead.
        if (!ui || !Within(ui->Raycast(at), o)) continue;
        shown.push_back({b, at});
    }
    if (shown.empty()) return false;
    const Candidate& c = shown[static_cast<size_t>(Below(static_cast<int>(shown.size())))];
    eng::Input::FeedMove(c.at);
    eng::Input::FeedDown(c.at);
    eng::Input::FeedUp(c.at); // one transition a frame: the release comes on the next
    // Kept as a handle, not a pointer, since the button may be destroyed before CheckAnswer looks
    // at it again. The click count and the name are noted now for the same reason: one is the
    // value to compare with, the other must outlast the button for the fault's text.
    m_Tapped = c.button->GetHandle<KelUIButton>();
    m_TappedClicks = c.button->ClickCount();
    m_TappedName = c.button->Object().PathFrom(nullptr);
    m_Doing = Doing::Tap;
    m_Deadline = m_Frame + kAnswerFrames;
    ++m_Taps;
    return true;
}

// Needs an open card: `card` is used without a null test, and Act calls this only after making one
// itself.
bool Monkey::TapCard() {
    eng::DesktopScreens* card = eng::DesktopScreens::Current();
    std::vector<eng::DesktopScreens::CardButton> buttons;
    for (const auto& b : card->Buttons())
        if (b.name != "ButtonQuit") buttons.push_back(b); // the run goes on
    if (buttons.empty()) return false;
    const auto& b = buttons[static_cast<size_t>(Below(static_cast<int>(buttons.size())))];
    // The card's frame is the layout's; the screen may be larger.
    const float scale = std::min(eng::Screen::Width() / 576.0f, eng::Screen::Height() / 1024.0f);
    // Centres the scaled 576 by 1024 layout. On a 1080 by 2400 screen the scale is 1.875 and the
    // offset (0, 240), so a button whose middle is (288, 512) is tapped at (540, 1200).
    const eng::Vec2 offset{(eng::Screen::Width() - 576.0f * scale) / 2,
                           (eng::Screen::Height() - 1024.0f * scale) / 2};
    const eng::Vec2 at{offset.x + (b.rect.x + b.rect.width / 2) * scale,
                       offset.y + (b.rect.y + b.rect.height / 2) * scale};
    eng::Input::FeedMove(at);
    eng::Input::FeedDown(at);
    eng::Input::FeedUp(at);
    m_CardOpen = static_cast<int>(card->Open());
    m_TappedName = "the card's " + b.name;
    m_Doing = Doing::Card;
    m_Deadline = m_Frame + kAnswerFrames;
    ++m_CardTaps;
    return true;
}

void Monkey::CheckAnswer() {
    const eng::DesktopScreens* card = eng::DesktopScreens::Current();
    const int open = card ? static_cast<int>(card->Open()) : 0;
    bool answered = false;
    if (m_Doing == Doing::Card) {
        // Any change of the open sheet is an answer, whether the card closed or another sheet took
        // its place.
        answered = open != m_CardOpen;
    } else if (open != 0) {
        m_Doing = Doing::Idle; // a card came over the button before the press: no answer owed
        return;
    } else {
        const KelUIButton* b = m_Tapped.Get();
        // A button the game took off the screen under the finger (the pause button at the game
        // over) owes no answer, as one whose screen went.
        answered =
            !b || b->IsDestroying() || !b->Object().ActiveInHierarchy() || b->ClickCount() != m_TappedClicks;
    }
    // Looked at before the deadline, so an answer on the last frame still counts. A tap at frame
    // 100 is checked from frame 101 and becomes a fault at 130.
    if (answered) {
        m_Doing = Doing::Idle;
        return;
    }
    if (m_Frame < m_Deadline) return;
    Fault(m_TappedName + " was tapped and did not answer (on show: " + TreeText() + ")");
    m_Doing = Doing::Idle;
}

void Monkey::StartDrag() {
    const float w = static_cast<float>(eng::Screen::Width()), h = static_cast<float>(eng::Screen::Height());
    // Picks a point in a band given as fractions of the screen. The far end is never quite
    // reached, as the draw stops at 0.999 of the way. The braces fix the order of the two draws, x
    // before y, so a seed gives the same points with any compiler.
    const auto at = [&](float x0, float x1, float y0, float y1) {
        return eng::Vec2{w * (x0 + (x1 - x0) * Below(1000) / 1000.0f),
                         h * (y0 + (y1 - y0) * Below(1000) / 1000.0f)};
    };
    // Mostly a cookie out of the box, now and then anywhere at all.
    const bool fromBox = Below(100) < 65;
    m_DragFrom = fromBox ? at(0.15f, 0.85f, 0.07f, 0.16f) : at(0, 1, 0, 1);
    // A drag from the box ends at 0.25 of the height or beyond, outside the 0.07 to 0.16 band it
    // started in.
    m_DragTo = at(0, 1, fromBox ? 0.25f : 0, 0.95f);
    m_DragSteps = 6 + Below(20);
    m_DragStep = 0;
    eng::Input::FeedMove(m_DragFrom);
    eng::Input::FeedDown(m_DragFrom);
    m_Doing = Doing::Drag;
    ++m_Drags;
}

// Moves one step a frame along a straight line. With 10 steps, step 3 is at t = 0.3, and step 10
// reaches the target exactly before the release. There are at least 6 steps, so the division never
// meets 0.
void Monkey::StepDrag() {
    ++m_DragStep;
    const float t = static_cast<float>(m_DragStep) / static_cast<float>(m_DragSteps);
    const eng::Vec2 p{m_DragFrom.x + (m_DragTo.x - m_DragFrom.x) * t,
                      m_DragFrom.y + (m_DragTo.y - m_DragFrom.y) * t};
    eng::Input::FeedMove(p);
    if (m_DragStep < m_DragSteps) return;
    eng::Input::FeedUp(p);
    m_Doing = Doing::Idle;
}

void Monkey::CheckScreens() {
    std::set<const KelUI*> tree;
    // Without a top node the set stays empty, and each named screen on show then counts as left
    // over.
    if (const KelUI* top = KelSystem::GetKelUI()) Reachable(*top, tree);
    std::set<std::string> leftOver;
    for (eng::SceneObject* o : Shown()) {
        const KelUI* node = o->GetComponent<KelUI>();
        if (!node || node->IsDestroying() || node->GetName().empty() || tree.count(node)) continue;
        leftOver.insert(node->GetName());
        if (!m_LeftOver.count(node->GetName()))
            Fault("the screen " + node->GetName() +
                  " is on show but no longer in the UI tree (tree: " + TreeText() + ")");
    }
    // Replaced by this frame's names, not added to, so a screen that goes away and later comes
    // back is reported again.
    m_LeftOver = std::move(leftOver); // told once while it stays
}

void Monkey::CheckTitle() {
    const KelUI* top = KelSystem::GetKelUI();
    const eng::DesktopScreens* card = eng::DesktopScreens::Current();
    bool alone =
        top && top->QueuedRequestCount() == 0 && !(card && card->Open() != eng::DesktopScreens::Sheet::None);
    bool title = false;
    if (alone)
        for (const KelUI* child : top->GetChildren()) {
            // A title that still has queued requests fails this test and, not being a notice
            // either, counts as another screen: the wait starts over until its queue is empty.
            if (StartsWith(child->GetName(), kTitle) && child->QueuedRequestCount() == 0)
                title = true;
            else if (!StartsWith(child->GetName(), kNotice))
                alone = false;
        }
    if (!alone || !title) {
        m_TitleSince = -1;
        m_TitleChecked = false;
        return;
    }
    if (m_TitleSince < 0) m_TitleSince = m_Frame;
    // If the title is alone from frame 200, its objects are counted at 320. Anything opening in
    // between sets m_TitleSince back to -1. OnFrameEnd starts no action during the wait, so the
    // monkey does not disturb the count.
    if (m_TitleChecked || m_Frame - m_TitleSince < kTitleSettle) return;
    m_TitleChecked = true;
    ++m_Titles;
    // The first count becomes the baseline and is kept until OnReset. Later arrivals must match it
    // exactly; fewer objects are a fault just as more are.
    const long live = static_cast<long>(eng::Engine::Get().ObjectCount());
    if (m_Baseline < 0)
        m_Baseline = live;
    else if (live != m_Baseline)
        Fault("back at the title with " + std::to_string(live) + " live objects, " +
              std::to_string(m_Baseline) + " at the first");
}

} // namespace GM
