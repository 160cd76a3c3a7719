/*
 * Supplies the two parts records can share: a class description with SaveID appended, and reading
 * that SaveID back.
 */
#include "framework/storage/LocalData.h"

namespace Zelt {

engine::nrbf::ClassInfo LocalData::DescribeClass(
    std::string name, std::initializer_list<std::pair<std::string, engine::nrbf::MemberType>> members) {
    engine::nrbf::ClassInfo info;
    info.name = std::move(name);
    info.library = std::string(engine::nrbf::kGameLibrary);
    for (auto& [member, type] : members) {
        info.memberNames.push_back(member);
        info.memberTypes.push_back(type);
    }
    // Names and types are parallel lists, so both pushes must stay together and after the loop.
    info.memberNames.push_back("SaveID");
    info.memberTypes.push_back(engine::nrbf::MemberType::Int32());
    return info;
}

void LocalData::ReadSaveID(const engine::nrbf::Object& object) {
    const engine::nrbf::Value* v = object.Get("SaveID");
    SaveID = v ? v->AsInt32(0) : 0;
}

}  // namespace Zelt
