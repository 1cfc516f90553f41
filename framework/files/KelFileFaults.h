#pragma once

#include <cstddef>
#include <cstdint>

// Test-only fault injection for KelFile: failed opens, writes cut after some bytes, and failures of
// the later steps of a write, so that the save rings can be shown to survive them. Off unless a
// test arms it.
class KelFileFaults {
public:
    // The steps of a whole-file write that can be made to fail one at a time.
    enum class Step { Flush, Sync, Close, Rename, Count };

    // The next `count` opens for writing fail as if the file system refused them.
    static void FailOpens(int count);
    // From now on only `bytes` more bytes reach any file; the rest of every write is dropped.
    // With `reportFailure` the cut write returns false, otherwise it claims success (power lost).
    static void CutWritesAfter(int64_t bytes, bool reportFailure);
    // The next `count` times `step` is taken it fails, as a full disk or an I/O error would make it.
    static void FailNext(Step step, int count = 1);
    // The next read returns at most `bytes` bytes, as a file cut short under the reader would.
    static void ShortenNextRead(int64_t bytes);
    // File times kept only to this many 100 ns ticks, as a coarse file system keeps them (1 = exact).
    static void SetTimeResolution(int64_t ticks);
    static int64_t TimeResolution() { return s_timeResolution; }
    static void Clear();

    // For KelFile: whether this open (or step) is to fail, and how many of `want` bytes may be written.
    static bool TakeOpenFailure();
    static bool TakeFailure(Step step);
    static size_t AllowWrite(size_t want, bool& fail);
    static size_t AllowRead(size_t want);

private:
    static int s_failOpens;
    static int64_t s_writeBudget; // below 0: no limit
    static bool s_reportFailure;
    static int s_failStep[static_cast<int>(Step::Count)];
    static int64_t s_readLimit; // below 0: no limit
    static int64_t s_timeResolution;
};
