#pragma once
// Registers the soldier components and the AiType enum for scene data. Idempotent.
void RegisterEnemiesTypes();
