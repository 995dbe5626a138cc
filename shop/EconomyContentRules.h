#pragma once
// Rules of the shop, skin and key-card content that the scene loader cannot know: lists indexed
// by the same tile number must be as long as the tiles, and the key-card sequence may only name
// tiles that exist. Each error names file, object and field.
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

std::vector<std::string> EconomyRuleErrors(const std::string& file, const std::vector<engine::GameObject*>& roots);
