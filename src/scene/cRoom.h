#pragma once
// The room script base: every loaded room has one object of a class derived
// from cRoom. The host creates it when the room's data is in, calls
// BeginLoad at once, polls IsReady, calls Start once, Update every frame
// after that and Release once before deleting it.
//
// Room scripts are made by RoomNew (zero-filled block from the scene heap,
// then the constructor) and deleted by Hw::Delete.

#include "hw/memory/HwHeap.h"


class cRoom {
public:
    virtual ~cRoom() = default;

    virtual void Start() = 0;
    virtual void BeginLoad() {}
    virtual int IsReady() { return 1; }
    virtual void Update() = 0;
    virtual void Release() = 0;
    virtual void OnMessage(int a, int b)
    {
        static_cast<void>(a);
        static_cast<void>(b);
    }

    int roomId = 0;
};

// A factory: a new room script from the heap, or null.
using RoomFactoryFunc = cRoom* (*)(Hw::cHeap* heap);

template <typename T>
cRoom* RoomNew(Hw::cHeap* heap)
{
    return Hw::NewZeroed<T>(heap);
}
