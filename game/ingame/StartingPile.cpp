#include "game/ingame/StartingPile.h"

#include "engine/core/Engine.h"
#include "engine/platform/App.h"
#include "framework/core/KelDebug.h"
#include "game/ingame/InGame.h"
#include "game/ingame/PileBuilder.h"

#include <charconv>
#include <string_view>

namespace GM::InGame {

ENG_REGISTER_SYSTEM(StartingPile);

namespace {

// A number of cookies from 1 to 5000, as --pile takes it (0 when it is none).
int PileSize(std::string_view text) {
    int n = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    return ec == std::errc() && end == text.data() + text.size() && n >= 1 && n <= 5000 ? n : 0;
}

} // namespace

eng::AppOption StartingPile::CommandLineOption() {
    return {.name = "pile",
            .value = "N",
            .help = "tests: each endless game starts on a walled pile of N cookies",
            .accepts = [](std::string_view v) { return PileSize(v) > 0; },
            .refusal = "--pile N takes a number of cookies from 1 to 5000"};
}

int StartingPile::Asked() {
    auto value = eng::App::GetOptions().Extra("pile");
    return value ? PileSize(*value) : 0;
}

void StartingPile::OnFrameEnd() {
    const int asked = Asked();
    if (asked <= 0) return;
    const InGame* game = InGame::Current();
    const bool playing = game && game->GetSeq() == InGame::eSEQ::GAME_MAIN && !InGame::IsGameOver() &&
                         !InGame::IsMissionMode();
    // Each endless game, the first and every one started again, gets its pile as it begins.
    if (playing && !m_wasPlaying && !PileBuilder::Build(asked))
        KelDebug::LogW("StartingPile: no pile could be built for this game");
    m_wasPlaying = playing;
}

} // namespace GM::InGame
