#include "framework/draw/DrawNum.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/core/KelDebug.h"
#include "framework/resource/KelResource.h"

ENG_REGISTER_COMPONENT(DrawNum);

namespace {
eng::SpriteRenderer* PictureOf(const eng::SceneObject& o) {
    if (auto* s = o.GetComponent<eng::SpriteRenderer>()) return s;
    return o.GetComponentInChildren<eng::SpriteRenderer>(true);
}

// Decimal places of |num|, counted from 10^12 down (at most 13); 1 for 0.
uint32_t CountDigits(int64_t num) {
    const uint64_t mag = num < 0 ? 0 - static_cast<uint64_t>(num) : static_cast<uint64_t>(num);
    uint64_t p = 1000000000000ull;
    for (uint32_t d = 13; d > 1; --d, p /= 10)
        if (mag >= p) return d;
    return 1;
}
} // namespace

void DrawNum::DescribeFields(eng::FieldList<DrawNum>& f) {
    f.Custom("m_MaxDigit",
             [](DrawNum& d, const eng::Value& v, eng::FieldContext& ctx) {
                 if (!v.IsNumber() || v.AsInt() < 0) return ctx.Fail("expected a digit count of 0 or more");
                 d.m_MaxDigit = static_cast<uint32_t>(v.AsInt());
                 return true;
             })
        .Add("m_OrderInLayer", &DrawNum::m_OrderInLayer)
        .Add("m_Align", &DrawNum::m_Align)
        .Add("m_BaseNumImage", &DrawNum::m_BaseNumImage);
}

DrawNum* DrawNum::Create(eng::SceneObject* addObject, const std::string& baseNumImage, eALIGN align) {
    DrawNum* d = eng::Engine::Get().CreateObject("DrawNum")->AddComponent<DrawNum>();
    // Must come before MeasureDigit, which builds the name of the zero picture from it.
    d->m_BaseNumImage = baseNumImage;
    d->MeasureDigit();
    d->m_OrderInLayer = 0;
    d->m_Align = align;
    d->m_Digit = 0;
    d->m_MaxDigit = 0;
    if (addObject) {
        d->SetParent(addObject);
        // The digits draw at the order of the picture they belong to.
        if (const auto* s = addObject->GetComponent<eng::SpriteRenderer>())
            d->m_OrderInLayer = s->OrderInLayer();
    }
    d->SetLocalPositionXYZ(0, 0, 0);
    d->SetLocalScale(1);
    return d;
}

void DrawNum::OnCreate() {
    // A template names its digits in its fields.
    if (!m_BaseNumImage.empty()) MeasureDigit();
}

void DrawNum::MeasureDigit() {
    m_Nw = 0.1f;
    auto zero = KelResource::GetObject(m_BaseNumImage + "0");
    eng::SceneObject* probe = zero ? zero->Instantiate(nullptr) : nullptr;
    if (!probe) return;
    if (const eng::SpriteRenderer* s = PictureOf(*probe)) m_Nw = s->PictureSize().x * 0.01f;
    probe->SetActive(false); // gone at the end of the frame; it must not draw or run meanwhile
    eng::Engine::Get().Destroy(probe);
}

void DrawNum::SetNum(int64_t num) {
    m_MaxDigit = 0;
    NumDisp(num);
}

void DrawNum::SetNumMaxDigitFillZero(int64_t num, uint32_t maxDigit) {
    m_MaxDigit = maxDigit;
    NumDisp(num);
}

void DrawNum::ClearRow() {
    for (auto& h : m_NumObjArray)
        if (eng::SceneObject* o = h.Get()) eng::Engine::Get().Destroy(o);
    m_NumObjArray.clear();
}

void DrawNum::NumDisp(int64_t num) {
    if (m_Digit != 0 && num == m_SaveNum) return;
    m_SaveNum = num;
    ClearRow();

    uint32_t d = m_MaxDigit != 0 ? m_MaxDigit : CountDigits(num);
    if (d > kMaxDigits) {
        KelDebug::LogW("DrawNum: " + std::to_string(d) + " digits asked, " + std::to_string(kMaxDigits) +
                       " shown");
        d = kMaxDigits;
    }
    m_Digit = d;
    m_NumObjArray.resize(d);

    const float w = m_Nw;
    float x = 0;
    switch (m_Align) {
    case eALIGN::CENTER:
        x = d < 2 ? 0 : -w * static_cast<float>(d - 1) / 2;
        break;
    case eALIGN::LEFT:
        x = w / 2;
        break;
    case eALIGN::RIGHT:
        x = -(w / 2 + w * static_cast<float>(d));
        break;
    }

    int64_t p = 1;
    for (uint32_t i = 1; i < d; ++i)
        p *= 10;
    const bool fillZero = m_MaxDigit != 0;
    bool drawn = false;
    for (uint32_t i = 0; i < d; ++i) {
        const int64_t q = num / p;
        if (m_Align == eALIGN::RIGHT) x += w;
        if (fillZero || i == d - 1 || q != 0 || drawn) {
            drawn = true;
            if (auto res = KelResource::GetObject(m_BaseNumImage + std::to_string(q))) {
                if (eng::SceneObject* digit = res->Instantiate(&Object())) {
                    digit->GetTransform().SetLocalPosition({x, 0, 0});
                    digit->GetTransform().SetLocalScale({1, 1, 1});
                    if (eng::SpriteRenderer* s = PictureOf(*digit)) s->SetOrderInLayer(m_OrderInLayer);
                    m_NumObjArray[i] = digit->GetHandle();
                }
            }
            if (m_Align != eALIGN::RIGHT) x += w;
        }
        num -= q * p;
        p /= 10;
    }
}

void DrawNum::SetColor(eng::Color colour) {
    for (auto& h : m_NumObjArray)
        if (eng::SceneObject* o = h.Get())
            if (eng::SpriteRenderer* s = PictureOf(*o)) s->SetColor(colour);
}

std::vector<eng::SceneObject*> DrawNum::Digits() const {
    std::vector<eng::SceneObject*> out;
    for (const auto& h : m_NumObjArray)
        out.push_back(h.Get());
    return out;
}
