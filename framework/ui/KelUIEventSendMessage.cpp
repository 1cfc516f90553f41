/*
 * Posts a keyed message on the board, either when SendMessage is called directly or when the
 * inherited gate, stepped each frame, reports the watched animation's end.
 */
#include "framework/ui/KelUIEventSendMessage.h"

#include "engine/core/TypeRegistry.h"
#include "framework/core/KelMessage.h"

ENG_REGISTER_COMPONENT(KelUIEventSendMessage);

void KelUIEventSendMessage::DescribeFields(eng::FieldList<KelUIEventSendMessage>& f) {
    DescribeCommon(f);
    f.Add("m_Key", &KelUIEventSendMessage::m_Key).Add("m_Message", &KelUIEventSendMessage::m_Message);
}

void KelUIEventSendMessage::OnStartEvent() {
    KelUIEvent::OnStartEvent();
    // A behaviour disabled at this point starts in DEFAULT, so its gate does not open; a direct
    // SendMessage call still posts.
    m_Seq = GateStartState(true);
}

void KelUIEventSendMessage::OnFrame() {
    if (StepFinishGate(m_Seq)) SendMessage();
}

void KelUIEventSendMessage::SendMessage() {
    // The record names its sender, so a receiver can answer on the screen the request came from.
    auto dat = std::make_shared<KelMessageData>();
    dat->m_stMessage = m_Message;
    dat->m_GameObject = Object().GetHandle();
    KelMessage::SendMessage(m_Key, std::move(dat));
}

bool KelUIEventSendMessage::IsExistMessage() const {
    return KelMessage::ExistMessage(m_Key);
}
