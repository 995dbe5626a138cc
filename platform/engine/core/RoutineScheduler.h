#pragma once
// Owns running routines and resumes them in the frame phases of World.
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;
class GameObject;
class World;

class RoutineScheduler {
public:
    explicit RoutineScheduler(World& world) : world_(world) {}
    ~RoutineScheduler();

    // Runs the routine until its first wait; returns a handle even if it already finished.
    RoutineHandle Start(Component* owner, Routine::Handle h);
    void Stop(RoutineHandle handle);
    void StopAll(const Component* owner);
    bool IsRunning(RoutineHandle handle) const;

    // Frame phases.
    void ResumeFixedStep();
    void ResumeFrame();

    size_t count() const { return entries_.size(); }
    // The routine being resumed right now (for nested routines), or null.
    Component* currentOwner() const;

private:
    struct Entry {
        uint64_t id;
        Ref<Component> owner;
        Routine::Handle handle;
        bool running = false;
        bool stopped = false;
    };
    bool Ready(Entry& e, bool fixedPhase) const;
    void Resume(size_t index);
    void Compact();
    bool ChildDone(uint64_t id) const;

    World& world_;
    std::vector<std::unique_ptr<Entry>> entries_;
    uint64_t nextId_ = 1;
    Entry* current_ = nullptr;
    int depth_ = 0;
    bool dirty_ = false;
    bool inPhase_ = false;
};

// Calls scheduled by method name in game time.
class InvokeScheduler {
public:
    void Add(Component* c, std::string name, double due, float rate);
    void Cancel(const Component* c);
    void Cancel(const Component* c, std::string_view name);
    bool IsInvoking(const Component* c, std::string_view name) const;
    void Run(double now);

private:
    struct Entry {
        Ref<Component> target;
        const Component* raw;
        std::string name;
        double due;
        float rate;  // <= 0: once
        bool cancelled = false;
    };
    std::vector<Entry> entries_;
};

}  // namespace engine
