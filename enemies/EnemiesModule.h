#pragma once
// Registers the soldier, vehicle, target-character, walker, trap and scenario components and
// their enums for scene data. Idempotent.
void RegisterEnemiesTypes();
