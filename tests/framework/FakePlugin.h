/*
 * Stands in for the native plug-in so that tests can script its answers and look at the calls made
 * to it. A test installs the fake, fills in answers and failing, runs the code, then reads calls
 * or openedUrls. Static and object calls share one path, so one table serves both. PluginFixture
 * clears the plug-in slot when it goes, after which the reference from Install is dangling.
 */
#pragma once

#include "engine/core/Log.h"
#include "engine/platform/Plugin.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

// A scripted native plug-in: records every call and answers from a table.
class FakePlugin : public eng::Plugin {
public:
    struct CallRecord {
        eng::PluginObject object = 0;
        std::string method;
        eng::PluginArgs args;
    };
    // Made objects count up from 100, so they can't be mistaken for the activity, and 0 stands for
    // no object.
    static constexpr eng::PluginObject kActivity = 1;

    std::vector<CallRecord> calls;
    std::map<std::string, eng::PluginValue> answers; // method -> result ("" methods answer nothing)
    std::set<std::string> failing;                   // methods whose call fails
    bool hasActivity = true;
    bool canMakeObjects = true;
    std::vector<std::string> openedUrls;

    eng::PluginObject GetStaticObject(std::string_view, std::string_view) override {
        return hasActivity ? kActivity : 0;
    }
    eng::PluginObject NewObject(std::string_view) override { return canMakeObjects ? m_next++ : 0; }
    std::optional<eng::PluginValue> Call(eng::PluginObject object, std::string_view method,
                                         const eng::PluginArgs& args) override {
        // Recorded before the failure check, so a call that fails still counts.
        calls.push_back({object, std::string(method), args});
        if (failing.count(std::string(method))) return std::nullopt;
        auto it = answers.find(std::string(method));
        // A method without an entry succeeds with an empty value; nullopt is kept for a failed
        // call.
        return it != answers.end() ? it->second : eng::PluginValue{};
    }
    std::optional<eng::PluginValue> CallStatic(std::string_view, std::string_view method,
                                               const eng::PluginArgs& args) override {
        // The class name is dropped and object 0 marks the call as static.
        return Call(0, method, args);
    }
    bool OpenUrl(std::string_view url) override {
        openedUrls.emplace_back(url);
        return true;
    }

    std::vector<std::string> Methods() const {
        std::vector<std::string> out;
        for (const auto& c : calls)
            out.push_back(c.method);
        return out;
    }
    size_t Count(const std::string& method) const {
        size_t n = 0;
        for (const auto& c : calls)
            n += c.method == method;
        return n;
    }

    // Installs a fake as the plug-in of the run and returns it; the run keeps ownership.
    static FakePlugin& Install() {
        auto plugin = std::make_unique<FakePlugin>();
        // Taken before the move, which hands over the pointer but leaves the object at its
        // address.
        FakePlugin& ref = *plugin;
        eng::Plugin::Set(std::move(plugin));
        return ref;
    }

private:
    eng::PluginObject m_next = 100;
};

// Runs each test with a clean plug-in slot and quiet logs.
class PluginFixture {
public:
    PluginFixture() { eng::Log::SetQuiet(true); }
    ~PluginFixture() {
        eng::Plugin::Reset();
        eng::Log::SetQuiet(false);
    }
    static void NoPlugin() { eng::Plugin::Set(nullptr); }
};
