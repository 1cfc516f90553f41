#pragma once

#include "game/common/MissionRow.h"

#include <string>
#include <vector>

namespace GM::Common {

// What a mission looks like before it is played: its plate's picture and the cookies it starts
// with, read from the mission's row, its cookie table and the templates they name.
class MissionPreview {
public:
    // The first picture a template shows (its own, else its children's in order); "" when none.
    static std::string TemplatePicture(const std::string& templatePath);
    // The plate of the mission (the default plate when the row names none).
    static std::string PlatePicture(const MissionRow& mission);
    // The first `count` cookies the mission hands out, in order, as the table names them (a
    // group key such as "Cookie2" stays a key: which cookie it becomes is drawn in play).
    static std::vector<std::string> FirstCookies(const MissionRow& mission, size_t count);
    // A cookie's picture; a group key shows the mixed-cookie picture.
    static std::string CookiePicture(const std::string& cookie);
    // The mission's title in the language of a screen variant code ("" for the plain one).
    static std::string Title(const MissionRow& mission, const std::string& code);

    static constexpr const char* PlateFolder = "Resources/Prefabs/Ingame/";
    static constexpr const char* DefaultPlate = "basket2";
    static constexpr const char* MixedPicture = "Resources/Textures/cookiemix";
};

} // namespace GM::Common
