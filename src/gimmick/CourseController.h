#pragma once
// The course controller of the ride room (0x300): the course point the
// vehicle ride steers back toward when it meets a wall. Least form until
// the room's set piece exists: the point the room (or a test) sets, and
// whether one is set.

#include "platform/math/D3DXMath.h"

class CourseController {
public:
    // 1 and the point when the course has one; 0 and the point untouched.
    static int GetCoursePoint(D3DXVECTOR4* out);
    static void SetCoursePoint(const D3DXVECTOR4& point);
    static void ClearCoursePoint();
};
