#pragma once

#include "framework/ui/KelUIEvent.h"

#include <string>

// Posts m_Key / m_Message on the message board: when its button is clicked, or once the watched
// animation has played to its end.
class KelUIEventSendMessage : public KelUIEvent {
public:
    std::string m_Key;
    std::string m_Message;

    static void DescribeFields(eng::FieldList<KelUIEventSendMessage>& f);

    void OnFrame() override;

    void SendMessage();
    bool IsExistMessage() const;
    eSEQ GetSeq() const { return m_Seq; }

protected:
    void OnStartEvent() override;

private:
    eSEQ m_Seq = eSEQ::DEFAULT;
};
