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

namespace content_test {

using Zelt::JsonBase;
using Zelt::ReadMember;

// Row shapes of the tables, with the field names the game's records use.
struct DressRow : JsonBase {
    int BigEquipTypeID = 0, SmallEquipType = 0, unlockType = 0, productPrice = 0, colorId = 0, animId = 0;
    bool isNew = false, isActive = false, hasColor = false, hasAnim = false;
    void ReadJson(const nlohmann::json& j) override {
        JsonBase::ReadJson(j);
        ReadMember(j, "BigEquipTypeID", BigEquipTypeID);
        ReadMember(j, "SmallEquipType", SmallEquipType);
        ReadMember(j, "isNew", isNew);
        ReadMember(j, "isActive", isActive);
        ReadMember(j, "unlockType", unlockType);
        ReadMember(j, "productPrice", productPrice);
        ReadMember(j, "hasColor", hasColor);
        ReadMember(j, "colorId", colorId);
        ReadMember(j, "hasAnim", hasAnim);
        ReadMember(j, "animId", animId);
    }
};
struct PathRow : JsonBase {
    std::string path, picName;
    int DeleteID = 0;
    void ReadJson(const nlohmann::json& j) override {
        JsonBase::ReadJson(j);
        ReadMember(j, "path", path);
        ReadMember(j, "DeleteID", DeleteID);
        ReadMember(j, "picName", picName);
    }
};
struct ColorRow : JsonBase {
    int type = 0;
    std::string colorLabel;
    void ReadJson(const nlohmann::json& j) override {
        JsonBase::ReadJson(j);
        ReadMember(j, "type", type);
        ReadMember(j, "colorLabel", colorLabel);
    }
};
struct ClashRow : JsonBase {
    std::string equipped;
    std::vector<std::string> unload;
    void ReadJson(const nlohmann::json& j) override {
        JsonBase::ReadJson(j);
        ReadMember(j, "equipped", equipped);
        ReadMember(j, "unload", unload);
    }
};
struct MotionRow : JsonBase {
    std::string aminName;
    int categoryId = 0, aminType = 0;
    bool isNew = false, isUnlock = false;
    void ReadJson(const nlohmann::json& j) override {
        JsonBase::ReadJson(j);
        ReadMember(j, "aminName", aminName);
        ReadMember(j, "categoryId", categoryId);
        ReadMember(j, "isNew", isNew);
        ReadMember(j, "isUnlock", isUnlock);
        ReadMember(j, "aminType", aminType);
    }
};
struct PoseRow : JsonBase {
    std::string poseName;
    bool isNew = false, isUnlock = false;
    void ReadJson(const nlohmann::json& j) override {
        JsonBase::ReadJson(j);
        ReadMember(j, "poseName", poseName);
        ReadMember(j, "isNew", isNew);
        ReadMember(j, "isUnlock", isUnlock);
    }
};
struct FaceRow : JsonBase {
    bool isNew = false, isUnlock = false;
    void ReadJson(const nlohmann::json& j) override {
        JsonBase::ReadJson(j);
        ReadMember(j, "isNew", isNew);
        ReadMember(j, "isUnlock", isUnlock);
    }
};
struct EffectRow : JsonBase {
    std::string bonePoint;
    void ReadJson(const nlohmann::json& j) override {
        JsonBase::ReadJson(j);
        ReadMember(j, "bonePoint", bonePoint);
    }
};

// The 19 categories, by number.
enum BigEquipType {
    Anim, Body, FrontHair, BackHair, Eyes, Brows, Mouth, Face, Hat, Top, Bottom, Dress, Coat, Socks, Shoes,
    Glasses, Earring, Wings, Neck
};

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
