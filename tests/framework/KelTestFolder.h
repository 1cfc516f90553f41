/*
 * Gives a test its own directory under the system temp path and brings the save code to a known
 * state for as long as the object lives. Construct it before the code under test touches a save
 * file; the destructor resets the fault hooks and the path source and deletes the directory.
 */
#pragma once

#include "engine/core/Log.h"
#include "framework/files/KelFile.h"
#include "framework/files/KelFileFaults.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

// A fresh, empty save folder for one test; KelFile points at it while the test runs.
class KelTestFolder {
public:
    KelTestFolder() {
        std::random_device rd;
        // Two random draws make a clash with a folder of another run unlikely.
        m_path = std::filesystem::temp_directory_path() /
                 ("cookie-test-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(m_path);
        KelFile::SetSaveFolder(m_path.string());
        KelFileFaults::Clear();
        eng::Log::SetQuiet(true);
    }
    ~KelTestFolder() {
        KelFileFaults::Clear();
        KelFile::SetSavePathSource(nullptr);
        eng::Log::SetQuiet(false);
        // The error_code overload keeps a failed delete from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }

    std::string Path(const std::string& name) const { return (m_path / name).string(); }
    std::string Folder() const { return m_path.string(); }
    bool Exists(const std::string& name) const { return std::filesystem::exists(m_path / name); }

    std::vector<uint8_t> Read(const std::string& name) const {
        std::ifstream in(Path(name), std::ios::binary);
        // A file that cannot be opened reads as an empty vector, just like an empty file.
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    }
    void Write(const std::string& name, const std::vector<uint8_t>& bytes) const {
        std::ofstream out(Path(name), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

private:
    std::filesystem::path m_path;
};
