#pragma once

#include "framework/resource/KelResourceLoader.h"

#include <cstdint>

namespace GM::Common {

// The game's boot loader: registers every packaged resource in the groups "BOOT", "BOOTSD" and
// "COOKIE", loads them in three stages with the data tables built in between, then loads the game
// record and sets up the ads. The system root polls it until it reports that loading is over.
class ResourcesLoad : public KelResourceLoader {
public:
    enum class eSEQ : int32_t { BOOT_LOAD = 0, DATA_SET = 1, COOKIE_LOAD = 2, DONE = 3 };

    static constexpr const char* GroupBoot = "BOOT";
    static constexpr const char* GroupSound = "BOOTSD";
    static constexpr const char* GroupCookie = "COOKIE";
    static constexpr const char* PrefabFolder = "Resources/Prefabs/Ingame/";

    eSEQ Seq() const { return m_Seq; }

    // The steps, open to tests; the system root reaches them through Load() and IsBusy().
    void Initialize() override;
    bool Loading() override;
    void DataSet();
    void DataSet2();

private:
    eSEQ m_Seq = eSEQ::BOOT_LOAD;
};

} // namespace GM::Common
