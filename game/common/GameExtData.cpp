#include "game/common/GameExtData.h"

#include "engine/core/ClassState.h"
#include "framework/core/KelDebug.h"

namespace GM::Common {

std::vector<std::unique_ptr<GameExtTable>> GameExtData::m_ExtList;
GameExtTable GameExtData::m_DammyExt{""};

const GameExtTable& GameExtData::CreateGameExtTable(const std::string& name, std::span<const uint8_t> data) {
    if (data.empty()) return m_DammyExt;
    m_ExtList.push_back(std::make_unique<GameExtTable>(name));
    GameExtTable& table = *m_ExtList.back();
    if (!table.MakeTable(data)) {
        // Half a table would play on with wrong prices or groups: it reads as an empty one.
        KelDebug::LogE("GameExtData: table \"" + name + "\" refused: " + table.Problem());
        table.Clear();
    }
    return table;
}

const GameExtTable& GameExtData::Get(const std::string& name) {
    for (const auto& table : m_ExtList)
        if (table->GetName() == name) return *table;
    return m_DammyExt;
}

} // namespace GM::Common

ENG_REGISTER_CLASS_STATE(GameExtData, &GM::Common::GameExtData::ClearForTest);
