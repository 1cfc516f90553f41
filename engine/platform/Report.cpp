#include "engine/platform/Report.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/SafeFile.h"

#include <algorithm>
#include <vector>

namespace eng {

namespace {
std::vector<std::pair<std::string, Report::Section>>& Sections() {
    static std::vector<std::pair<std::string, Report::Section>> s_sections;
    return s_sections;
}
} // namespace

void Report::AddSection(const std::string& name, Section make) {
    for (auto& [n, s] : Sections())
        if (n == name) {
            s = std::move(make);
            return;
        }
    Sections().emplace_back(name, std::move(make));
}

void Report::RemoveSection(const std::string& name) {
    std::erase_if(Sections(), [&](const auto& p) { return p.first == name; });
}

Value Report::Build(long frames) {
    Value report = Value::MakeObject();
    report.Set("frames", Value(static_cast<double>(frames)));
    report.Set("objects", Value(static_cast<double>(Engine::Get().ObjectCount())));
    // Sections in name order: some register from static initialisers, whose order follows the
    // link order of the sources, and the same run must write the same bytes from any build.
    std::vector<const std::pair<std::string, Section>*> order;
    for (const auto& section : Sections())
        order.push_back(&section);
    std::sort(order.begin(), order.end(), [](auto* a, auto* b) { return a->first < b->first; });
    for (const auto* section : order)
        report.Set(section->first, section->second());
    Value log = Value::MakeObject();
    log.Set("warnings", Log::WarningCount());
    log.Set("errors", Log::ErrorCount());
    report.Set("log", log);
    return report;
}

Value Report::BuildSection(const std::string& name) {
    for (const auto& [n, make] : Sections())
        if (n == name) return make();
    return Value();
}

bool Report::Write(const std::string& file, long frames) {
    const std::string text = Build(frames).Dump(2) + "\n";
    // Written beside the file under a fresh name and renamed over it, never through a planted link.
    std::string why;
    if (!SafeFile::WriteWhole(file, text, &why)) {
        Log::Error("cannot write the report to " + file + ": " + why);
        return false;
    }
    return true;
}

} // namespace eng
