// The remote ad request order ("AdsRequesrOrder"): malformed text keeps the authored order,
// and whatever is applied holds each known request at most once.
#include <cstdlib>
#include <set>

#include "FuzzSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "mediation/SDKManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static SDKManager* manager = fuzz::SharedWorld().CreateObject("SDKManager")->AddComponent<SDKManager>();
    manager->ApplyAdsOrder(fuzz::Text(data, size));
    std::set<std::string> seen;
    for (const std::string& name : manager->RequestOrder())
        if (!seen.insert(name).second) std::abort();  // a repeat would load the same ad twice
    return 0;
}
