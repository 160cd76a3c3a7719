#pragma once
// Registers the economy's panel types (reward windows and task screens) for opening by name, and queues the
// task rewards an earlier run still owes once the game has launched.
void RegisterEconomy();
