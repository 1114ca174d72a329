/*
 * Keeps one course point for the whole program behind a mutex, so a reader on another thread gets
 * a complete point or 0.
 */
#include "gimmick/CourseController.h"

#include <mutex>

namespace {

std::mutex gCourseLock;
D3DXVECTOR4 gCoursePoint{0.0f, 0.0f, 0.0f, 1.0f};
bool gCourseSet = false;

} // namespace

int CourseController::GetCoursePoint(D3DXVECTOR4* out)
{
    std::lock_guard<std::mutex> hold(gCourseLock);
    if (!gCourseSet || out == nullptr)
        return 0;
    *out = gCoursePoint;
    return 1;
}

void CourseController::SetCoursePoint(const D3DXVECTOR4& point)
{
    std::lock_guard<std::mutex> hold(gCourseLock);
    gCoursePoint = point;
    gCourseSet = true;
}

void CourseController::ClearCoursePoint()
{
    std::lock_guard<std::mutex> hold(gCourseLock);
    // The old coordinates stay stored; the flag alone makes GetCoursePoint return 0.
    gCourseSet = false;
}
