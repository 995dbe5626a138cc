#pragma once
// What a drop trap's collider stands for.
enum class DropObjectType { Npc1 = 0, DropObject = 1, Npc2 = 2 };
