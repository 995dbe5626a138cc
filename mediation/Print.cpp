/*
 * Joins items into one log line and writes it at Info level only while the manager exists with
 * ShowVerbose on.
 */
#include "mediation/Print.h"

#include "engine/core/Log.h"
#include "mediation/SDKManager.h"

std::string Print::Join(const std::vector<std::string>& items) {
    std::string line;
    for (const auto& item : items) {
        // An empty first item adds no separator.
        if (line.empty()) line = item;
        else line += " : " + item;
    }
    return line;
}

void Print::Message(const std::vector<std::string>& items) {
    SDKManager* manager = SDKManager::Instance.get();
    if (!manager || !manager->ShowVerbose || items.empty()) return;
    engine::Log::Info(Join(items));
}
