#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

#include <cstdint>
#include <string>

class KelUI;

namespace GM::Common {

// Shows a requested tutorial screen on top of everything, waits until the player has closed it
// and records it as finished. All state is class-wide; the boot behaviour puts one on the
// "Tutorial" object.
class Tutorial : public eng::Behaviour {
public:
    enum class eSEQ : int32_t { IDLE = 0, OPEN = 1, WAIT = 2, OUT = 3 };
    enum class eTYPE : int32_t { T1 = 0, T2 = 1, T3 = 2 };

    void OnCreate() override;
    void OnFrame() override { Step(); }

    // Remembers the type's tag and answers whether that tutorial is recorded as finished.
    static bool IsTutorialEnd(eTYPE type);
    // Ignored while busy or when that tutorial is finished.
    static void Request(eTYPE type);
    static bool Busy() { return m_Busy; }
    static eSEQ GetSeq() { return m_Seq; }

    static const char* Tag(eTYPE type);
    static const char* PrefabName(eTYPE type);
    static void ResetClassState();

private:
    static void Step();

    static eSEQ m_Seq;
    static eTYPE m_Type;
    static bool m_Busy;
    static std::string m_PrefabName;  // the screen on show
    static std::string m_TutorialTag; // the tag of the last tutorial asked about
    static eng::Handle<KelUI> m_TopUI;
};

} // namespace GM::Common
