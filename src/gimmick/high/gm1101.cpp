/*
 * Shows one panel mesh at a time and plays or stops one motion, with a single lock around each
 * change. Init sets the lock up before ShowPanel takes it, and Release deletes it last. Update
 * advances the motion only while playing is set.
 */
#include "gimmick/high/gm1101.h"

#include "file/FileRegistry.h"
#include "model/MotFile.h"

int gm1101::Init()
{
    lock_.Init();
    // The panels are the model's meshes: shown once it is loaded.
    if (cCatalogueObj<cGameObj>::Init() == 0)
        return 0;
    ShowPanel(0);
    return 1;
}

void gm1101::ShowPanel(int n)
{
    if (n < 0 || n >= kPanels)
        return;
    HwLockGuard hold(lock_);
    for (int i = 0; i < kPanels; ++i)
        HideMesh(kFirstPanelMesh + i);
    ShowMesh(kFirstPanelMesh + n);
    shownPanel = n;
}

void gm1101::PlayIntro()
{
    std::uint32_t size = 0;
    void* data = FindFile(kPlayMotion, &size);
    // A missing file returns before anything changes, so a motion already playing goes on.
    if (data == nullptr)
        return;
    HwLockGuard hold(lock_);
    motion.Play(MotFile::Make(data, size), 0.0f, 0.0f, 1.0f, 0, 0);
    playing = 1;
}

void gm1101::StopMotion()
{
    HwLockGuard hold(lock_);
    motion.ClearChannels();
    playing = 0;
}

void gm1101::Update()
{
    HwLockGuard hold(lock_);
    if (playing != 0 && motion.GetMotion())
        motion.Update();
    UpdateMatrices();
}

void gm1101::Release()
{
    cCatalogueObj<cGameObj>::Release();
    // Skips the delete when Init never set the lock up.
    if (lock_.IsInitialised())
        lock_.Delete();
}

gm1101* AsGm1101(cObj* object)
{
    return dynamic_cast<gm1101*>(object);
}
