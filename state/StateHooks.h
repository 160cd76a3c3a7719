#pragma once
// Connects the framework's services to the player state they report into (the framework cannot name the
// game's classes): the ad facade's counters and the first-reward id.
void InstallStateHooks();
