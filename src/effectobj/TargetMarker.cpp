/*
 * Makes a marker object that stays visible only while its poser keeps posing it. Make creates and
 * lists it under the object manager's lock, and Init loads the model and leaves it hidden. SetPose
 * raises a call count, which PreUpdate compares with the count it saw last.
 */
#include "effectobj/TargetMarker.h"

#include "file/FileRegistry.h"
#include "hw/debug/HwDebug.h"
#include "hw/thread/HwCriticalSection.h"
#include "obj/ObjHeap.h"
#include "obj/ObjManager.h"
#include "obj/cObjList.h"

#include <cmath>

TargetMarker* TargetMarker::Make()
{
    if (ObjManager::IsStarted() == 0)
        return nullptr;
    // Held from the room check to the insert, so that the check still holds when the marker goes
    // in.
    HwLockGuard hold(ObjManager::Lock());
    cObjListBase& list = ObjManager::List(kObjListMain);
    if (!list.HasRoom())
        return nullptr;
    auto* marker = ObjNew<TargetMarker>(ObjManager::Heap().GetHeap());
    if (marker == nullptr)
        return nullptr;
    marker->buildContext = &ObjManager::BuildContext();
    if (marker->Init() == 0) {
        marker->Destroy(true);
        return nullptr;
    }
    list.Insert(marker, false);
    return marker;
}

int TargetMarker::Init()
{
    std::uint32_t wmbSize = 0, wtbSize = 0;
    const void* wmb = FindFile(kModelPath, &wmbSize);
    const void* wtb = FindFile(kTexturePath, &wtbSize);
    if (wmb != nullptr && wtb != nullptr) {
        // Missing or unreadable files do not fail Init; hasModel stays 0 and the mesh calls are
        // skipped.
        if (LoadModel(wmb, wmbSize, wtb, wtbSize) == 0)
            HwDebugPrint("[marker] %s is unreadable\n", kModelPath);
        else
            hasModel = 1;
    }
    // A mark in the air: no body to push, no background.
    flags.fetch_and(~(kFlagBodyPush | kFlagBackground));
    HideMarker();
    UpdateMatrices();
    return 1;
}

void TargetMarker::PreUpdate()
{
    // With 5 poses seen and still 5 now, the marker hides; one SetPose in between makes it 6 and
    // it stays.
    if (poses == posesSeen && displayMode != 0)
        HideMarker();
    posesSeen = poses;
    fadeFrames += 1.0f;
}

void TargetMarker::PostUpdate()
{
    UpdateMatrices();
}

void TargetMarker::SetPose(const D3DXVECTOR4& point, const D3DXVECTOR4& direction, int mode)
{
    Position() = D3DXVECTOR4(point.x, point.y, point.z, 1.0f);
    const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y + direction.z * direction.z);
    if (length > 1e-6f)
        TurnUpToward(D3DXVECTOR3(direction.x / length, direction.y / length, direction.z / length), 1.0f,
                     3.14159265f);
    // Posing again in the same mode leaves the fade running; only a change restarts it.
    if (mode != displayMode) {
        displayMode = mode;
        fadeFrames = 0.0f;
        if (hasModel != 0 && mode != 0)
            ShowAllMeshes();
    }
    if (mode == 0)
        HideMarker();
    ++poses;
}

void TargetMarker::HideMarker()
{
    if (displayMode != 0)
        fadeFrames = 0.0f;
    displayMode = 0;
    if (hasModel != 0)
        HideAllMeshes();
}
