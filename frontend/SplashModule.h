#pragma once
// Registers the splash screen for scene data. Idempotent.
void RegisterSplashTypes();
