/*
 * Empties scene parents, reads saved roles by number and deletes files, leaving the decoding of
 * records to the framework's manager of the same name.
 */
#include "state/records/LocalDataManager.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "framework/storage/LocalDataManager.h"

void LocalDataManager::ClearChildren(engine::GameObject* parent) {
    if (!parent) return;
    // A copy: destruction is deferred, but the walk must not depend on the child list staying as it is.
    std::vector<engine::GameObject*> children(parent->children().begin(), parent->children().end());
    for (engine::GameObject* child : children) engine::Destroy(child);
}

std::shared_ptr<LocalRoleData> LocalDataManager::GetRoleByData(int number) {
    auto record = Zelt::LocalDataManager::Instance().ReadData<LocalRoleData>("/BodySave/BodySave" +
                                                                             std::to_string(number) + ".data");
    // Ownership passes to the shared pointer; an empty read gives a null pointer, which callers
    // must test for.
    return std::shared_ptr<LocalRoleData>(std::move(record));
}

void LocalDataManager::DeleteFile(const std::string& path) {
    std::error_code ec;
    // remove returns false for a missing file as well as for a failure, but sets ec just for the
    // failure.
    if (!std::filesystem::remove(path, ec) && ec) engine::Log::Error("DeleteFile: " + path + ": " + ec.message());
}
