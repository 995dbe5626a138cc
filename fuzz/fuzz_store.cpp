// A progress.db file as a disk or a hand edit could leave it: the store opens it or moves it
// aside, and then reads, writes and commits like any other.
#include <fstream>

#include "FuzzSupport.h"
#include "engine/store/ProgressStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto dir = fuzz::ScratchDir() / "store";
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "progress.db", std::ios::binary).write(reinterpret_cast<const char*>(data),
                                                                static_cast<std::streamsize>(size));
    {
        engine::ProgressStore store(dir);
        for (const auto& entry : store.All()) (void)entry;
        store.SetInt("FuzzWrites", 1);
        store.SetFloat("Sensitivity", 0.45f);
        store.Commit();
    }
    engine::ProgressStore reopened(dir);
    if (reopened.RecoveredFromBrokenFile() || reopened.GetFloat("Sensitivity") != 0.45f) std::abort();
    return 0;
}
