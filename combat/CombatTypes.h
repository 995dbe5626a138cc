#pragma once
// Types every combat participant shares: the weapon class, what a bullet carries, authored ranges.

namespace combat {

// One weapon class per mission; indexes the firing system, the weapon models and the pop-ups.
enum class GunType { Sniper = 0, Rifle = 1, RPG = 2 };

// What a shot or bullet delivers. Plain value; a default one delivers nothing.
struct Damage {
    float damage = 0.0f;
    float force = 0.0f;
    Damage() = default;
    Damage(float d, float f) : damage(d), force(f) {}
};

// Authored inclusive range: look limits, random spans.
struct RangeValues {
    float Min = 0.0f;
    float Max = 0.0f;
};

}  // namespace combat

// Game code outside combat/ names these unqualified.
using combat::Damage;
using combat::GunType;
using combat::RangeValues;
