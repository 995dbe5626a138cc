#pragma once

// Registers the analytics sender, the Firebase starter, the consent handler and the AppMetrica
// and Adjust clients for scene data. Idempotent.
void RegisterAnalyticsTypes();
