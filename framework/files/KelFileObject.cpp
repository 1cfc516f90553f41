#include "framework/files/KelFileObject.h"

#include "framework/core/KelDebug.h"
#include "framework/files/KelFileFaults.h"

#include <algorithm>
#include <climits>
#include <sys/stat.h>
#include <unistd.h>

KelFileObject::KelFileObject(std::FILE* stream, std::string path, std::string fileName, Access access,
                             Opening opening, int32_t fileSize)
    : mfs(stream), mfa(access), mfm(opening), mPath(std::move(path)), mFileName(std::move(fileName)),
      mFileSize(fileSize) {}

KelFileObject::~KelFileObject() {
    // Close's result is lost here, so a writer that must know whether its last bytes got out has
    // to call Close itself first.
    Close();
}

int32_t KelFileObject::StreamSize(std::FILE* stream) {
    if (!stream) return 0;
    struct stat st {};
    if (fstat(fileno(stream), &st) != 0) return 0;
    // Sizes are 32-bit throughout, so a longer file is reported as INT32_MAX rather than wrapping
    // to a negative number.
    return st.st_size > INT32_MAX ? INT32_MAX : static_cast<int32_t>(st.st_size);
}

int32_t KelFileObject::GetSize() const {
    if (mfs && mfa != Access::Read) std::fflush(mfs); // buffered writes count
    return StreamSize(mfs);
}

int32_t KelFileObject::ReadByte(std::span<uint8_t> readBuf, int32_t readSize) {
    if (!mfs || readBuf.data() == nullptr || readSize <= 0 || mfa == Access::Write) return 0;
    size_t want = KelFileFaults::AllowRead(std::min(readBuf.size(), static_cast<size_t>(readSize)));
    return static_cast<int32_t>(std::fread(readBuf.data(), 1, want, mfs));
}

bool KelFileObject::WriteByte(std::span<const uint8_t> writeBuf) {
    if (!mfs || writeBuf.data() == nullptr || mfa == Access::Read) return false;
    KelDebug::Log("WriteByte (" + std::to_string(writeBuf.size()) + ")");
    bool cut = false;
    size_t allowed = KelFileFaults::AllowWrite(writeBuf.size(), cut);
    size_t written = allowed == 0 ? 0 : std::fwrite(writeBuf.data(), 1, allowed, mfs);
    if (allowed < writeBuf.size()) std::fflush(mfs); // what got through stays on disk, as after a crash
    // A cut that is not to be reported leaves `cut` false, and the comparison is with `allowed`,
    // not the buffer size, so the dropped bytes still count as success.
    return !cut && written == allowed;
}

bool KelFileObject::Flush() {
    if (!mfs) return false;
    using Step = KelFileFaults::Step;
    if (std::fflush(mfs) != 0 || KelFileFaults::TakeFailure(Step::Flush)) return false;
    // To the device, so a save survives a power cut.
    if (mfa != Access::Read && (fsync(fileno(mfs)) != 0 || KelFileFaults::TakeFailure(Step::Sync)))
        return false;
    return true;
}

bool KelFileObject::Close() {
    if (!mfs) return true;
    // A stream's last buffered bytes are written here, so its result counts like a write's.
    bool closed = std::fclose(mfs) == 0;
    mfs = nullptr;
    // Injected failures are for writes: a read's close loses nothing.
    if (mfa == Access::Read) return closed;
    return !KelFileFaults::TakeFailure(KelFileFaults::Step::Close) && closed;
}
