#pragma once

#include "engine/core/Value.h"

#include <string>

namespace eng {

class SceneObject;
struct FieldContext;

// Builds scene objects from template and scene descriptions (JSON content files).
//
// An object: {"name", "layer", "active", "transform": {"position", "rotation", "scale"} or "rect": {...},
// "components": [{"type": "Name", "enabled": bool, fields...}], "children": [...]}.
// A child {"template": "Resources/...", overrides...} instantiates another template in place; its
// "overrides" ({"Object/Path": {"active": bool, "rect": {...}, "Type": {fields}}}) change fields of
// what it instantiated, so a language variant of a screen only names its texts.
// A scene: {"objects": [...]}, each object a root.
class TemplateLoader {
public:
    static SceneObject* Instantiate(const std::string& path, SceneObject* parent);
    // Builds from a description already in memory; `file` names it in error lines.
    static SceneObject* InstantiateValue(const Value& description, const std::string& file,
                                         SceneObject* parent);
    static bool LoadScene(const std::string& path);

private:
    static SceneObject* BuildTree(const Value& v, FieldContext& ctx, SceneObject* parent, int depth);
    static bool ApplyOverrides(const Value& v, SceneObject& root, FieldContext& ctx);
    static SceneObject* Finish(SceneObject* root, FieldContext& ctx, bool ok);
    // Builds and binds references, with every creation hook still held back; null on a fault.
    static SceneObject* Build(const Value& description, const std::string& file, SceneObject* parent);
    // Lets the tree's components be created (by the next RefreshTree).
    static void Release(SceneObject& root);
};

} // namespace eng
