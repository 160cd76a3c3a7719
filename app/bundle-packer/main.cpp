// bundle-packer IN_DIR OUT_FILE: packs the files directly inside IN_DIR into one bundle file.
// Run by the build for every folder of content/bundles/ (see CMakeLists.txt beside this file).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/core/Log.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    engine::Log::SetEcho(true);
    if (argc != 3) {
        std::fprintf(stderr, "usage: bundle-packer IN_DIR OUT_FILE\n");
        return 2;
    }
    std::string in = argv[1], outPath = argv[2];
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!engine::PackBundleFolder(in, bytes, error)) {
        std::fprintf(stderr, "bundle-packer: %s\n", error.c_str());
        return 1;
    }
    // Write beside the target and rename, so an interrupted build never leaves half a bundle.
    std::error_code ec;
    fs::path out(outPath);
    if (out.has_parent_path()) fs::create_directories(out.parent_path(), ec);
    fs::path tmp = out;
    tmp += ".tmp";
    {
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        f.close();
        if (!f) {
            std::fprintf(stderr, "bundle-packer: cannot write %s\n", tmp.c_str());
            fs::remove(tmp, ec);
            return 1;
        }
    }
    fs::rename(tmp, out, ec);
    if (ec) {
        std::fprintf(stderr, "bundle-packer: cannot write %s: %s\n", outPath.c_str(), ec.message().c_str());
        fs::remove(tmp, ec);
        return 1;
    }
    return 0;
}
