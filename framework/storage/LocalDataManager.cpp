/*
 * Saves records to files of their own and reads them back through one shared reader. Save asks the
 * record to build its object in a fresh document, then writes the bytes; Read accepts a root only
 * if its class name is the record's own, then lets the record fill itself. Classes must be
 * registered before a file that contains them is read.
 */
#include "framework/storage/LocalDataManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/storage/AtomicFile.h"

namespace Zelt {

namespace {
// The list is built on the first call, so registrations made during static initialisation find it
// ready.
std::vector<std::string>& Classes() {
    static std::vector<std::string> names;
    return names;
}
}  // namespace

void LocalDataManager::RegisterRecordClass(const std::string& className) {
    auto& names = Classes();
    if (std::find(names.begin(), names.end(), className) == names.end()) names.push_back(className);
}
const std::vector<std::string>& LocalDataManager::RecordClasses() { return Classes(); }
void LocalDataManager::ClearRecordClassesForTests() { Classes().clear(); }

const engine::nrbf::Reader& LocalDataManager::RecordReader() {
    // The comparison notices classes registered after the reader was built; a repeated
    // registration adds nothing to the list and so keeps the reader and its cache.
    if (!readerBuilt_ || readerClasses_ != Classes()) {
        reader_ = engine::nrbf::Reader();
        for (const auto& name : Classes()) reader_.Accept(name);
        readerClasses_ = Classes();
        readerBuilt_ = true;
    }
    return reader_;
}

std::string LocalDataManager::FileFor(const std::string& prefix, int saveId) {
    return engine::Paths::PersistentDataPath() + "/" + prefix + std::to_string(saveId) + ".data";
}

bool LocalDataManager::Save(const LocalData& record, const std::string& prefix) {
    std::string path = FileFor(prefix, record.SaveID);
    std::string error;
    try {
        engine::nrbf::Document doc;
        doc.root = record.WriteRecord(doc);
        if (!doc.root) {
            error = "the record " + std::string(record.RecordClassName()) + " wrote nothing";
        } else {
            std::string bytes = engine::nrbf::Write(doc);
            if (engine::WriteFileAtomic(path, bytes, &error)) return true;
            error = path + ": " + error;
        }
    } catch (const std::exception& e) {
        error = e.what();
    }
    engine::Log::Error("Write:" + error);
    return false;
}

bool LocalDataManager::Read(LocalData& record, const std::string& relativePath) {
    std::string bytes;
    if (!engine::ReadWholeFile(engine::Paths::PersistentDataPath() + "/" + relativePath, bytes)) return false;
    auto doc = RecordReader().Read(bytes);
    if (!doc || !doc->root || !doc->root->cls) return false;
    if (doc->root->cls->name != record.RecordClassName()) return false;
    // A false here can leave some fields of the record already overwritten; ReadData discards the
    // record in that case.
    return record.ReadRecord(*doc->root);
}

}  // namespace Zelt
