/*
 * Turns the zone under the needle into a cash amount and its label.
 */
#include "progression/NeedleScript.h"

#include <string>

#include "engine/ui/Text.h"

void NeedleScript::UpdateMultiplier(int value) {
    Multiplier = value;
    if (value < 2 || value > 5) return;
    // Zone 4 gives 1000 + 2 * 500 = 2000.
    Amount = 1000 + (value - 2) * 500;
    if (AmountText) AmountText->text = std::to_string(Amount);
}
