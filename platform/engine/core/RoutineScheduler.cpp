/*
 * Runs coroutines owned by components, and delayed calls of named methods. Start resumes a routine
 * at once; when it suspends, the awaiter has written into its promise what it waits for, and
 * ResumeFrame or ResumeFixedStep later tests that through Ready. Stopping only marks an entry, and
 * Compact destroys marked frames once no routine is running and no phase is walking the list, so
 * indices stay valid meanwhile. InvokeScheduler likewise marks cancelled calls and removes them at
 * the end of Run.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

// The exception ends here: the coroutine goes on to its final suspend point and counts as
// finished, so a parent awaiting it continues.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("routine ended by an exception: ") + e.what());
    } catch (...) {
        Log::Error("routine ended by an unknown exception");
    }
}

bool Routine::await_suspend(Handle parent) {
    World& w = World::current();
    Component* owner = w.routines().currentOwner();
    // Takes the frame out of this Routine, whose destructor would otherwise destroy it while the
    // scheduler still uses it.
    Handle child = Release();
    if (!owner) {
        Log::Error("a routine was awaited outside a running routine; it is dropped");
        child.destroy();
        return false;
    }
    RoutineHandle h = w.routines().Start(owner, child);
    // Start has already run the child up to its first wait. If it has ended by then, returning
    // false lets the parent carry on without suspending.
    if (!w.routines().IsRunning(h)) return false;
    parent.promise().wait = WaitKind::Child;
    parent.promise().child = h.id;
    return true;
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    h.promise().wait = WaitKind::GameTime;
    h.promise().until = World::current().time().time + seconds;
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    h.promise().wait = WaitKind::RealTime;
    h.promise().until = World::current().time().unscaledTime + seconds;
}

void NextFrame::await_suspend(Routine::Handle h) const {
    h.promise().wait = WaitKind::NextFrame;
    // Ready asks for a larger frameCount, so a wait begun in frame 10 cannot end before frame 11.
    h.promise().frame = World::current().time().frameCount;
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : entries_)
        if (e->handle) e->handle.destroy();
}

Component* RoutineScheduler::currentOwner() const { return current_ ? current_->owner.get() : nullptr; }

RoutineHandle RoutineScheduler::Start(Component* owner, Routine::Handle h) {
    auto entry = std::make_unique<Entry>();
    uint64_t id = nextId_++;
    entry->id = id;
    entry->owner = owner;
    entry->handle = h;
    entries_.push_back(std::move(entry));
    Resume(entries_.size() - 1);
    return RoutineHandle{id};
}

void RoutineScheduler::Resume(size_t index) {
    // Entries are allocated one by one, so this pointer survives growth of entries_ when the
    // routine starts others; the raised depth_ keeps Compact from removing the entry.
    Entry* e = entries_[index].get();
    // Resumes nest when a routine starts or awaits another, so the outer entry is put back
    // afterwards for currentOwner.
    Entry* saved = current_;
    current_ = e;
    e->running = true;
    e->handle.promise().wait = WaitKind::None;
    ++depth_;
    e->handle.resume();
    --depth_;
    e->running = false;
    current_ = saved;
    if (e->handle.done()) {
        e->stopped = true;
        dirty_ = true;
    }
    if (e->stopped && depth_ == 0 && !inPhase_) Compact();
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    for (auto& e : entries_)
        if (e->id == handle.id) { e->stopped = true; dirty_ = true; }
    if (depth_ == 0 && !inPhase_) Compact();
}

void RoutineScheduler::StopAll(const Component* owner) {
    // Entries whose owner no longer exists are stopped as well, whichever owner was asked for.
    for (auto& e : entries_)
        if (e->owner.get() == owner || !e->owner) { e->stopped = true; dirty_ = true; }
    if (depth_ == 0 && !inPhase_) Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    for (const auto& e : entries_)
        if (e->id == handle.id) return !e->stopped;
    return false;
}

bool RoutineScheduler::ChildDone(uint64_t id) const {
    for (const auto& e : entries_)
        if (e->id == id) return e->stopped;
    // A child missing from the list was stopped and compacted away; treating it as unfinished
    // would leave its parent waiting forever.
    return true;
}

bool RoutineScheduler::Ready(Entry& e, bool fixedPhase) const {
    // Resuming a coroutine that is not suspended is undefined behavior, so a running one is never
    // ready.
    if (e.stopped || e.running) return false;
    auto& p = e.handle.promise();
    if (fixedPhase) return p.wait == WaitKind::FixedStep;
    const TimeState& t = world_.time();
    switch (p.wait) {
        // The small tolerance keeps rounding in the time sums from delaying a routine by a frame.
        case WaitKind::GameTime: return t.time >= p.until - 1e-9;
        case WaitKind::RealTime: return t.unscaledTime >= p.until - 1e-9;
        case WaitKind::NextFrame: return t.frameCount > p.frame;
        case WaitKind::Condition: return p.condition && p.condition();
        case WaitKind::Child: return ChildDone(p.child);
        case WaitKind::None: return true;
        default: return false;
    }
}

void RoutineScheduler::ResumeFixedStep() {
    inPhase_ = true;
    size_t n = entries_.size();
    for (size_t i = 0; i < n && i < entries_.size(); ++i)
        if (Ready(*entries_[i], true)) Resume(i);
    inPhase_ = false;
    if (dirty_) Compact();
}

void RoutineScheduler::ResumeFrame() {
    inPhase_ = true;
    // Routines started during the phase have already run to their first wait, so only entries
    // present at its start are visited.
    size_t n = entries_.size();
    for (size_t i = 0; i < n && i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (!e.stopped && !e.owner) { e.stopped = true; dirty_ = true; continue; }
        if (Ready(e, false)) Resume(i);
    }
    inPhase_ = false;
    if (dirty_) Compact();
}

void RoutineScheduler::Compact() {
    if (depth_ != 0 || inPhase_) return;
    dirty_ = false;
    // Destroying a frame can run destructors that stop other routines: collect first.
    std::vector<Routine::Handle> dead;
    auto it = std::remove_if(entries_.begin(), entries_.end(), [&](const std::unique_ptr<Entry>& e) {
        if (!e->stopped || e->running) return false;
        dead.push_back(e->handle);
        return true;
    });
    // The list is consistent again and dead is local, so a destructor below that calls Stop can
    // enter Compact again.
    entries_.erase(it, entries_.end());
    for (auto h : dead) h.destroy();
}

void InvokeScheduler::Add(Component* c, std::string name, double due, float rate) {
    // The raw pointer lets Cancel match by address; the Ref tells whether the target still exists.
    entries_.push_back({Ref<Component>(c), c, std::move(name), due, rate});
}

void InvokeScheduler::Cancel(const Component* c) {
    for (auto& e : entries_)
        if (e.raw == c) e.cancelled = true;
}

void InvokeScheduler::Cancel(const Component* c, std::string_view name) {
    for (auto& e : entries_)
        if (e.raw == c && e.name == name) e.cancelled = true;
}

bool InvokeScheduler::IsInvoking(const Component* c, std::string_view name) const {
    for (const auto& e : entries_)
        if (e.raw == c && !e.cancelled && e.name == name && e.target) return true;
    return false;
}

void InvokeScheduler::Run(double now) {
    // Calls made by an invoked method join the list and are looked at next frame.
    size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        if (entries_[i].cancelled || entries_[i].due > now + 1e-9) continue;
        Component* target = entries_[i].target.get();
        if (!target) { entries_[i].cancelled = true; continue; }
        // Copied because the called method may add entries and reallocate the list.
        std::string name = entries_[i].name;
        // Updated before the call so that a method cancelling itself has the last word. The rate
        // is added to the due time, not to now: due 2.0 with rate 0.5, run at 2.1, is next due at
        // 2.5. A late entry still gets one call per Run.
        if (entries_[i].rate > 0) entries_[i].due += entries_[i].rate;
        else entries_[i].cancelled = true;
        target->CallMethod(name);
    }
    std::erase_if(entries_, [](const Entry& e) { return e.cancelled || !e.target; });
}

}  // namespace engine
