#include "framework/ui/KelPrefabData.h"

KelPrefabData KelPrefabData::FromName(const std::string& name) {
    KelPrefabData d;
    d.m_Name = name;
    d.m_IsResourcesFolder = true;
    return d;
}

void KelPrefabData::DescribeFields(eng::FieldList<KelPrefabData>& f) {
    f.Add("m_Name", &KelPrefabData::m_Name)
        .Add("m_GUID", &KelPrefabData::m_GUID)
        .Add("m_Path", &KelPrefabData::m_Path)
        .Add("m_IsResourcesFolder", &KelPrefabData::m_IsResourcesFolder);
}

bool ReadField(const eng::Value& v, KelPrefabData& out, eng::FieldContext& ctx) {
    if (v.IsNull()) {
        out = KelPrefabData();
        return true;
    }
    if (v.IsString()) {
        out = KelPrefabData::FromName(v.AsString());
        return true;
    }
    if (!v.IsObject()) return ctx.Fail("expected a template path or an object");
    static const eng::FieldList<KelPrefabData> s_fields = [] {
        eng::FieldList<KelPrefabData> f;
        KelPrefabData::DescribeFields(f);
        return f;
    }();
    return s_fields.Apply(out, v, ctx);
}
