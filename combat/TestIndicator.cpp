/*
 * After the random wait, a coroutine calls DI_System's two hooks, testing each for being set; an
 * object already in sight requests nothing.
 */
#include "combat/TestIndicator.h"

#include "combat/DI_System.h"
#include "engine/core/Random.h"

void TestIndicator::Start() { StartCoroutine(AskLater()); }

engine::Routine TestIndicator::AskLater() {
    co_await engine::WaitForSeconds{static_cast<float>(engine::Random::Range(0, 8))};
    if (DI_System::CheckIfObjectInSight && DI_System::CheckIfObjectInSight(transform())) co_return;
    if (DI_System::CreateIndicator) DI_System::CreateIndicator(transform());
}
