#pragma once
// Content rule: every model file under models/ loads. A broken one draws as the magenta
// placeholder in the game (logged there); the checker refuses it, naming the file and the field.
#include <filesystem>
#include <string>
#include <vector>

std::vector<std::string> ModelFileErrors(const std::filesystem::path& content);
