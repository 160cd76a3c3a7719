// The attachment lists on arbitrary text: the input, cut at NUL bytes, is the list file and the garment
// files "1", "2", ... it may name, read through the game's own loader.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "FuzzSupport.h"
#include "engine/core/Paths.h"
#include "engine/storage/AtomicFile.h"
#include "state/MakerCommonData.h"

DRESSUP_FUZZ_DEFAULTS

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    const std::string generated = fuzz::Scratch("lists");
    fuzz::Fresh(generated);
    const std::string folder = generated + "/StreamingAssets/SpineDressJson/";
    std::filesystem::create_directories(folder);
    std::string_view text = fuzz::Text(data, size);
    for (int n = 0; n < 64; ++n) {
        auto cut = text.find('\0');
        engine::WriteFileAtomic(folder + (n == 0 ? std::string("SpineFileList") : std::to_string(n)), text.substr(0, cut));
        if (cut == std::string_view::npos) break;
        text.remove_prefix(cut + 1);
    }
    engine::Paths::SetGeneratedPath(generated);
    Zelt::SingleTon<MakerCommonData>::SetInstance(std::make_unique<MakerCommonData>());
    MakerCommonData::Instance().LoadSpineDressJson();
    return 0;
}
