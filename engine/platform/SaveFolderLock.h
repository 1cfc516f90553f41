#pragma once

#include <string>

namespace eng {

// Keeps one running copy per save folder: an advisory lock on a file in the folder, held from
// start-up to the end of the run and dropped by the system when a copy dies. In the browser a page
// is the only copy of its store, so there it always succeeds.
class SaveFolderLock {
public:
    // The lock file's name in the save folder.
    static constexpr const char* kFile = ".cookie-stack.lock";

    enum class Result { Held, Busy, Failed };

    // Takes the lock on `folder` (made when missing) for this process. Busy: another copy holds
    // it. Failed: the lock file cannot be opened (an unwritable folder); `error` says why.
    static Result Acquire(const std::string& folder, std::string& error);
    // Drops the lock, if held.
    static void Release();
    static bool IsHeld();
};

} // namespace eng
