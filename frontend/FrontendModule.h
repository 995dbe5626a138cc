#pragma once
// Registers the front-end components for scene data. Idempotent.
void RegisterFrontendTypes();
