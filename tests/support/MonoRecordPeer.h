#pragma once
// The Mono record peer (tests/engine/storage/peer/RecordPeer.cs): compiled once per test program with mcs and
// run with mono, so record files can be checked against a real .NET binary formatter.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

namespace engine::testing {

class MonoRecordPeer {
public:
    static bool Installed() { return Have("mcs") && Have("mono"); }
    // Compiles the peer into a fresh temporary folder named after `tag` and has it write its own records into
    // dir()/"mono". False (with error()) when either step fails; nothing is done when Mono is not installed.
    static bool Prepare(const std::string& tag) {
        namespace fs = std::filesystem;
        if (!Installed()) return false;
        State& s = state();
        s.dir = fs::temp_directory_path() / ("dressup-" + tag + "-" + std::to_string(::getpid()));
        fs::create_directories(s.dir);
        fs::path source = fs::path(DRESSUP_FIXTURES).parent_path() / "engine" / "storage" / "peer" / "RecordPeer.cs";
        std::string cmd = "mcs -nologo -out:" + (s.dir / "DressUp.exe").string() + " " + source.string() + " > " +
                          (s.dir / "mcs.log").string() + " 2>&1";
        if (std::system(cmd.c_str()) != 0) {
            s.error = Slurp(s.dir / "mcs.log");
            return false;
        }
        if (Run("write " + (s.dir / "mono").string()) != 0) {
            s.error = "the peer could not write its records";
            return false;
        }
        s.ready = true;
        return true;
    }
    static int Run(const std::string& args) {
        return std::system(("mono " + (state().dir / "DressUp.exe").string() + " " + args).c_str());
    }
    static void Cleanup() {
        std::error_code ec;
        if (!state().dir.empty()) std::filesystem::remove_all(state().dir, ec);
        state() = {};
    }
    static const std::filesystem::path& dir() { return state().dir; }
    static bool ready() { return state().ready; }
    static const std::string& error() { return state().error; }
    static constexpr const char* kSkipReason =
        "Mono is not installed (Debian packages mono-mcs and mono-runtime; scripts/setup.sh installs them)";

    static std::string Slurp(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }

private:
    struct State {
        std::filesystem::path dir;
        bool ready = false;
        std::string error;
    };
    static State& state() {
        static State s;
        return s;
    }
    static bool Have(const char* tool) {
        return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
    }
};

}  // namespace engine::testing
