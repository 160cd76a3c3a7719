// Bundle data on arbitrary bytes: opened, then every asset loaded as each type it may hold.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/Material.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/TextAsset.h"
#include "engine/render/Texture.h"

DRESSUP_FUZZ_DEFAULTS

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    auto bundle = engine::AssetBundle::LoadFromMemory({data, size}, "fuzz");
    for (const auto& name : bundle->GetAllAssetNames()) {
        bundle->LoadAsset<engine::Sprite>(name);
        bundle->LoadAsset<engine::Texture>(name);
        bundle->LoadAsset<engine::TextAsset>(name);
        bundle->LoadAsset<engine::Material>(name);
    }
    bundle->Unload(true);
    return 0;
}
