#pragma once
// Small helpers shared by the stores of this module.
#include <string>

namespace engine::storage_detail {
// Creates the folder that holds `file` (and its parents). False with the reason on failure.
bool EnsureParentFolder(const std::string& file, std::string* error);
}  // namespace engine::storage_detail
