#include "framework/draw/KelGLine.h"

#include "engine/core/ClassState.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/LineRenderer.h"

ENG_REGISTER_COMPONENT(KelGLine);

std::list<KelGLine::GLineData> KelGLine::m_List;
std::list<KelGLine::GLineData> KelGLine::m_DelList;

void KelGLine::GLineData::Release() {
    if (KelGLine* line = m_Line.Get()) eng::Engine::Get().Destroy(&line->Object());
}

void KelGLine::Draw(const std::string& name, eng::Vec3 spos, eng::Vec3 epos, const std::string& layerName) {
    GLineData& data = GetGLineData(name);
    data.m_bAlive = true;
    if (KelGLine* line = data.m_Line.Get()) {
        line->SetLayerName(layerName);
        line->SetPosition(0, spos);
        line->SetPosition(1, epos);
    }
}

KelGLine::GLineData& KelGLine::GetGLineData(const std::string& name) {
    for (GLineData& d : m_List) {
        if (d.m_Name != name) continue;
        // A scene change takes the line objects with it; the name gets a new one.
        if (!d.m_Line) d.m_Line = Create()->GetHandle<KelGLine>();
        return d;
    }
    GLineData data;
    data.m_Name = name;
    data.m_Line = Create()->GetHandle<KelGLine>();
    m_List.push_back(std::move(data));
    return m_List.back();
}

KelGLine* KelGLine::Create() {
    return eng::Engine::Get().CreateObject("KelGLine")->AddComponent<KelGLine>();
}

void KelGLine::Initialize() {
    m_List.clear();
    m_DelList.clear();
}

void KelGLine::OnUpdate() {
    // Entries released by one sweep stay here until the next.
    m_DelList.clear();
    for (auto it = m_List.begin(); it != m_List.end();) {
        // One Draw carries a line through one sweep: that sweep clears the mark, and the next one
        // releases the line unless Draw was called in between.
        if (it->m_bAlive) {
            // Drawing again before the next sweep keeps it.
            it->m_bAlive = false;
            ++it;
            continue;
        }
        it->Release();
        // Taken before the splice, because afterwards `it` belongs to m_DelList.
        auto next = std::next(it);
        m_DelList.splice(m_DelList.end(), m_List, it);
        it = next;
    }
}

void KelGLine::SetLayerName(const std::string&) {
    Object().SetLayer(kLineLayer);
}

void KelGLine::SetPosition(int idx, eng::Vec3 point) {
    if (idx < 0 || idx > 1) return;
    m_Pending[static_cast<size_t>(idx)] = point;
    if (eng::LineRenderer* line = m_Line.Get()) line->SetPosition(static_cast<size_t>(idx), point);
}

void KelGLine::OnFirstFrame() {
    auto* line = Object().AddComponent<eng::LineRenderer>();
    line->SetPositionCount(2);
    line->SetWidth(0.2f, 0.2f);
    line->SetSortingLayerName("Default");
    line->SetOrderInLayer(0);
    line->SetPosition(0, m_Pending[0]);
    line->SetPosition(1, m_Pending[1]);
    m_Line = line->GetHandle<eng::LineRenderer>();
}

ENG_REGISTER_CLASS_STATE(KelGLine, &KelGLine::Initialize);
