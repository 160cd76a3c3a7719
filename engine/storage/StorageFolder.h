#pragma once
// Small helpers shared by the stores of this module.
#include <string>

namespace engine::storage_detail {
// Creates the folder that holds `file` (and its parents), private to the user. False with the reason.
bool EnsureParentFolder(const std::string& file, std::string* error);

enum class FileState { Absent, Present, Unreadable };
// Whether a file is there, without following a final symlink and without throwing.
FileState Probe(const std::string& path, std::string* error);

// Moves a damaged file aside and gives the one log line every store uses for it:
// "<what> <path> (<problem>), kept as <aside>; <outcome>". `keptAside` tells whether the move worked.
std::string SetAside(const std::string& path, const std::string& what, const std::string& problem,
                     const std::string& outcome, bool* keptAside);
}  // namespace engine::storage_detail
