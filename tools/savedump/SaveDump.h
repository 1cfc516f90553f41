#pragma once

#include <cstdint>
#include <ostream>
#include <span>
#include <string>

namespace savedump {

// Prints one generation file (save store or local database) as name=value lines in file order to
// `out`; problems go to `err` with the reason. Returns whether the image loads.
bool DumpImage(const std::string& label, std::span<const uint8_t> image, std::ostream& out,
               std::ostream& err);
bool DumpFile(const std::string& path, std::ostream& out, std::ostream& err);
// Reports every save-store generation of the folder, newest first, and prints the newest that loads.
bool DumpFolder(const std::string& folder, std::ostream& out, std::ostream& err);

} // namespace savedump
