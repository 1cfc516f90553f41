#include "game/common/GameExtData.h"

#include "engine/core/ClassState.h"

namespace GM::Common {

std::vector<std::unique_ptr<GameExtTable>> GameExtData::m_ExtList;
GameExtTable GameExtData::m_DammyExt{""};

const GameExtTable& GameExtData::CreateGameExtTable(const std::string& name, std::span<const uint8_t> data) {
    if (data.empty()) return m_DammyExt;
    m_ExtList.push_back(std::make_unique<GameExtTable>(name));
    m_ExtList.back()->MakeTable(data);
    return *m_ExtList.back();
}

const GameExtTable& GameExtData::Get(const std::string& name) {
    for (const auto& table : m_ExtList)
        if (table->GetName() == name) return *table;
    return m_DammyExt;
}

} // namespace GM::Common

ENG_REGISTER_CLASS_STATE(GameExtData, &GM::Common::GameExtData::ClearForTest);
