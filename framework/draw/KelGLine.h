#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

#include <array>
#include <list>
#include <string>

namespace eng {
class LineRenderer;
} // namespace eng

// Straight lines in the world drawn by name, one line object per name. The system root empties
// the list at start-up and sweeps it every frame: a line lives while it is drawn every frame.
class KelGLine : public eng::Behaviour {
public:
    static constexpr int kLineLayer = 9;

    struct GLineData {
        std::string m_Name;
        bool m_bAlive = false;
        eng::Handle<KelGLine> m_Line;
        // Destroys the line's scene object.
        void Release();
    };

    // `layerName` is not used: lines always go on the line layer.
    static void Draw(const std::string& name, eng::Vec3 spos, eng::Vec3 epos,
                     const std::string& layerName = "");
    // The entry of that name, made with a new line when there is none (or its line is gone).
    static GLineData& GetGLineData(const std::string& name);
    static KelGLine* Create();
    // Forgets every line without destroying its object.
    static void Initialize();
    // Releases the lines not drawn since the last sweep.
    static void OnUpdate();
    static const std::list<GLineData>& Lines() { return m_List; }

    void SetLayerName(const std::string& name);
    void SetPosition(int idx, eng::Vec3 point);
    eng::LineRenderer* GetLine() const { return m_Line.Get(); }

    void OnFirstFrame() override;

private:
    eng::Handle<eng::LineRenderer> m_Line;
    // Points set before the renderer exists, applied when it is made.
    std::array<eng::Vec3, 2> m_Pending{};

    static std::list<GLineData> m_List;
    static std::list<GLineData> m_DelList;
};
