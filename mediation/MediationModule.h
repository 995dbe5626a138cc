#pragma once
// Registers the mediation layer's components and enums for scene data. Idempotent.
void RegisterMediationTypes();
