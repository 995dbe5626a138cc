#pragma once
// A start-up status that another thread may write (Firebase's dependency check reports from a
// worker). The cell is shared, so a writer holding it never reaches the component that owns it.
#include <atomic>
#include <memory>

#include "mediation/MediationEnums.h"

class StatusCell {
public:
    using Cell = std::atomic<InitializationProcess>;

    InitializationProcess load() const { return cell_->load(std::memory_order_acquire); }
    void store(InitializationProcess v) { cell_->store(v, std::memory_order_release); }
    operator InitializationProcess() const { return load(); }
    StatusCell& operator=(InitializationProcess v) {
        store(v);
        return *this;
    }
    // Handed to the worker on the main thread; it stays valid after the owner is gone.
    std::shared_ptr<Cell> Share() const { return cell_; }

private:
    std::shared_ptr<Cell> cell_ = std::make_shared<Cell>(InitializationProcess::None);
};
