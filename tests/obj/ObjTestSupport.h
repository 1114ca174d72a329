#pragma once
// Scripted objects for the object manager's tests: a game object that needs
// no files, records every phase call with a clock stamp and can be told to
// fail its Init. Its ids are of kind 8, which needs no pack.

#include "hw/app/GameFlags.h"
#include "hw/memory/HwHeapOs.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjHeap.h"
#include "obj/ObjManager.h"
#include "obj/cGameObj.h"
#include "obj/cObjList.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace objtest {

enum ePhase : int { kPre, kUpdate, kEventUpdate, kPost, kNon, kSerial, kDraw, kPhaseCount };

// A global clock: every stamp is one tick later than the one before.
inline std::atomic<std::uint64_t> gClock{0};
inline std::atomic<int> gDestroyed{0};
inline std::atomic<int> gInitFailures{0};
// Calls of every probe, deleted ones included.
inline std::atomic<long> gTotalCalls[kPhaseCount] = {};

// The probes' first id (kind 8).
constexpr std::uint32_t kProbeBase = 0x80000;

class cProbeObj : public cGameObj {
public:
    ~cProbeObj() override { gDestroyed.fetch_add(1); }

    int Init() override
    {
        if (failInit) {
            gInitFailures.fetch_add(1);
            return 0;
        }
        return 1;
    }
    void PreUpdate() override { Mark(kPre); }
    void Update() override { Mark(kUpdate); }
    void EventUpdate() override { Mark(kEventUpdate); }
    void PostUpdate() override { Mark(kPost); }
    void UpdateCloth() override { Mark(kNon); }
    void SerialUpdate() override { Mark(kSerial); }
    void Draw() override { Mark(kDraw); }
    // Makes childrenToMake probes of id childId, one after another.
    void CreateChildren() override
    {
        for (int n = std::exchange(childrenToMake, 0); n > 0; --n)
            children.push_back(ObjManager::Create(childId, nullptr, ObjManager::kCategoryAsTable));
    }

    void Mark(int phase)
    {
        const std::uint64_t t = gClock.fetch_add(1) + 1;
        std::uint64_t seen = first[phase].load();
        if (seen == 0)
            first[phase].compare_exchange_strong(seen, t);
        last[phase].store(t);
        calls[phase].fetch_add(1);
        gTotalCalls[phase].fetch_add(1);
        if (script)
            script(*this, phase);
    }

    static inline bool failInit = false;
    static inline int childrenToMake = 0;
    static inline std::uint32_t childId = kProbeBase;
    std::vector<cObj*> children;
    std::atomic<int> calls[kPhaseCount] = {};
    std::atomic<std::uint64_t> first[kPhaseCount] = {};
    std::atomic<std::uint64_t> last[kPhaseCount] = {};
    std::function<void(cProbeObj&, int)> script;
};

inline cObj* CreateProbe(cObjHeap& heap)
{
    return ObjNew<cProbeObj>(heap.GetHeap());
}

// Kind-8 ids kProbeBase + n, table category n % 16 unless given.
constexpr int kProbeRows = 64;
inline ObjFactoryRow gProbeRows[kProbeRows];

inline void InstallProbeRows()
{
    for (int i = 0; i < kProbeRows; ++i)
        gProbeRows[i] = ObjFactoryRow{kProbeBase + static_cast<std::uint32_t>(i), CreateProbe, i % 16};
    ObjFactorySetExtraRows(gProbeRows, kProbeRows);
}

inline cProbeObj* Probe(cObj* o)
{
    return static_cast<cProbeObj*>(o);
}

// A manager over its own heap, with the probe rows; GameFlags words 2, 3, 6
// and 14-15 cleared around each test.
struct cManagerEnv {
    Hw::cHeapSystem heap;
    bool ready = false;

    cManagerEnv()
    {
        ClearFlags();
        InstallProbeRows();
        ready = heap.Create(64u << 20) == 1 && ObjManager::Init(&heap) == 1;
        gDestroyed = 0;
        gInitFailures = 0;
        for (auto& c : gTotalCalls)
            c = 0;
        cProbeObj::failInit = false;
        cProbeObj::childrenToMake = 0;
    }
    ~cManagerEnv()
    {
        ObjManager::Shutdown();
        ObjFactorySetExtraRows(nullptr, 0);
        heap.Destroy();
        ClearFlags();
        cProbeObj::failInit = false;
    }
    static void ClearFlags()
    {
        for (int w : {2, 3, 6, 14, 15})
            GameFlags::Store(w, 0);
    }
};

// Objects of a list in list order.
template <typename F>
void ForEachIn(const cObjListBase& list, F f)
{
    for (cObjListBase::cNode* n = list.Begin(); n != list.End(); n = n->next)
        f(cObjListBase::ObjOf(n));
}

} // namespace objtest
