#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"

#include <string>

// The base behaviour of the game's scene classes: transform setters and getters that keep cached
// copies of the last position and scale they wrote, so a per-axis setter changes one component
// without reading the transform back. The written scale is a logical scale times a scale mask.
// Rotations are degrees about z, the engine's only rotation axis.
class KelGameObject : public eng::Behaviour {
public:
    // Takes the local position and scale into the caches; derived classes call it first.
    void OnFirstFrame() override;
    void OnFrame() override {}

    void SetName(const std::string& name) { m_ObjName = name; }
    const std::string& GetName() const { return m_ObjName; }

    // Hierarchy.
    void SetParent(eng::SceneObject* parent);
    eng::SceneObject* GetParent() const { return Object().Parent(); }
    int GetChildGameObjectCount() const { return static_cast<int>(Object().ChildCount()); }
    // Null for an index out of range.
    eng::SceneObject* GetChildGameObject(int idx) const;
    virtual void SetActive(bool bActive) { Object().SetActive(bActive); }
    virtual bool IsActive() const { return Object().ActiveSelf(); }
    // Below a UI canvas (on the parent or further up).
    bool IsUI() const;

    // World position.
    eng::Vec3 GetPosition() const;
    float GetPositionX() const { return GetPosition().x; }
    float GetPositionY() const { return GetPosition().y; }
    float GetPositionZ() const { return GetPosition().z; }
    void SetPosition(eng::Vec3 pos); // no cache
    void SetPositionXYZ(float x, float y, float z);
    // Combine with the other two components of the cache, not with the transform.
    void SetPositionX(float x);
    void SetPositionY(float y);
    void SetPositionZ(float z);
    float GetRotation() const;
    void SetRotation(float degrees);

    // Local position.
    eng::Vec3 GetLocalPosition() const;
    float GetLocalPositionX() const { return GetLocalPosition().x; }
    float GetLocalPositionY() const { return GetLocalPosition().y; }
    float GetLocalPositionZ() const { return GetLocalPosition().z; }
    void SetLocalPosition(eng::Vec3 pos); // no cache
    virtual void SetLocalPositionXYZ(float x, float y, float z);
    void SetLocalPositionX(float x);
    void SetLocalPositionY(float y);
    void SetLocalPositionZ(float z);
    float GetLocalRotation() const;
    void SetLocalRotation(float degrees);

    // Scale.
    eng::Vec3 GetLocalScale() const;
    virtual void SetLocalScale(float scale);
    void SetLocalScaleXYZ(float x, float y, float z);
    void SetLocalScaleX(float sx);
    void SetLocalScaleY(float sy);
    // Re-applies the logical scale's x uniformly under the new mask.
    virtual void SetLocalScaleMask(float scale);

    eng::Vec3 GetKelScale() const { return m_KelScale; }
    eng::Vec3 GetScaleMask() const { return m_ScaleMask; }

protected:
    std::string m_ObjName;
    eng::Vec3 m_PosG{0, 0, 0};
    eng::Vec3 m_PosW{0, 0, 0};
    eng::Vec3 m_ScaleW{1, 1, 1};
    eng::Vec3 m_KelScale{1, 1, 1};
    eng::Vec3 m_ScaleMask{1, 1, 1};

private:
    void ApplyScale();
};
