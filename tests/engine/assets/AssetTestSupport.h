/*
 * Gives tests fixture paths, a self-deleting scratch folder and binary-exact file access, so that
 * a test can write input below a ScratchDir, run the code on it and leave nothing behind.
 */
#pragma once
// Helpers shared by the asset tests: a scratch folder removed at the end, and whole-file reads/writes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace assets_test {

namespace fs = std::filesystem;

inline std::string FixturePath(const std::string& rel) {
    return (fs::path(DRESSUP_FIXTURES) / "assets" / rel).string();
}

class ScratchDir {
public:
    ScratchDir() {
        static int n = 0;
        // Process id and counter keep parallel runs and several folders in one test apart: the
        // first two end in -0 and -1.
        path_ = fs::temp_directory_path() / ("dressup-assets-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~ScratchDir() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }
    std::string operator/(const std::string& rel) const { return (path_ / rel).string(); }

private:
    fs::path path_;
};

inline void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    // Parent folders are created first, because ofstream does not create them.
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}
inline void WriteFile(const std::string& path, const std::string& text) {
    WriteFile(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}
inline std::vector<std::uint8_t> ReadFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    // A file that cannot be opened gives an empty vector, not an error.
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

}  // namespace assets_test
