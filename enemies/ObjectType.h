#pragma once
// What an object spawner creates, which decides how each copy is adjusted.
enum class ObjectType { AiEnemy = 0, Barrel = 1, AiCar = 2, AiHeliBoss = 3, Key_Reward = 4 };
