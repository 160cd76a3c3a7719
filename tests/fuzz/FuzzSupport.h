#pragma once
// Shared by the fuzz targets: inputs up to 1 MB by default (so the depth and size limits are reached), a
// quiet log, and a private scratch folder per process for targets that read files.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

#include "engine/core/Log.h"

namespace fuzz {

// Adds -max_len=1048576 unless the command line sets a length. libFuzzer reads its flags after
// LLVMFuzzerInitialize, so this acts like a default of the target.
inline void DefaultMaxLen(int* argc, char*** argv) {
    for (int i = 1; i < *argc; ++i)
        if (std::strncmp((*argv)[i], "-max_len=", 9) == 0) return;
    static std::vector<char*> args;
    static char flag[] = "-max_len=1048576";
    args.assign(*argv, *argv + *argc);
    args.insert(args.begin() + 1, flag);
    args.push_back(nullptr);
    *argc += 1;
    *argv = args.data();
}

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A folder of this process's own, emptied for each input; in memory where the machine has /dev/shm, since the
// stores sync every write and a disk would make each run wait for it.
inline const std::string& Scratch(const char* name) {
    static const std::string dir = [name] {
        std::error_code ec;
        std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                         ? std::filesystem::path("/dev/shm")
                                         : std::filesystem::temp_directory_path();
        auto d = base /
                 ("dressup-fuzz-" + std::string(name) + "-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        return d.string();
    }();
    // Gone when the run ends (libFuzzer leaves through exit()).
    static const bool cleanup = std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(Scratch(""), ec);
    }) == 0;
    (void)cleanup;
    return dir;
}

inline void Fresh(const std::string& dir) {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir, ec);
}

inline void Quiet() {
    engine::Log::SetEcho(false);
    engine::Log::Clear();
}

}  // namespace fuzz

#define DRESSUP_FUZZ_DEFAULTS                                          \
    extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {     \
        fuzz::DefaultMaxLen(argc, argv);                               \
        return 0;                                                      \
    }
