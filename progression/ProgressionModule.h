#pragma once
// Registers the result-screen components for scene data. Idempotent.
void RegisterProgressionTypes();
