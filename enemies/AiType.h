#pragma once
// How a soldier behaves until it is alerted: patrols on foot, or stands (on a vehicle, a tower).

enum class AiType { PatrolingEnemy = 0, VehicleEnemy = 1 };
