#pragma once
// Internal: the enabled players of one kind, for the animation service to walk. Players add
// themselves when enabled; the service drops entries that are gone or no longer active.
// Handles, not pointers: an entry may outlive its component.
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

template <typename T>
class LiveList {
public:
    static std::vector<Ref<T>>& Entries() {
        static auto* entries = new std::vector<Ref<T>>();
        return *entries;
    }
    static void Add(T* item) { Entries().emplace_back(item); }
};

}  // namespace engine
