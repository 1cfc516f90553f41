#include "game/ui/LinkButton.h"

#include "engine/platform/Resources.h"
#include "framework/services/KelNativePlugin.h"
#include "framework/ui/KelUIButton.h"
#include "game/ui/ScreenLookup.h"

#include <filesystem>

namespace GM::UI {

std::string LinkButton::Address(const std::string& page) {
    if (!page.starts_with("Resources/")) return page;
    const std::string file = eng::Resources::Locate(page);
    if (file.empty()) return "";
    std::error_code ec;
    const std::filesystem::path full = std::filesystem::absolute(file, ec);
    return ec ? "" : "file://" + full.lexically_normal().string();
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
