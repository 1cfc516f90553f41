#pragma once

// JSON text for the desktop plug-in's files; included by its sources only.

#include <nlohmann/json.hpp>

#include <string>

namespace eng::DesktopJson {

// Bytes that are not UTF-8 are replaced rather than thrown over.
inline std::string Dump(const nlohmann::json& j, int indent = -1) {
    return j.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace eng::DesktopJson
