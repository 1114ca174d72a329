/*
 * Gives each test a 16 MB heap, cleared global state and New, which places objects on that heap
 * and remembers them for tear-down. The globals are reset both before and after a test, so no
 * pointer or counter passes from one to the next. A derived SetUp must call the base one before it
 * uses New or sets gPlayer.
 */
#pragma once
// Game objects on a heap of their own with a fresh progress record and no
// player, and an object that records the freezes it is given.

#include "OpenProgressPlayer.h"

#include "hw/memory/HwHeapOs.h"
#include "obj/Player.h"
#include "obj/PlayerRecord.h"
#include "obj/cGameObj.h"
#include "scene/ComboManager.h"
#include "state/GameProgress.h"
#include "state/ProgressPlayer.h"
#include "obj/SlowMotionManager.h"

#include <gtest/gtest.h>

#include <numbers>
#include <vector>

namespace gameobj_test {

constexpr float kPi = std::numbers::pi_v<float>;

// Records the freezes it is given; needs no files.
class cFreezeRecorder : public cGameObj {
public:
    int Init() override { return 1; }
    void SetFreeze(float frames) override
    {
        frozen = frames;
        ++freezes;
    }
    float frozen = -1.0f;
    int freezes = 0;
};

// Compares x, y and z only; w is not looked at.
inline void ExpectNear(const D3DXVECTOR4& a, const D3DXVECTOR4& b, const char* what)
{
    EXPECT_NEAR(a.x, b.x, 1e-5f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-5f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-5f) << what;
}

struct GameObjTest : ::testing::Test {
    Hw::cHeapSystem heap;
    std::vector<cObj*> objects;
    cOpenProgressPlayer progressPlayer;

    void SetUp() override
    {
        ASSERT_EQ(heap.Create(16 << 20), 1);
        ResetWorld();
        SetProgressPlayer(&progressPlayer);
    }
    // Global pointers are cleared first, then the objects go, and the heap goes last because the
    // objects live in its memory.
    void TearDown() override
    {
        SetProgressPlayer(nullptr);
        ResetWorld();
        for (cObj* o : objects)
            o->Destroy(true);
        heap.Destroy();
    }
    static void ResetWorld()
    {
        cGameProgress::Clear();
        cGameProgress::ResetRunWords();
        gPlayer = nullptr;
        gPlayerRecord.Reset();
        ComboManager::Restore();
        ComboManager::Record().Init();
        SlowMotionManager::primaryRunning = 0;
    }
    template <typename T = cGameObj>
    T* New(const D3DXVECTOR3& at = D3DXVECTOR3(0, 0, 0))
    {
        T* o = ObjNew<T>(&heap);
        if (o == nullptr) {
            ADD_FAILURE() << "no room";
            return nullptr;
        }
        // Sets position, centre and time scale to known values, so tests can expect exact results.
        o->Position() = D3DXVECTOR4(at, 1.0f);
        o->centre = o->Position();
        o->timeScale = 1.0f;
        objects.push_back(o);
        return o;
    }
};

} // namespace gameobj_test
