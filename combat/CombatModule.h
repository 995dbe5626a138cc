#pragma once
// Registers the combat components, records and enums for scene data. Idempotent.
void RegisterCombatTypes();
