/*
 * Reads the build's outside-service ids and page addresses from a JSON content file into a plain
 * struct, and keeps one copy for the run. Get fills that copy through Load on first use, and Reset
 * drops it. Load pulls each string through a small reader that logs gaps, then compares the ad ids
 * with their expected shape. A badly shaped id is only logged and still handed on.
 */
#include "framework/services/KelBuildSettings.h"

#include "engine/core/ClassState.h"
#include "engine/core/Value.h"
#include "engine/platform/Resources.h"
#include "framework/core/KelDebug.h"

#include <cctype>
#include <optional>

namespace {

// Empty until the first Get. A reference obtained from Get points into this object, so it must not
// be used after Reset.
std::optional<KelBuildSettings> s_settings;

bool IsDigits(std::string_view s) {
    // Without this test an empty text would pass, since the loop would find no offending
    // character.
    if (s.empty()) return false;
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

// "ca-app-pub-" + 16 digits, the separator, 10 digits: 38 characters.
bool IsAdMobId(std::string_view id, char separator) {
    constexpr std::string_view kPrefix = "ca-app-pub-";
    // The length test must come first: it leaves 27 characters after the 11-character prefix,
    // which keeps index 16 and the final 10 digits in range.
    if (id.size() != 38 || !id.starts_with(kPrefix)) return false;
    std::string_view rest = id.substr(kPrefix.size());
    return IsDigits(rest.substr(0, 16)) && rest[16] == separator && IsDigits(rest.substr(17));
}

bool IsAdfuriId(std::string_view id) {
    if (id.size() != 24) return false;
    // Upper-case A to F are refused; only digits and a to f pass.
    for (char c : id)
        if (!std::isdigit(static_cast<unsigned char>(c)) && (c < 'a' || c > 'f')) return false;
    return true;
}

class Reader {
public:
    // Both arguments are kept as references, so a Reader must not outlive the JSON value or the
    // path it was given.
    Reader(const eng::Value& root, const std::string& path) : m_root(root), m_path(path) {}

    std::string Text(const char* group, const char* key) {
        const eng::Value& v = m_root[group][key];
        // A value of another type and an empty string are treated alike: one warning and an empty
        // result.
        if (!v.IsString() || v.AsString().empty()) {
            KelDebug::LogW(m_path + ": " + group + "." + key + " is missing");
            return "";
        }
        return v.AsString();
    }
    // A value that may be "" on purpose (a page the project does not have); only its absence warns.
    std::string OptionalText(const char* group, const char* key) {
        const eng::Value& v = m_root[group][key];
        if (!v.IsString()) KelDebug::LogW(m_path + ": " + group + "." + key + " is missing");
        return v.IsString() ? v.AsString() : "";
    }
    // Only logs; the caller keeps the value whatever the outcome.
    void CheckShape(bool ok, const char* group, const char* key) {
        if (!ok) KelDebug::LogW(m_path + ": " + group + "." + key + " does not have the shape of such an id");
    }

private:
    const eng::Value& m_root;
    const std::string& m_path;
};

} // namespace

const KelBuildSettings& KelBuildSettings::Get() {
    // A failed load is stored too, as empty settings, so the file is not tried again on each call
    // but only after Reset.
    if (!s_settings) s_settings = Load(kPath);
    return *s_settings;
}

void KelBuildSettings::Reset() {
    s_settings.reset();
}

KelBuildSettings KelBuildSettings::Load(const std::string& path) {
    KelBuildSettings out;
    std::string error;
    const eng::Value* root = eng::Resources::LoadJson(path, error);
    // A root that is not an object counts as unreadable, and the caller gets settings with every
    // string empty.
    if (!root || !root->IsObject()) {
        KelDebug::LogE("KelBuildSettings: cannot read " + path + (error.empty() ? "" : ": " + error));
        return out;
    }
    Reader r(*root, path);
    out.playerClass = r.Text("plugin", "playerClass");
    out.activityField = r.Text("plugin", "activityField");
    out.systemBridgeClass = r.Text("plugin", "systemBridgeClass");
    out.adBridgeClass = r.Text("plugin", "adBridgeClass");

    out.adMobAppId = r.Text("adMob", "appId");
    // An empty id passes the check because Text has already logged it; otherwise one gap would
    // give two warnings.
    r.CheckShape(out.adMobAppId.empty() || IsAdMobId(out.adMobAppId, '~'), "adMob", "appId");
    // Each pair ties a JSON key to the member it fills. The pointers lead into `out`, so the loop
    // writes straight into the result.
    const std::pair<const char*, std::string*> units[] = {{"banner", &out.adMobBanner},
                                                          {"native", &out.adMobNative},
                                                          {"interstitial", &out.adMobInterstitial},
                                                          {"movie", &out.adMobMovie}};
    for (const auto& [key, field] : units) {
        *field = r.Text("adMob", key);
        // Unit ids have a slash where the application id has a tilde; the rest of the shape is the
        // same.
        r.CheckShape(field->empty() || IsAdMobId(*field, '/'), "adMob", key);
    }
    const std::pair<const char*, std::string*> spaces[] = {{"banner", &out.adfuriBanner},
                                                           {"native", &out.adfuriNative},
                                                           {"interstitial", &out.adfuriInterstitial},
                                                           {"movie", &out.adfuriMovie}};
    for (const auto& [key, field] : spaces) {
        *field = r.Text("adfurikun", key);
        r.CheckShape(field->empty() || IsAdfuriId(*field), "adfurikun", key);
    }

    out.leaderboardId = r.Text("gameService", "leaderboardId");
    // The developer and review pages may be left empty without a warning, unlike the privacy
    // policy between them.
    out.developerPageUrl = r.OptionalText("webPages", "developer");
    out.privacyPolicyUrl = r.Text("webPages", "privacyPolicy");
    out.reviewPageUrl = r.OptionalText("webPages", "review");
    return out;
}

// Hands Reset to the engine's class-state registry; once it has run, the next Get reads the
// content again.
ENG_REGISTER_CLASS_STATE(KelBuildSettings, &KelBuildSettings::Reset);
