#pragma once

namespace app {

// Registers every engine and game component type, struct, enum and asset loader. Idempotent.
void RegisterAllTypes();

}  // namespace app
