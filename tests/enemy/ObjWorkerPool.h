#pragma once
// Worker threads for the enemy tests' courses: the pieces of one object
// phase shared out to workers the way the game's move jobs share a
// category.

#include "hw/thread/HwThreadSlot.h"
#include "obj/ObjManager.h"
#include "obj/cObj.h"
#include "platform/os/Thread.h"

#include <barrier>
#include <cstddef>
#include <thread>
#include <vector>

namespace enemytest {

// An object phase of pieces on workers.
enum class ePhase { PreUpdate, Update, PostUpdate, Cloth };

// `count` worker threads kept for many frames: Run hands each an object
// phase of its share of the pieces (piece i to worker i mod count, retired
// pieces skipped) and returns when all are done. Each thread is noted as
// the game's are, so the race detector's pass keeps the test that made it.
class cWorkerPool {
public:
    explicit cWorkerPool(int count) : start_(count + 1), done_(count + 1)
    {
        for (int w = 0; w < count; ++w) {
            Platform::NoteThreadStarted("EnemyTestWorker");
            threads_.emplace_back([this, w, count] {
                Hw::SetThreadSlot(Hw::kThreadSlotMoveJob + w);
                for (;;) {
                    start_.arrive_and_wait();
                    if (stop_)
                        break;
                    const std::vector<cObj*>& pieces = *pieces_;
                    for (std::size_t i = static_cast<std::size_t>(w); i < pieces.size();
                         i += static_cast<std::size_t>(count)) {
                        cObj* o = pieces[i];
                        if (o == nullptr || o->IsRetired())
                            continue;
                        switch (phase_) {
                        case ePhase::PreUpdate: o->PreUpdate(); break;
                        case ePhase::Update: o->Update(); break;
                        case ePhase::PostUpdate: o->PostUpdate(); break;
                        case ePhase::Cloth: o->UpdateCloth(); break;
                        }
                    }
                    done_.arrive_and_wait();
                }
            });
        }
    }
    ~cWorkerPool()
    {
        stop_ = true;
        start_.arrive_and_wait();
        for (std::thread& t : threads_)
            t.join();
    }
    cWorkerPool(const cWorkerPool&) = delete;
    cWorkerPool& operator=(const cWorkerPool&) = delete;

    void Run(const std::vector<cObj*>& pieces, ePhase phase)
    {
        pieces_ = &pieces;
        phase_ = phase;
        start_.arrive_and_wait();
        done_.arrive_and_wait();
    }

private:
    std::barrier<> start_, done_;
    std::vector<std::thread> threads_;
    const std::vector<cObj*>* pieces_ = nullptr;
    ePhase phase_ = ePhase::Update;
    bool stop_ = false;
};

// The frames at which the room's objects first stood in the action
// `death`, in the order they came: each frame runs their PreUpdate side by
// side, one worker an object (the death claims the game makes on its
// workers), then their Update and the object manager's frame on this
// thread.
template <typename Obj>
std::vector<int> DeathFramesOnWorkers(const std::vector<Obj*>& room, int death, int frames)
{
    std::vector<int> diedAt;
    std::vector<bool> dying(room.size(), false);
    const std::vector<cObj*> pieces(room.begin(), room.end());
    cWorkerPool workers(static_cast<int>(room.size()));
    for (int frame = 0; frame < frames; ++frame) {
        workers.Run(pieces, ePhase::PreUpdate);
        for (std::size_t i = 0; i < room.size(); ++i)
            if (!dying[i] && room[i]->action == death) {
                dying[i] = true;
                diedAt.push_back(frame);
            }
        for (Obj* e : room)
            e->Update();
        ObjManager::UpdateFrame();
    }
    return diedAt;
}

} // namespace enemytest
