#pragma once

#include "engine/core/Handle.h"
#include "framework/core/KelGameObject.h"

#include <cstdint>
#include <string>

class KelUIButton;

namespace GM::UI {

// A button that opens a page of the build settings in the browser: a web address, or a page of
// the content ("Resources/..."), opened from its file. It stays disarmed from its click until the
// page has been handed to the platform; with no page set, the button is hidden.
class LinkButton : public KelGameObject {
public:
    enum class eSEQ : int32_t { DEFAULT = 0, OPEN = 1, WAIT = 2 };

    void OnCreate() override;
    void OnFrame() override;

    eSEQ GetSeq() const { return m_Seq; }
    // The address the browser is given for a page setting ("" when a content page is missing).
    static std::string Address(const std::string& page);

protected:
    virtual std::string Url() const = 0;

private:
    eng::Handle<KelUIButton> m_Button;
    eSEQ m_Seq = eSEQ::DEFAULT;
};

} // namespace GM::UI
