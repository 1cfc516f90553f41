#pragma once

#include "engine/core/Handle.h"
#include "framework/core/KelGameObject.h"

#include <cstdint>
#include <string>

class KelUIButton;

namespace GM::UI {

// A button that opens a web page of the build settings in the browser. It stays disarmed from
// its click until the page has been handed to the platform.
class LinkButton : public KelGameObject {
public:
    enum class eSEQ : int32_t { DEFAULT = 0, OPEN = 1, WAIT = 2 };

    void OnCreate() override;
    void OnFrame() override;

    eSEQ GetSeq() const { return m_Seq; }

protected:
    virtual std::string Url() const = 0;

private:
    eng::Handle<KelUIButton> m_Button;
    eSEQ m_Seq = eSEQ::DEFAULT;
};

} // namespace GM::UI
