#pragma once
// Scene-data registration of everything in a mission besides soldiers, one function per kind:
// vehicles, target characters, walkers and drop traps, scenario scripts.
void RegisterVehicleTypes();
void RegisterTargetCharacterTypes();
void RegisterWalkerAndTrapTypes();
void RegisterScenarioTypes();
