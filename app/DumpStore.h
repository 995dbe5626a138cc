#pragma once
// Prints the saved progress store as JSON, for support and debugging.
#include <filesystem>
#include <ostream>

// Prints every key of <dataDir>/progress.db, sorted, as {"key":{"type":"int"|"float","value":v},...}.
// Returns 0, or 1 with a message on stderr when there is no readable store there. A damaged store
// is recovered as the game would recover it, and what was recovered is printed.
int DumpStore(const std::filesystem::path& dataDir, std::ostream& out);
