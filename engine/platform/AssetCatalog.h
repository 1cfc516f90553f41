#pragma once

#include <functional>
#include <string>

namespace eng {

// The keyed asset catalogue: a folder with an index file "index.json" of {"key": "file", ...}
// (file names relative to the folder). Queries and loads answer on a later frame, when the
// catalogue's system pumps them; a key outside the index has no location.
class AssetCatalog {
public:
    // The folder; "" means "Catalog" below the packaged content folder.
    static void SetFolder(std::string folder);
    static std::string Folder();

    // `done(ok, locations)` on a later frame: ok is false when the index cannot be read.
    static void QueryLocations(const std::string& key, std::function<void(bool ok, int locations)> done);
    // `done(file)` on a later frame with the full path of the key's file; "" when it is not there.
    static void Load(const std::string& key, std::function<void(const std::string& file)> done);

    // Answers every request made before this call; the frame loop calls it once a frame.
    static void Update();
    static size_t Pending();
    // Drops the pending requests and the index read so far.
    static void Reset();
};

} // namespace eng
