#pragma once
// A camera view the objects read as the current camera's, set by Look; the
// port before it is put back when it goes.

#include "obj/ObjCameraPort.h"

namespace effectobj_test {

struct cCameraFixture {
    static inline Hw::cCameraView view;
    ObjCameraPort previous = GetObjCameraPort();
    cCameraFixture()
    {
        ObjCameraPort port = previous;
        port.currentView = [] { return static_cast<const Hw::cCameraView*>(&view); };
        SetObjCameraPort(port);
    }
    ~cCameraFixture() { SetObjCameraPort(previous); }
    static void Look(const D3DXVECTOR4& eye, const D3DXVECTOR4& target)
    {
        view.Set(eye, target, D3DXVECTOR4(0, 1, 0, 0));
    }
};

} // namespace effectobj_test
