#pragma once

#include <cstddef>
#include <cstdint>

// Test-only fault injection for KelFile: failed opens and writes cut after some bytes, so that the
// save rings can be shown to survive an interrupted write. Off unless a test arms it.
class KelFileFaults {
public:
    // The next `count` opens fail as if the file system refused them.
    static void FailOpens(int count);
    // From now on only `bytes` more bytes reach any file; the rest of every write is dropped.
    // With `reportFailure` the cut write returns false, otherwise it claims success (power lost).
    static void CutWritesAfter(int64_t bytes, bool reportFailure);
    static void Clear();

    // For KelFile: whether this open is to fail, and how many of `want` bytes may be written.
    static bool TakeOpenFailure();
    static size_t AllowWrite(size_t want, bool& fail);

private:
    static int s_failOpens;
    static int64_t s_writeBudget; // below 0: no limit
    static bool s_reportFailure;
};
