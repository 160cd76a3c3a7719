#pragma once
// The character cache: every garment's skeleton data, loaded once per run by the wear operation, and the
// character the dressing panel works on.
#include <map>
#include <memory>
#include <string>

#include "framework/singleton/Singleton.h"

namespace engine {
class SkeletonData;
}
class SpineItem;

class SpineManager {
public:
    static SpineManager& Instance() { return SingleTon<SpineManager>::Instance(); }

    // A garment's skeleton data by its id text (a miss is kept as a null entry, so it is asked once).
    std::map<std::string, std::shared_ptr<const engine::SkeletonData>> skeletonDict;
    std::shared_ptr<SpineItem> DressRole;
};
