#pragma once

#include "framework/core/KelMessageData.h"

#include <map>
#include <memory>
#include <string>

// The board of one-shot requests by key. Each key holds at most one waiting message; the first
// post wins until someone takes it. Receivers poll.
class KelMessage {
public:
    static void Initialize();

    // False (and the waiting message unchanged) when a message with this key is already waiting.
    static bool SendMessage(const std::string& key, const std::string& val);
    static bool SendMessage(const std::string& key, std::shared_ptr<KelMessageData> dat);
    static bool ExistMessage(const std::string& key);
    // Takes the waiting message off the board; null when none is waiting.
    static std::shared_ptr<KelMessageData> GetMessage(const std::string& key);

private:
    static std::map<std::string, std::shared_ptr<KelMessageData>> m_MesDic;
};
