// A progress.db file as a disk or a hand edit could leave it: the store opens it, repairs it or
// moves it aside (keeping what reads), and then reads, writes and commits like any other: what it
// held after the writes is exactly what a second opening reads.
#include <bit>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "FuzzSupport.h"
#include "engine/store/ProgressStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto dir = fuzz::ScratchDir() / "store";
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "progress.db", std::ios::binary).write(reinterpret_cast<const char*>(data),
                                                                static_cast<std::streamsize>(size));
    std::vector<engine::ProgressStore::Entry> held;
    {
        engine::ProgressStore store(dir);
        store.SetInt("FuzzWrites", 1);
        store.SetFloat("Sensitivity", 0.45f);
        store.Commit();
        if (store.SavesFailing()) std::abort();
        held = store.All();
    }
    engine::ProgressStore reopened(dir);
    if (reopened.RecoveredFromBrokenFile() || reopened.GetFloat("Sensitivity") != 0.45f) std::abort();
    const auto again = reopened.All();
    if (again.size() != held.size()) std::abort();
    for (size_t i = 0; i < held.size(); ++i) {
        const auto &a = held[i], &b = again[i];
        const bool sameFloat = std::bit_cast<uint32_t>(a.floatValue) == std::bit_cast<uint32_t>(b.floatValue) ||
                               (std::isnan(a.floatValue) && std::isnan(b.floatValue));
        if (a.key != b.key || a.isFloat != b.isFloat || a.intValue != b.intValue || !sameFloat) std::abort();
    }
    return 0;
}
