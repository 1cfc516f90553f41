#pragma once

#include "engine/core/Fields.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

#include <cstdint>
#include <string>

// One extra UI canvas the system root creates at start-up, set in the editor.
struct CanvasData {
    enum class eCANVASRENDERMODE : int32_t {
        SCREEN_SPACE_OVERLAY = 0,
        SCREEN_SPACE_CAMERA = 1,
        WORLD_SPACE = 2
    };

    CanvasData() = default;
    explicit CanvasData(std::string n) : name(std::move(n)) {}

    std::string name;
    eCANVASRENDERMODE renderMode = eCANVASRENDERMODE::SCREEN_SPACE_OVERLAY;
    int sortingLayerNameIdx = 0; // editor aid only
    std::string sortingLayerName = "Default";
    float planeDistance = 100;
    eng::Handle<eng::SceneObject> userCanvas; // the canvas object made for this entry

    static void DescribeFields(eng::FieldList<CanvasData>& f) {
        f.Add("name", &CanvasData::name)
            .Add("renderMode", &CanvasData::renderMode)
            .Add("sortingLayerNameIdx", &CanvasData::sortingLayerNameIdx)
            .Add("sortingLayerName", &CanvasData::sortingLayerName)
            .Add("planeDistance", &CanvasData::planeDistance);
    }
};
