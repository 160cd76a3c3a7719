#pragma once
// The character's catalogue as the content test reads it: the shipped tables through the framework's
// table loader, the packed bundles and the attachment lists the build generated.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/skeleton/SkeletonData.h"
#include "framework/tables/FrameworkRows.h"
#include "framework/tables/JsonBase.h"
#include "state/TableRecords.h"

namespace content_test {

// The tables are read through the game's own row types, so the test also proves the game maps them.
using DressRow = DressJsonObject;
using PathRow = PathJsonObject;
using ColorRow = ColoObject;
using ClashRow = ClashObject;
using MotionRow = RoleAnimationTable;
using PoseRow = PoseTable;
using FaceRow = FaceTable;
using EffectRow = EffectPoint;
using Zelt::JsonBase;
using Zelt::ReadMember;

// The 19 categories as numbers, for arithmetic and loops over them.
inline constexpr int Anim = 0, Body = 1, FrontHair = 2, BackHair = 3, Eyes = 4, Brows = 5, Mouth = 6, Face = 7,
                     Hat = 8, Top = 9, Bottom = 10, Dress = 11, Coat = 12, Socks = 13, Shoes = 14, Glasses = 15,
                     Earring = 16, Wings = 17, Neck = 18;
inline int Category(const DressRow& r) { return int(r.BigEquipTypeID); }
inline int Unlock(const DressRow& r) { return int(r.unlockType); }

struct Catalogue {
    std::vector<DressRow> dressList;  // table order
    std::map<int, DressRow> dress;
    std::map<int, PathRow> paths;
    std::map<int, ColorRow> colours;
    std::map<std::string, ClashRow> clash;
    std::vector<MotionRow> motionList;
    std::map<int, MotionRow> motions;
    std::map<int, PoseRow> poses;
    std::map<int, FaceRow> faces;
    std::map<int, EffectRow> effects;
    std::map<std::string, Zelt::GlobalJsonObject> global;

    // Loads every table (a load error is an exception naming the table and line).
    void Load();
    // "#"-separated integers of a global value.
    std::vector<int> GlobalList(const std::string& key) const;
};

// The bundle "thumb/<group>" as the build packed it (null when the file is missing).
std::shared_ptr<engine::AssetBundle> ThumbGroup(const std::string& group);
// The skeleton data of a group ("10001", or an item id).
engine::SkeletonDataPtr GroupSkeleton(const std::string& group);
// The attachment list "SpineDressJson/<name>" parsed, or null JSON when the file is missing.
nlohmann::json AttachmentList(const std::string& name);

inline constexpr const char* kSkeletonAsset = "SkeletonData";

}  // namespace content_test
