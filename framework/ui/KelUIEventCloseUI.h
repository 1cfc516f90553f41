#pragma once

#include "framework/ui/KelUIEvent.h"

// Takes its UI node (and any sibling of the same path) off the tree: when its button is clicked,
// or once the watched animation has ended.
class KelUIEventCloseUI : public KelUIEvent {
public:
    static void DescribeFields(eng::FieldList<KelUIEventCloseUI>& f) { DescribeCommon(f); }

    void OnFrame() override;

    void CloseUI();
    eSEQ GetSeq() const { return m_Seq; }

protected:
    void OnStartEvent() override;

private:
    eSEQ m_Seq = eSEQ::DEFAULT;
};
