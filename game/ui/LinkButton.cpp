#include "game/ui/LinkButton.h"

#include "engine/platform/PageAddress.h"
#include "framework/services/KelNativePlugin.h"
#include "framework/ui/KelUIButton.h"
#include "game/ui/ScreenLookup.h"

namespace GM::UI {

std::string LinkButton::Address(const std::string& page) {
    return page.starts_with("Resources/") ? eng::PageAddress::For(page) : page;
}

void LinkButton::OnCreate() {
    // A page the project does not have is no button at all.
    if (Url().empty()) {
        Object().SetActive(false);
        m_Seq = eSEQ::DEFAULT;
        return;
    }
    KelUIButton* button = ScreenLookup::TakeButton(&Object());
    m_Button = button->GetHandle<KelUIButton>();
    button->SetAutoPrepare(false); // disarmed until the page has been handed over
    eng::Handle<LinkButton> self = GetHandle<LinkButton>();
    button->AddButtonClickAfterCallback([self] {
        if (LinkButton* l = self.Get()) l->m_Seq = eSEQ::OPEN;
    });
    m_Seq = eSEQ::DEFAULT;
}

void LinkButton::OnFrame() {
    switch (m_Seq) {
    case eSEQ::OPEN:
        // The plug-in hands only plain web addresses, and pages of the content, to the browser.
        KelNativePlugin::OpenURL(Address(Url()));
        m_Seq = eSEQ::WAIT;
        break;
    case eSEQ::WAIT:
        if (KelUIButton* b = m_Button.Get()) b->Prepare();
        m_Seq = eSEQ::DEFAULT;
        break;
    case eSEQ::DEFAULT:
        break;
    }
}

} // namespace GM::UI
