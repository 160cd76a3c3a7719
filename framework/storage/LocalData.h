#pragma once
// The base of every saved record (roles, scenes, the hub's stage). A record is written to and read from an
// MS-NRBF document: its class is named by its bare type name, its own members come in declaration order and
// the base's "SaveID" last.
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/storage/Nrbf.h"

namespace Zelt {

class LocalData {
public:
    virtual ~LocalData() = default;

    int SaveID = 0;  // makes the record's file name unique within its prefix

    // The class name in the stream ("LocalRoleData").
    virtual std::string_view RecordClassName() const = 0;
    // Builds the record as an object of `doc` (for the root and for records inside records).
    virtual engine::nrbf::Object* WriteRecord(engine::nrbf::Document& doc) const = 0;
    // Reads the record from an object of its class; false when the object does not fit.
    virtual bool ReadRecord(const engine::nrbf::Object& object) = 0;

protected:
    // A class description of the app's library: `members` in declaration order, then "SaveID" (Int32).
    static engine::nrbf::ClassInfo DescribeClass(
        std::string name, std::initializer_list<std::pair<std::string, engine::nrbf::MemberType>> members);
    // Reads "SaveID" from `object` (0 when absent).
    void ReadSaveID(const engine::nrbf::Object& object);
};

}  // namespace Zelt
