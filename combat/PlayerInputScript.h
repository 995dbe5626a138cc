#pragma once
// Present on the player rig for content; it has no behaviour.
#include "engine/core/Component.h"

class PlayerInputScript : public engine::Component {};
