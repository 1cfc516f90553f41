#pragma once

#include "engine/core/Fields.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "framework/core/KelGameObject.h"

#include <cstdint>
#include <string>
#include <vector>

// An integer shown as a row of digit pictures. Digit d is the registered resource named base + d;
// the row is rebuilt when the number changes, aligned on this object, optionally zero-filled.
class DrawNum : public KelGameObject {
public:
    enum class eALIGN : int32_t { CENTER = 0, LEFT = 1, RIGHT = 2 };
    // Beyond this many places a signed 64-bit number has no more digits.
    static constexpr uint32_t kMaxDigits = 19;

    static void DescribeFields(eng::FieldList<DrawNum>& f);

    void OnCreate() override;

    static DrawNum* Create(eng::SceneObject* addObject, const std::string& baseNumImage, eALIGN align);

    void SetNum(int64_t num);
    void SetNumMaxDigitFillZero(int64_t num, uint32_t maxDigit);
    int64_t GetNum() const { return m_SaveNum; }
    void NumDisp(int64_t num);
    // Every current digit picture; empty slots and digits made later keep their own colour.
    void SetColor(eng::Color colour);
    void SetColorARGB(float a, float r, float g, float b) { SetColor({r, g, b, a}); }

    // The digit objects of the row, most significant first; a missing picture leaves null.
    std::vector<eng::SceneObject*> Digits() const;
    uint32_t GetDigit() const { return m_Digit; }
    float GetDigitWidth() const { return m_Nw; }
    void SetOrderInLayer(int order) { m_OrderInLayer = order; }

private:
    void ClearRow();
    // m_Nw from the width of the zero picture; 0.1 without one.
    void MeasureDigit();

    std::vector<eng::Handle<eng::SceneObject>> m_NumObjArray;
    uint32_t m_Digit = 0;
    uint32_t m_MaxDigit = 0;
    int64_t m_SaveNum = 0;
    float m_Nw = 0.1f; // world units
    int m_OrderInLayer = 0;
    eALIGN m_Align = eALIGN::CENTER;
    std::string m_BaseNumImage;
};
