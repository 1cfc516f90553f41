/*
 * Runs one cookie from the box to the play field. While held, it is pinned to the hand's position;
 * once let go outside the box area, it switches its collider off and hands itself over, and a copy
 * carries on with the status IN_BASKET. Physics hooks only record contacts, and the frame update
 * turns them into state, so both must agree on when the cookie wakes. A cookie with nothing left
 * to do naps, which is why the methods that change its state from outside wake it or drop the
 * cached pile view.
 */
#include "game/ingame/CookieBase.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/core/KelSystem.h"
#include "game/common/CookieRow.h"
#include "game/common/Sound.h"
#include "game/ingame/CookieManager.h"
#include "game/ingame/InGame.h"

#include <algorithm>

namespace GM::InGame {

ENG_REGISTER_COMPONENT_AS(CookieBase, "CookieBase", CookieBase);

// "CookieA_2" returns "CookieA" and sets skin type 1, while "CookieA_3" returns the same base with
// skin type 0. Without an underscore the whole name is returned, because substr() accepts npos as
// its length.
std::string CookieBase::GetCookieBaseName() {
    const std::string& name = Object().Name();
    const size_t cut = name.find('_');
    const std::string base = name.substr(0, cut);
    m_SkinType = 0;
    if (cut != std::string::npos) {
        const size_t next = name.find('_', cut + 1);
        if (name.substr(cut + 1, next == std::string::npos ? std::string::npos : next - cut - 1) == "2")
            m_SkinType = 1;
    }
    return base;
}

// Only starts the removal; OnFrame() fades the picture and destroys the object. A napping cookie
// has to be woken for that, and with its colliders off and its body kinematic it no longer pushes
// others or falls while fading.
void CookieBase::DestroyRequest() {
    Wake();
    _isDestroy = true;
    for (auto& c : _colliders)
        if (c) c->SetEnabled(false);
    if (m_RB) m_RB->SetKinematic(true);
}

void CookieBase::ParticleRequest() {
    if (InGame* game = CookieManager::GetInGame()) game->CookieDeleteParticleRequest(GetPosition());
}

// Holds the cookie for one update only, since OnFrame() clears m_bCatchSet at its end; the hand
// has to call this again for each frame of the hold. Restarting m_MoveWait makes the cookie count
// as moving for a while after release.
void CookieBase::SetCatch(eng::Vec3 pos) {
    Wake();
    m_bCatched = m_bCatchSet = true;
    m_SetPos = pos;
    m_MoveWait = m_MoveWaitSet;
}

void CookieBase::SetCatchRotation() {
    m_CatchRotation = GetRotation();
}

float CookieBase::GetTopPositionY() const {
    eng::Collider2D* c = FirstCollider();
    if (!c) return GetPositionY();
    // The version stands for the transform's state, so the bounds are read again only after the
    // transform changed or another collider became the first one.
    const unsigned version = c->GetTransform().Version();
    if (c == m_topCollider && version == m_topVersion) return m_topCache;
    const eng::Rect b = c->Bounds();
    m_topCache = b.y + b.height;
    m_topVersion = version;
    m_topCollider = c;
    return m_topCache;
}

const CookieBase::PileView& CookieBase::ViewForPile() {
    // A cookie that is awake gets a new view on each call, because physics can move it between its
    // own updates. Only a napping one may reuse the stored view.
    if (m_pileViewFresh && Napping()) return m_pileView;
    PileView& v = m_pileView;
    v.boxSide = IsInBoxTouch();
    v.moving = !v.boxSide && IsMove();
    v.inBasket = !v.boxSide && !v.moving && m_bFirstTouch &&
                 (m_Status == eSTATUS::IN_BASKET || m_Status == eSTATUS::CalmDown); // IsInBasket()
    v.top = !v.boxSide && !v.moving ? GetTopPositionY() : 0;
    m_pileViewFresh = true;
    return v;
}

bool CookieBase::IsMove() const {
    if (!m_RB) return false;
    // The countdown keeps a cookie that was just created or released from passing as settled while
    // its speed is still near zero.
    if (m_MoveWait > 0) return true;
    return m_RB->Velocity().Length() > MoveSpeed;
}

bool CookieBase::IsInBasket() const {
    return !IsMove() && m_bFirstTouch && (m_Status == eSTATUS::IN_BASKET || m_Status == eSTATUS::CalmDown);
}

void CookieBase::SetStatusInBasket() {
    if (m_Status != eSTATUS::CalmDown) SetStatus(eSTATUS::IN_BASKET);
}

// Wakes the cookie only on a real change, so setting the same status again leaves it napping. The
// hooks are announced because ContactHooks() depends on the status.
void CookieBase::SetStatus(eSTATUS status) {
    if (status != m_Status) {
        Wake();
        ContactHooksChanged();
    }
    m_Status = status;
}

// Adds this cookie to the total at most once, however often it is called. A cookie without a table
// row counts with a price of 0.
void CookieBase::AddTotalCount() {
    if (m_bIsAddCount) return;
    CookieManager::AddInBasketCookieCountMax(m_Type, m_Price ? *m_Price : KelEIData(0), GetPosition());
    m_bIsAddCount = true;
}

// Runs on begun and continued collisions until the first one that counts. A touch while held
// neither sounds nor counts, so a cookie released in contact can still land through a later
// continued touch.
void CookieBase::TouchCheck(const eng::Collision2D& col) {
    if (m_bFirstTouch) return;
    m_pileViewFresh = false; // a touch changes whether it has settled without waking it
    // Box cookies falling into the box do not count as a landing.
    if (col.otherObject)
        if (auto* other = col.otherObject->GetComponent<CookieBase>();
            other && other->GetCookieStatus() == eSTATUS::IN_BOX)
            return;
    if (!m_bCatchSet) {
        if (m_SkinType == 1)
            Common::Sound::SE_COOKIE_HIT_METAL();
        else
            Common::Sound::SE_COOKIE_HIT();
    }
    if (!m_bDisable && !m_bCatchSet) {
        m_bFirstTouch = true;
        ContactHooksChanged();
    }
}

void CookieBase::BoxAreaContact(eng::Collider2D* other, bool touching) {
    // The continue hook reports the same contact again and again; acting only on a change lets a
    // cookie resting in the box area go on napping.
    if (other && other->Object().Name() == BoxAreaName && m_bInBoxTouchCheck != touching) {
        Wake();
        m_bInBoxTouchCheck = touching;
    }
}

eng::Collider2D* CookieBase::FirstCollider() const {
    return _firstCollider.Get();
}

void CookieBase::OnCreate() {
    KelGameObject::OnCreate();
    CookieManager::Expect(this);
}

void CookieBase::OnFirstFrame() {
    KelGameObject::OnFirstFrame();
    CookieManager::Add(this);
    m_bDisable = m_bFirstTouch = m_bFirstCatch = false;
    ContactHooksChanged();

    _spriteRenderer = nullptr;
    if (auto* sr = Object().GetComponent<eng::SpriteRenderer>())
        _spriteRenderer = sr->GetHandle<eng::SpriteRenderer>();
    _tintSet = -1;
    _colliders.clear();
    for (eng::Collider2D* c : Object().GetComponents<eng::Collider2D>())
        _colliders.push_back(c->GetHandle<eng::Collider2D>());
    _firstCollider = _colliders.empty() ? eng::Handle<eng::Collider2D>() : _colliders.front();
    _triggerCleared = false;

    // The status must already be set at this point: it decides whether this object starts as a
    // play-field copy or as a fresh box cookie.
    if (m_Status == eSTATUS::IN_BASKET) {
        // No collision response in a play-field copy's first frame.
        if (eng::Collider2D* c = FirstCollider()) c->SetTrigger(true);
        m_bCatched = m_bIsAttach = true;
        m_bIsReady = false;
    }

    m_RB = nullptr;
    if (auto* rb = Object().GetComponent<eng::Rigidbody2D>()) m_RB = rb->GetHandle<eng::Rigidbody2D>();
    m_CatchRotation = GetRotation();
    m_Type = eTYPE::NORMAL;
    m_MoveWait = m_MoveWaitSet;
    m_Price.reset();

    // The lookup also sets m_SkinType as a side effect, which TouchCheck() uses to pick its sound.
    // With no row, the type stays NORMAL and the price stays empty.
    if (std::optional<Common::CookieRow> row = Common::CookieRow::Find(GetCookieBaseName())) {
        if (row->type == 2)
            m_Type = eTYPE::DECO;
        else if (row->type == 3)
            m_Type = eTYPE::REGEND;
        m_Price = row->price;
    }
}

void CookieBase::OnFrame() {
    m_pileViewFresh = false;        // whatever the frame does may change the view
    if (InGame::IsPaused()) return; // frozen under the pause card

    if (_isDestroy) {
        // The factor 8 makes the fade last an eighth of a second; the clamp at 1 keeps the alpha
        // from going below 0.
        _deathT = std::min(_deathT + KelSystem::DT() * 8.0f, 1.0f);
        _color.a = 1.0f - _deathT;
        if (_spriteRenderer) _spriteRenderer->SetColor({_color.r, _color.g, _color.b, 1.0f - _deathT});
        if (_deathT >= 1.0f) {
            ParticleRequest();
            eng::Engine::Get().Destroy(&Object());
        }
        return;
    }
    if (m_bDisable) {
        SetActive(false);
        return;
    }
    if (m_MoveWait > 0) m_MoveWait = std::max(m_MoveWait - KelSystem::FrameDT(), 0.0f);

    if (m_bCatchSet) {
        // Position, rotation and speed are forced in each held frame, so gravity and collisions
        // cannot build up a speed that would fling the cookie on release.
        SetPositionXYZ(m_SetPos.x, m_SetPos.y, m_SetPos.z);
        SetRotation(m_CatchRotation);
        if (m_RB) m_RB->SetVelocity({0, 0});
        if (!m_bFirstCatch) {
            m_bFirstCatch = true;
            Common::Sound::SE_COOKIE_CATCH();
        }
    } else {
        m_bFirstCatch = false;
        if (!m_bIsReady && !m_bIsAttach && !m_bIsInBoxTouch) {
            // Out of the box and let go: the generator moves it onto the play field.
            if (eng::Collider2D* c = FirstCollider()) c->SetEnabled(false);
            CookieManager::Attach(this);
            m_bIsAttach = m_bDisable = true;
            return;
        }
    }

    // The raw contact is copied once per frame, after the release check above, so that check works
    // with the contact from the previous update.
    m_bIsInBoxTouch = m_bInBoxTouchCheck;
    if (m_Status == eSTATUS::IN_BASKET || m_Status == eSTATUS::CalmDown) {
        m_bIsInBoxTouch = false;
        if (!_triggerCleared)
            if (eng::Collider2D* c = FirstCollider()) {
                c->SetTrigger(false);
                _triggerCleared = true;
            }
        // m_bFallCheck makes the loss reported once, even if the object gets another update before
        // it is destroyed.
        if (m_bFallCheck && GetPositionY() < LostY) {
            m_bFallCheck = false;
            m_bDisable = true;
            CookieManager::Lost(this);
            eng::Engine::Get().Destroy(&Object());
        }
    }
    // From the first box contact on, the cookie is no longer fresh, so leaving the area unheld
    // will send it to the play field.
    if (m_bIsInBoxTouch) m_bIsReady = false;
    if (const int tint = m_bCatchSet ? 1 : 0; tint != _tintSet)
        if (eng::SpriteRenderer* sr = _spriteRenderer.Get()) {
            sr->SetMaterialColor(tint ? eng::Color{1, 0, 0, 1} : eng::Color{1, 1, 1, 1});
            _tintSet = tint;
        }
    // Not held, not counting down, not leaving the box: the next frame would only repeat the fall
    // check, so it rests until something holds, moves or changes this cookie.
    if (!m_bDisable && !_isDestroy && !m_bCatchSet && m_MoveWait == 0 &&
        (m_bIsReady || m_bIsAttach || m_bIsInBoxTouch))
        Nap(true);
    // Cleared last, because the tint and the nap check above still need to know whether the cookie
    // was held in this frame.
    m_bCatchSet = false;
}

void CookieBase::OnDestroyed() {
    CookieManager::Remove(this);
}

} // namespace GM::InGame
