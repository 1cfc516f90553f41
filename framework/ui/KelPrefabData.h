#pragma once

#include "engine/core/Fields.h"

#include <string>

// A reference to an object template, as set in the editor or built by code.
class KelPrefabData {
public:
    KelPrefabData() = default;
    // A template named by resource path, such as "Resources/Prefabs/Title/Title".
    static KelPrefabData FromName(const std::string& name);

    bool HasData() const { return !m_Name.empty(); }

    std::string m_Name; // the resource path; the only field the UI tree reads
    std::string m_GUID; // editor aids, carried but not read
    std::string m_Path;
    bool m_IsResourcesFolder = false;

    static void DescribeFields(eng::FieldList<KelPrefabData>& f);
};

// Template fields: either the resource path as a string, or an object of the four fields.
bool ReadField(const eng::Value& v, KelPrefabData& out, eng::FieldContext& ctx);
