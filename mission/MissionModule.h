#pragma once
// Registers the mission-flow components, records and assets for scene data. Idempotent.
void RegisterMissionTypes();
