#pragma once
// Sample saves for the hub's demo tour, its golden image and its benchmark: saved roles, saved scenes and a
// stage file, written through the game's own record writers into the persistent data folder.
namespace hubsamples {

// Writes roles "BodySave/BodySave0..N-1.data", scenes "RoomSave/RoomSave0..M-1.data" (three elements each)
// and, when `placed` > 0, "MakerSave0.data" with the first `placed` roles side by side on the stage.
void WriteSampleSaves(int roles, int scenes, int placed);

// Registers the script command "hub-sample ROLES SCENES [PLACED]".
void RegisterScriptCommand();

}  // namespace hubsamples
