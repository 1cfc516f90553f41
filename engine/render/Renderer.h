#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/render/CameraView.h"

#include <string>

namespace eng {

// Something the cameras draw: ordered by sorting layer, then order in layer, then distance
// (farther first). Enabled renderers are listed with the render system.
class Renderer : public Component {
public:
    ~Renderer() override;

    const std::string& SortingLayerName() const { return m_sortingLayer; }
    void SetSortingLayerName(std::string name);
    int SortingLayerIndex() const;
    int OrderInLayer() const { return m_orderInLayer; }
    void SetOrderInLayer(int order) { m_orderInLayer = order; }
    // Drawn after the UI canvases, over everything, still through its camera (a picture the
    // player is holding stays in sight over the screens around it).
    bool OverUI() const { return m_overUI; }
    void SetOverUI(bool over) { m_overUI = over; }

    // Draws into the current renderer through one camera's view.
    virtual void Draw(const CameraView& view) = 0;
    // The world point a tap on this renderer aims at.
    virtual Vec3 Centre() const;

    void OnEnabled() override;
    void OnDisabled() override;

    // The shared template fields of every renderer kind.
    template <class T> static void DescribeRendererFields(FieldList<T>& f) {
        f.Custom("sortingLayer", [](T& r, const Value& v, FieldContext& ctx) {
            if (!v.IsString()) return ctx.Fail("expected a sorting layer name");
            r.SetSortingLayerName(v.AsString());
            return true;
        });
        f.Add("orderInLayer", &T::m_orderInLayer);
    }

protected:
    std::string m_sortingLayer = "Default";
    int m_orderInLayer = 0;

private:
    bool m_overUI = false;
    mutable int m_layerIndex = 0;
    mutable unsigned m_layerVersion = 0;
};

} // namespace eng
