#pragma once

#include <string>
#include <string_view>

namespace eng {

// Files of the save folder written so that a crash, a full disk or a link planted in the folder
// can neither cut one short nor send the bytes elsewhere.
class SafeFile {
public:
    // Replaces `path` whole: the bytes go to a new temporary file beside it (created exclusively,
    // never through a link, under a random name), every write checked, synced, closed, renamed over
    // `path`, then the folder synced. On any failure `path` stays as it was, the temporary file is
    // removed and false comes back with the reason in `error`.
    static bool WriteWhole(const std::string& path, std::string_view bytes, std::string* error = nullptr);
    // Appends to `path`, created when missing; false when `path` is a link or anything but a file.
    static bool Append(const std::string& path, std::string_view bytes, std::string* error = nullptr);

    // Opens a regular file with `flags` (open(2)'s), never through a link: its descriptor, or -1
    // when it cannot be opened or is a link, a folder, a pipe or a device.
    static int OpenFile(const std::string& path, int flags);
    // A new file `stem` + random suffix, made exclusively and never through a link; its descriptor
    // (open for writing) or -1, with the name made in `made`.
    static int CreateTemp(const std::string& stem, std::string& made);
    // Syncs a folder, so that a rename or a new name in it reaches the device.
    static bool SyncFolder(const std::string& folder);
    // The folder that holds `path` ("." for a bare name).
    static std::string FolderOf(const std::string& path);
    // Whether `path` is a folder itself, not a link to one.
    static bool IsRealFolder(const std::string& path);
    // Creates `path` (and its parents) when missing; false when it or the last part is not a real folder.
    static bool MakeRealFolder(const std::string& path);
    // Removes what a write cut short by a crash left beside `path`: regular files `path.tmp-*`.
    static void RemoveStaleTemps(const std::string& path);
    // Whether a file can be created in `folder` (the probe is made exclusively, then removed).
    static bool CanCreateIn(const std::string& folder);
};

} // namespace eng
