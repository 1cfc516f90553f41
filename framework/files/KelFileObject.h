#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

// An open file of the save folder; owns its stream until Close (or destruction).
class KelFileObject {
public:
    enum class Access { Read, Write, ReadWrite };
    enum class Opening { OpenExisting, CreateOrEmpty, OpenOrCreate };

    KelFileObject(std::FILE* stream, std::string path, std::string fileName, Access access, Opening opening,
                  int32_t fileSize);
    ~KelFileObject();
    KelFileObject(const KelFileObject&) = delete;
    KelFileObject& operator=(const KelFileObject&) = delete;

    int32_t GetSize() const;
    static int32_t StreamSize(std::FILE* stream);
    // Reads up to `readSize` bytes (no more than the buffer holds) into the buffer's start.
    int32_t ReadByte(std::span<uint8_t> readBuf, int32_t readSize);
    // Writes the whole buffer at the current position; false when any of it did not reach the file.
    bool WriteByte(std::span<const uint8_t> writeBuf);
    // False when the buffered bytes did not reach the file, or (when writing) the device.
    bool Flush();
    // False when the stream's last bytes could not be written; closing an unopened object is no failure.
    bool Close();

    const std::string& Path() const { return mPath; }
    const std::string& FileName() const { return mFileName; }
    int32_t OpenedSize() const { return mFileSize; }

private:
    std::FILE* mfs;
    Access mfa;
    Opening mfm;
    std::string mPath;     // save path + "/" + file name
    std::string mFileName; // the name as the caller gave it
    int32_t mFileSize;     // length when opened
};
