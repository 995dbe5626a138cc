#pragma once
// Registers the shop and skin components for scene data. Idempotent.
void RegisterShopTypes();
