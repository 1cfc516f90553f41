/*
 * Finds pictures, first cookies and a title for a mission that is not being played. Pictures come
 * from a search through a template's JSON tree, cookies from the mission's registered table. It
 * keeps no state, and what cannot be found comes back as an empty string or list.
 */
#include "game/common/MissionPreview.h"

#include "engine/core/Value.h"
#include "engine/platform/Resources.h"
#include "game/common/GameExtData.h"
#include "game/common/GameExtTable.h"

#include <cstdio>

namespace GM::Common {

namespace {

// Searches depth first, a node's own components before its children. Nodes below depth 16 count as
// having no picture, which bounds the recursion, and the search moves on to the next sibling.
std::string FirstSprite(const eng::Value& node, int depth) {
    if (depth > 16) return {};
    for (const eng::Value& c : node["components"].Items())
        if (const std::string& sprite = c["sprite"].AsString(); !sprite.empty()) return sprite;
    for (const eng::Value& child : node["children"].Items())
        if (std::string sprite = FirstSprite(child, depth + 1); !sprite.empty()) return sprite;
    return {};
}

bool IsGroupKey(const std::string& cell) {
    // The size test comes first so that cell[6] exists. "Cookie5" passes, "Cookie6" and "Cookie12"
    // do not.
    return cell.size() == 7 && cell.compare(0, 6, "Cookie") == 0 && cell[6] >= '1' && cell[6] <= '5';
}

} // namespace

std::string MissionPreview::TemplatePicture(const std::string& templatePath) {
    std::string error;
    const eng::Value* description = eng::Resources::LoadJson(templatePath, error);
    return description ? FirstSprite(*description, 0) : std::string();
}

std::string MissionPreview::PlatePicture(const MissionRow& mission) {
    std::string picture = TemplatePicture(PlateFolder + mission.basket);
    // An empty basket makes the first lookup use the bare folder path, so its result is dropped
    // whatever it was. A named template without a picture falls back too.
    if (picture.empty() || mission.basket.empty())
        picture = TemplatePicture(std::string(PlateFolder) + DefaultPlate);
    return picture;
}

std::vector<std::string> MissionPreview::FirstCookies(const MissionRow& mission, size_t count) {
    std::vector<std::string> cookies;
    if (mission.cookieTable.empty()) return cookies;
    const GameExtTable& table = GameExtData::Get(mission.cookieTable);
    // Goes along each row before the next, skipping empty cells. The column count is only an upper
    // bound for the numbers tried, from "cookie_01" on.
    for (uint32_t row = 0; row < table.GetRowCount() && cookies.size() < count; ++row)
        for (uint32_t c = 1; c <= table.GetColumnCount() && cookies.size() < count; ++c) {
            char column[16];
            std::snprintf(column, sizeof column, "cookie_%02u", c);
            if (std::string cell = table.GetStr(column, row); !cell.empty()) cookies.push_back(cell);
        }
    return cookies;
}

std::string MissionPreview::CookiePicture(const std::string& cookie) {
    if (IsGroupKey(cookie)) return MixedPicture;
    return TemplatePicture(PlateFolder + cookie);
}

std::string MissionPreview::Title(const MissionRow& mission, const std::string& code) {
    return code == "eng" && !mission.titleEng.empty() ? mission.titleEng : mission.title;
}

} // namespace GM::Common
