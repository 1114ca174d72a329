/*
 * Gives each test a heap of its own: New builds an object there and records it, and TearDown
 * destroys the recorded objects before the heap that holds them, so tests must not destroy them
 * themselves.
 */
#pragma once
// Game objects of the kit's tests on a heap of their own.

#include "hw/memory/HwHeapOs.h"
#include "obj/ObjHeap.h"
#include "obj/cGameObj.h"

#include <gtest/gtest.h>

#include <vector>

namespace kittest {

struct KitTest : ::testing::Test {
    Hw::cHeapSystem heap;
    std::vector<cObj*> objects;

    void SetUp() override { ASSERT_EQ(heap.Create(16 << 20), 1); }
    void TearDown() override
    {
        for (cObj* o : objects)
            o->Destroy(true);
        heap.Destroy();
    }
    template <typename T>
    T* New()
    {
        T* o = ObjNew<T>(&heap);
        if (o == nullptr) {
            ADD_FAILURE() << "no room";
            return nullptr;
        }
        o->timeScale = 1.0f;
        objects.push_back(o);
        return o;
    }
};

} // namespace kittest
