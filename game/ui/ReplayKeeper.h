#pragma once

#include "engine/core/System.h"

#include <string>

namespace GM {

// Keeps a replay of every finished game in the save folder's "replays" folder (the newest
// kKept; "Save replay" copies one into "replays/saved", where none is ever removed). While a
// replay plays, it keeps nothing and notes each finished game for the report instead.
class ReplayKeeper : public eng::System {
public:
    static constexpr int kKept = 20;

    int Order() const override { return 1001; } // after the autoplayer, which feeds the input
    void OnFrameEnd() override;
    void OnReset() override;

    // The finished game's record has been saved: its replay is kept now.
    static void GameFinished();
    // Copies the last kept replay into "replays/saved"; the copy's path, or "" when there is none.
    static std::string SaveLast();
    // The last replay kept in this run ("" before the first).
    static const std::string& LastFile();
    static std::string Folder();

private:
    bool m_WasOver = false;
    int m_Recorded = 0; // games of InGame::RecordedGames() whose replay is kept
};

} // namespace GM
