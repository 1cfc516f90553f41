/*
 * Fills in the application's settings, command-line options and key help, then hands control to
 * the engine, whose result becomes the exit code.
 */
#include "engine/platform/App.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/autoplay/Monkey.h"
#include "game/ingame/StartingPile.h"
#include "game/ui/MissionStart.h"

int main(int argc, char** argv) {
    eng::AppConfig config;
    config.name = "cookie-stack";
    config.title = "Cookie Stack";
    config.titles = {{"ja", "クッキースタック"}};
    config.appId = "org.cookiestack.CookieStack"; // the launcher's name, packaging/*.desktop
    config.icon = "Resources/Icons/org.cookiestack.CookieStack.svg";
    config.dataFolder = "cookie-stack";
    // The logical size and the window share the 9:16 shape: the window is three quarters of it,
    // 576 x 0.75 = 432 and 1024 x 0.75 = 768. Changing one pair alone would break that match.
    config.logicalWidth = 576;
    config.logicalHeight = 1024;
    config.windowWidth = 432;
    config.windowHeight = 768;
    config.bootScene = "Boot";
    config.options.push_back(GM::AutoPlayer::CommandLineOption());
    config.options.push_back(GM::AutoPlayer::CookieBudgetOption());
    config.options.push_back(GM::Monkey::CommandLineOption());
    config.options.push_back(GM::UI::MissionStart::CommandLineOption());
    config.options.push_back(GM::InGame::StartingPile::CommandLineOption());
    eng::AppOption noDeepSleep;
    noDeepSleep.name = "no-deep-sleep";
    noDeepSleep.help = "keep every cookie of a large pile in the physics solver";
    // The option is stored as a copy, so its name and help have to be set before this line.
    config.options.push_back(noDeepSleep);
    // Space and the arrows appear twice because they work the focused button in menus and the
    // cookies in play.
    config.keys = {
        {"mouse, finger", "press a cookie in the box, drag it sideways, let go to drop it"},
        {"arrows, Tab", "move the focus ring over the buttons (Shift+Tab goes back)"},
        {"Enter, Space", "press the focused button"},
        {"Left, Right", "in play: pick a cookie in the box, then carry the one taken"},
        {"Space", "in play: take the picked cookie, drop the one carried"},
        {"game controller", "d-pad or left stick moves, A presses, takes and drops, B is back"},
        {"Escape", "back"},
        {"F11", "full screen on and off"},
    };
    return eng::App::Run(config, argc, argv);
}
