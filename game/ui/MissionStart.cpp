#include "game/ui/MissionStart.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/App.h"
#include "framework/core/KelDebug.h"
#include "framework/core/KelMessage.h"
#include "framework/core/KelSystem.h"
#include "framework/ui/KelUI.h"
#include "game/common/MissionRow.h"

#include <charconv>
#include <string>
#include <string_view>

namespace GM::UI {

ENG_REGISTER_COMPONENT_AS(MissionStart, "MissionStart", MissionStart);

namespace {

constexpr const char* PlayScreen = "Resources/Prefabs/InGame/InGame";

// A mission number of at least 1, as --mission takes it (0 when it is none).
int MissionNumber(std::string_view text) {
    // The whole text must be a number: "12" gives 12, while "12x" stops before the end and gives
    // 0. "0" and "-3" parse but fail the lower bound, and a value too large for int sets an error
    // and also gives 0.
    int n = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    return ec == std::errc() && end == text.data() + text.size() && n >= 1 ? n : 0;
}

} // namespace

eng::AppOption MissionStart::CommandLineOption() {
    return {.name = "mission",
            .value = "N",
            .help = "start straight into mission N (with --autoplay=K: play it K times)",
            .accepts = [](std::string_view v) { return MissionNumber(v) > 0; },
            .refusal = "--mission N takes a mission number of at least 1"};
}

int MissionStart::MissionAsked() {
    auto value = eng::App::GetOptions().Extra("mission");
    return value ? MissionNumber(*value) : 0;
}

void MissionStart::OnFrame() {
    // The mission's tables and cookies come with the boot loading.
    KelSystem* system = KelSystem::Instance();
    KelUI* top = KelSystem::GetKelUI();
    if (!system || !top || system->GetSeq() != KelSystem::eSEQ::MAIN) return;
    const int mission = MissionAsked();
    if (Common::MissionRow::Find(mission)) {
        KelMessage::SendMessage("Mission", std::to_string(mission));
        top->AddUI(PlayScreen);
    } else {
        // Asked for on the command line (or by a replay): a number the table lacks is a bad one.
        eng::App::Fail(eng::App::kStatusUsage,
                       "there is no mission " + std::to_string(mission) + " (the table has " +
                           std::to_string(Common::MissionRow::All().size()) + " missions)");
    }
    eng::Engine::Get().Destroy(&Object());
}

} // namespace GM::UI
