#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "framework/core/KelGameObject.h"
#include "framework/files/KelEIData.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eng {
class Collider2D;
class Rigidbody2D;
class SpriteRenderer;
struct Collision2D;
} // namespace eng

namespace GM::InGame {

// The behaviour on every cookie in play: a box cookie the hand can take, or a play-field copy that
// falls onto the pile, is counted once when it comes to rest after touching something, and is lost
// below the play field.
class CookieBase : public KelGameObject {
public:
    enum class eSTATUS : int32_t {
        IN_BOX = 0,    // in the cookie box
        IN_BASKET = 1, // on the play field, not yet counted
        CalmDown = 2,  // on the play field and counted
    };
    enum class eTYPE : int32_t { NORMAL = 0, DECO = 1, REGEND = 2 };

    static constexpr const char* BoxAreaName = "inbasketcol";
    static constexpr float LostY = -7.0f;
    static constexpr float MoveSpeed = 0.05f; // slower than this counts as still

    // Splits the object's name at "_"; the first part is the table name. Sets the skin type.
    std::string GetCookieBaseName();
    void DestroyRequest();
    void ParticleRequest();
    void SetCatch(eng::Vec3 pos);
    void SetCatchRotation();
    float GetTopPositionY() const;
    bool Catched() const { return m_bCatched; }
    // Still belongs to the box side: fresh, held, or in the box area.
    bool IsInBoxTouch() const { return m_bIsReady || m_bCatchSet || m_bIsInBoxTouch; }
    bool IsMove() const;
    // Settled on the play field after touching something.
    bool IsInBasket() const;
    void SetStatusInBasket();
    void SetStatusCalmDown() { SetStatus(eSTATUS::CalmDown); }
    eSTATUS GetCookieStatus() const { return m_Status; }
    eTYPE GetCookieType() const { return m_Type; }
    int GetCookiePrice() const { return m_Price ? m_Price->Get() : 0; }
    bool IsFirstTouch() const { return m_bFirstTouch; }
    void AddTotalCount();
    void TouchCheck(const eng::Collision2D& col);

    // What the cookie manager's per-frame walk reads of a cookie.
    struct PileView {
        bool boxSide = false;  // IsInBoxTouch()
        bool inBasket = false; // IsInBasket()
        bool moving = false;   // IsMove()
        float top = 0;         // GetTopPositionY(), when still on the play field
    };
    // Worked out again only once the cookie ran a frame, woke or was touched: a cookie that naps
    // until moved has neither moved nor changed since, so a resting pile is not looked into.
    const PileView& ViewForPile();

    // Set by the generator on a play-field copy before its first frame.
    void SetStatus(eSTATUS status);
    int GetSkinType() const { return m_SkinType; }
    bool IsAddCount() const { return m_bIsAddCount; }

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroyed() override;
    // Continued touches matter only until the first touch, box-area ones only to a box cookie
    // (each change of either is announced with ContactHooksChanged()).
    unsigned ContactHooks() const override {
        return kBeginsAndEnds | (m_bFirstTouch ? 0u : kCollisionContinue) |
               (m_Status == eSTATUS::IN_BOX ? kTriggerContinue : 0u);
    }
    void OnCollisionBegin(const eng::Collision2D& c) override { TouchCheck(c); }
    void OnCollisionContinue(const eng::Collision2D& c) override { TouchCheck(c); }
    void OnTriggerBegin(eng::Collider2D* other) override { BoxAreaContact(other, true); }
    void OnTriggerContinue(eng::Collider2D* other) override { BoxAreaContact(other, true); }
    void OnTriggerEnd(eng::Collider2D* other) override { BoxAreaContact(other, false); }

private:
    void BoxAreaContact(eng::Collider2D* other, bool touching);
    eng::Collider2D* FirstCollider() const;

    eSTATUS m_Status = eSTATUS::IN_BOX;
    eTYPE m_Type = eTYPE::NORMAL;
    std::optional<KelEIData> m_Price; // none when the table has no row for this cookie
    bool _isDestroy = false;
    float _deathT = 0;
    bool m_bCatched = false;
    bool m_bCatchSet = false; // held in this frame; cleared at the end of every update
    eng::Vec3 m_SetPos;
    bool m_bFirstCatch = false;      // the catch sound was played for this hold
    bool m_bInBoxTouchCheck = false; // raw box-area contact from the trigger hooks
    bool m_bIsInBoxTouch = false;    // the box-area contact as seen in this frame
    bool m_bIsAttach = false;        // handed to the play field, or already a copy there
    bool m_bIsReady = true;          // fresh box cookie that has not yet been in the box area
    bool m_bDisable = false;         // deactivate at the next update
    float m_MoveWait = 0;            // frame units; counts as moving while above 0
    float m_MoveWaitSet = 15;
    bool m_bFirstTouch = false;
    bool m_bIsAddCount = false;
    std::vector<eng::Handle<eng::Collider2D>> _colliders;
    eng::Handle<eng::Collider2D> _firstCollider; // the front of _colliders, read every frame
    eng::Handle<eng::SpriteRenderer> _spriteRenderer;
    // What this cookie last set on its first collider and picture, so a settled cookie sets nothing.
    bool _triggerCleared = false;
    int _tintSet = -1; // -1 none yet, 0 white, 1 red
    eng::Color _color{1, 1, 1, 1};
    eng::Handle<eng::Rigidbody2D> m_RB;
    float m_CatchRotation = 0; // degrees, kept while the hand holds it
    bool m_bFallCheck = true;
    int m_SkinType = 0; // 1 for the "_2" skin
    // The top of the outline as last worked out, kept while the transform and collider stay the
    // same: a settled pile is asked for every cookie's top each frame and does not move.
    mutable float m_topCache = 0;
    mutable unsigned m_topVersion = 0;
    mutable const eng::Collider2D* m_topCollider = nullptr;
    PileView m_pileView;
    bool m_pileViewFresh = false; // cleared by anything that could change what the view holds
};

} // namespace GM::InGame
