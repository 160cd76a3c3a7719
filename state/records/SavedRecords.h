#pragma once
// The saved records of the players' creations: a role (LocalRoleData), a scene (LocalRoomData) made of
// elements (LocalRoomDataItem), and the roles standing on the hub's stage (LocalMakerRoleData). Each is
// written whole as one MS-NRBF stream by Zelt::LocalDataManager: its class by bare name in our library, its
// own fields in declaration order, then the base's "SaveID"; lists as the runtime's generic lists and
// RoomMoveType as an enumeration object. Each lists its fields once (`Fields()`, framework/storage/
// RecordFields.h), which the class description, writing and reading all walk.
//
// Reading is strict: a member that is present must have its declared shape (an Int32 for an int, a string
// or null for a string, a list of the right element type...), otherwise the whole record reads as nothing.
// A member that is absent (an older record) keeps its default. A string member that was null reads as an
// empty optional, so a record read and written again keeps null and "" apart.
#include <optional>
#include <string>
#include <vector>

#include "framework/storage/RecordFields.h"
#include "state/GameEnums.h"

// Registers the four record classes and RoomMoveType with the record reader (once is enough; repeats are
// harmless). Streams of any other class read as nothing.
void RegisterSavedRecordClasses();

class LocalRoleData : public Zelt::Record<LocalRoleData> {
public:
    static const Zelt::RecordFields<LocalRoleData>& Fields();

    int ID = 0;
    int PoseID = 0;  // studio snapshot: pose row id, 0 for none
    int FaceID = 0;  // studio snapshot: face item id, 0 for none
    float posX = 0;
    float posY = 0;
    float scale = 0;  // negative: mirrored
    bool isTurn = false;
    float RotateValue = 0;
    std::vector<int> DressIDList;  // studio snapshot: every id worn
    std::optional<std::string> BodyColor;  // hexadecimal text without "#"
    std::optional<std::string> HairColor;
    std::optional<std::string> NickName;
    std::optional<std::string> Des;
    bool isFirend = false;
    // Every id worn (body items included) and the selected wardrobe buttons. An older record may lack them
    // (nullopt); use RoleDataIDList() and SelectData(), which create the empty list first.
    std::optional<std::vector<int>> roleData;
    std::optional<std::vector<int>> selectData;
    bool isSettedHairColor = false;

    std::vector<int>& RoleDataIDList();
    void RoleDataIDList(std::vector<int> list) { roleData = std::move(list); }
    std::vector<int>& SelectData();
    void SelectData(std::vector<int> list) { selectData = std::move(list); }

};

// One element of a scene, or one role on the hub's stage (then SaveID is the saved role's number).
class LocalRoomDataItem : public Zelt::Record<LocalRoomDataItem> {
public:
    static const Zelt::RecordFields<LocalRoomDataItem>& Fields();

    float posX = 0;
    float posY = 0;
    RoomMoveType type = RoomMoveType(0);  // 0 in the hub stage record
    int ID = 0;  // scene item id, also the name of its picture asset
    int PoseID = 0;
    int FaceID = 0;
    std::optional<std::string> Text;  // speech bubble text
    float scale = 0;
    bool isTurn = false;
    std::optional<std::string> ColorString;  // word sticker colour, RGBA hexadecimal without "#"
    float RotateValue = 0;

};

class LocalRoomData : public Zelt::Record<LocalRoomData> {
public:
    static const Zelt::RecordFields<LocalRoomData>& Fields();

    int BGID = 0;
    // Bottom first. A null entry in a stored list is dropped on reading.
    std::vector<LocalRoomDataItem> localRoomDataItems;

};

// The hub's stage ("MakerSave0.data"); its own SaveID is always 0.
class LocalMakerRoleData : public Zelt::Record<LocalMakerRoleData> {
public:
    static const Zelt::RecordFields<LocalMakerRoleData>& Fields();

    std::vector<LocalRoomDataItem> makerRoleItems;

};
