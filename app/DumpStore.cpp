/*
 * Prints the saved progress store as one JSON object that maps each key to its type and value. The
 * JSON goes to the given stream and messages go to stderr, so the output can be piped. The result
 * is 0 when the store was printed, even if only partly recovered, and 1 when there was nothing to
 * print or it could not be opened.
 */
#include "app/DumpStore.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <exception>
#include <iostream>
#include <string>

#include "engine/store/ProgressStore.h"

namespace {

// The shortest decimal that reads back as the same float: 0.45f prints as 0.45, not 0.449999988.
nlohmann::json FloatJson(float f) {
    // JSON has no number for NaN or infinity, so they are written as strings.
    if (std::isnan(f)) return "nan";
    if (std::isinf(f)) return f > 0 ? "inf" : "-inf";
    return std::stod(fmt::format("{}", f));
}

}  // namespace

int DumpStore(const std::filesystem::path& dataDir, std::ostream& out) {
    const auto file = dataDir / "progress.db";
    std::error_code ec;
    // With the error code, a failed lookup counts as a missing file instead of throwing.
    if (!std::filesystem::is_regular_file(file, ec)) {
        std::cerr << "dump-store: no saved progress store at " << file.string() << "\n";
        return 1;
    }
    try {
        engine::ProgressStore store(dataDir);
        if (store.RecoveredFromBrokenFile() && store.RecoveredKeys() == 0) {
            std::cerr << "dump-store: " << file.string()
                      << " was unreadable and has been moved aside (see the error above); nothing to print\n";
            return 1;
        }
        if (store.RecoveredFromBrokenFile())
            std::cerr << "dump-store: " << file.string() << " was damaged and has been moved aside; these are the "
                      << store.RecoveredKeys() << " keys recovered from it\n";
        nlohmann::json all = nlohmann::json::object();
        for (const auto& e : store.All()) {
            // The object keeps its keys sorted, so the output does not depend on the order in
            // which the store lists them.
            all[e.key] = e.isFloat ? nlohmann::json{{"type", "float"}, {"value", FloatJson(e.floatValue)}}
                                   : nlohmann::json{{"type", "int"}, {"value", e.intValue}};
        }
        // Keys are arbitrary bytes; invalid UTF-8 is shown replaced rather than aborting the dump.
        out << all.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "dump-store: cannot open " << file.string() << ": " << e.what() << "\n";
        return 1;
    }
}
