#pragma once
// Names of the two scenes every mission is made of. Tests point them at their fixtures.
#include <string>

struct MissionScenes {
    static inline std::string Level = "All_Evns";        // every environment; reloaded per mission
    static inline std::string Controller = "Controller"; // player rig, HUD, menus, loaded on top
};
