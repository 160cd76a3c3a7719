// The content tables on arbitrary text: the input, cut at NUL bytes, becomes the game's tables in a content
// folder of its own, and every table loads through the game's own loader and row types.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "FuzzSupport.h"
#include "engine/assets/Resources.h"
#include "engine/core/Paths.h"
#include "engine/storage/AtomicFile.h"
#include "state/AssetPath.h"
#include "state/MakerCommonData.h"
#include "state/Registries.h"

DRESSUP_FUZZ_DEFAULTS

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const char* tables[] = {AssetPath::global, AssetPath::Dressup, AssetPath::FilePath, AssetPath::RoomFilePath,
                                   AssetPath::Color, AssetPath::deploy_clash, AssetPath::deploy_gacha,
                                   AssetPath::taskjson, AssetPath::signinJson, AssetPath::deploy_animation,
                                   AssetPath::deploy_partner, AssetPath::dialogue, AssetPath::deploy_pose,
                                   AssetPath::EffectPoint, AssetPath::deploy_face, AssetPath::Room};
    fuzz::Quiet();
    const std::string content = fuzz::Scratch("tables");
    fuzz::Fresh(content);
    engine::Resources::UnloadAll();  // the tables of the last input are cached
    std::string_view text = fuzz::Text(data, size);
    for (const char* table : tables) {
        auto cut = text.find('\0');
        std::string_view piece = text.substr(0, cut);
        std::string file = content + "/Resources/" + table + ".txt";
        std::filesystem::create_directories(std::filesystem::path(file).parent_path());
        engine::WriteFileAtomic(file, piece);
        if (cut == std::string_view::npos) break;
        text.remove_prefix(cut + 1);
    }
    engine::Paths::SetContentPath(content);
    engine::Paths::SetGeneratedPath(content);  // no attachment lists: those have a target of their own
    Zelt::SingleTon<GachaData>::SetInstance(std::make_unique<GachaData>());
    Zelt::SingleTon<PartnerData>::SetInstance(std::make_unique<PartnerData>());
    Zelt::SingleTon<MakerCommonData>::SetInstance(std::make_unique<MakerCommonData>());
    MakerCommonData::Instance().LoadAllTables();
    return 0;
}
