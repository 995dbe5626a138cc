#pragma once
// Registers the no-internet watcher and the idle-time interstitial for scene data. Idempotent.
void RegisterConnectivityTypes();
