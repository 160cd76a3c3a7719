#pragma once
// Record files: "<persistent data>/<prefix><SaveID>.data", one MS-NRBF stream each. Saves are atomic (a
// failed or interrupted save leaves the previous file intact); reads accept only the record classes that
// were registered and give nothing for any other stream.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "framework/singleton/Singleton.h"
#include "framework/storage/LocalData.h"

namespace Zelt {

class LocalDataManager {
public:
    static LocalDataManager& Instance() { return SingleTon<LocalDataManager>::Instance(); }

    // Writes `record` to "<data>/<prefix><SaveID>.data". False, with "Write:" and the reason logged, when it
    // cannot be written (a missing folder, a full disk).
    template <class T>
        requires std::is_base_of_v<LocalData, T>
    bool SaveData(const T& record, const std::string& prefix) {
        return Save(record, prefix);
    }
    // The record in "<data>/<relativePath>" when the file holds a T; nothing for a missing, damaged or
    // foreign file or a root of another class.
    template <class T>
        requires std::is_base_of_v<LocalData, T>
    std::unique_ptr<T> ReadData(const std::string& relativePath) {
        auto record = std::make_unique<T>();
        if (!Read(*record, relativePath)) return nullptr;
        return record;
    }

    // The record classes (and enumerations) streams may contain; each record module registers its own.
    static void RegisterRecordClass(const std::string& className);
    static const std::vector<std::string>& RecordClasses();
    static void ClearRecordClassesForTests();

    // The file a record of `prefix` and `saveId` lives in.
    static std::string FileFor(const std::string& prefix, int saveId);

    // The one reader every record file is read with: it accepts the registered classes, and its cache of
    // class descriptions carries from one file to the next (rebuilt when the registrations change).
    const engine::nrbf::Reader& RecordReader();

private:
    bool Save(const LocalData& record, const std::string& prefix);
    bool Read(LocalData& record, const std::string& relativePath);

    engine::nrbf::Reader reader_;
    std::vector<std::string> readerClasses_;  // the registrations it was built for
    bool readerBuilt_ = false;
};

}  // namespace Zelt
