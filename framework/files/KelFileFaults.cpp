/*
 * Process-wide counters and limits that a test arms and the file code uses up as it opens, reads,
 * writes and closes. Counted failures are spent one per matching call, while the write budget is
 * shared by all files and stays at zero once spent, until Clear or a new CutWritesAfter.
 */
#include "framework/files/KelFileFaults.h"

#include "engine/core/ClassState.h"

#include <algorithm>

int KelFileFaults::s_failOpens = 0;
int64_t KelFileFaults::s_writeBudget = -1;
bool KelFileFaults::s_reportFailure = false;
int KelFileFaults::s_failStep[static_cast<int>(Step::Count)] = {};
int64_t KelFileFaults::s_readLimit = -1;
int64_t KelFileFaults::s_timeResolution = 1;

void KelFileFaults::SetTimeResolution(int64_t ticks) {
    s_timeResolution = ticks < 1 ? 1 : ticks;
}

void KelFileFaults::FailOpens(int count) {
    s_failOpens = count;
}

void KelFileFaults::CutWritesAfter(int64_t bytes, bool reportFailure) {
    s_writeBudget = bytes < 0 ? 0 : bytes;
    s_reportFailure = reportFailure;
}

void KelFileFaults::FailNext(Step step, int count) {
    s_failStep[static_cast<int>(step)] = count;
}

void KelFileFaults::ShortenNextRead(int64_t bytes) {
    s_readLimit = bytes < 0 ? 0 : bytes;
}

void KelFileFaults::Clear() {
    for (int& fail : s_failStep)
        fail = 0;
    s_failOpens = 0;
    s_writeBudget = -1;
    s_reportFailure = false;
    s_readLimit = -1;
    s_timeResolution = 1;
}

bool KelFileFaults::TakeOpenFailure() {
    if (s_failOpens <= 0) return false;
    --s_failOpens;
    return true;
}

bool KelFileFaults::TakeFailure(Step step) {
    int& fail = s_failStep[static_cast<int>(step)];
    if (fail <= 0) return false;
    --fail;
    return true;
}

size_t KelFileFaults::AllowWrite(size_t want, bool& fail) {
    fail = false;
    // With a budget of 10, a write of 6 passes whole and leaves 4. The next write of 6 gets 4
    // bytes and leaves 0, and later writes get nothing.
    if (s_writeBudget < 0 || static_cast<uint64_t>(s_writeBudget) >= want) {
        if (s_writeBudget >= 0) s_writeBudget -= static_cast<int64_t>(want);
        return want;
    }
    size_t allowed = static_cast<size_t>(s_writeBudget);
    s_writeBudget = 0;
    fail = s_reportFailure;
    return allowed;
}

size_t KelFileFaults::AllowRead(size_t want) {
    if (s_readLimit < 0) return want;
    const size_t allowed = std::min(want, static_cast<size_t>(s_readLimit));
    // One read spends the limit, even a read that wanted fewer bytes than it allows.
    s_readLimit = -1;
    return allowed;
}

ENG_REGISTER_CLASS_STATE(KelFileFaults, &KelFileFaults::Clear);
