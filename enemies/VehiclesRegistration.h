#pragma once
// Scene-data registration of the enemies beyond soldiers, one function per kind.
void RegisterVehicleTypes();
void RegisterTargetCharacterTypes();
void RegisterWalkerAndTrapTypes();
void RegisterScenarioTypes();
