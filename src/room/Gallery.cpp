#include "room/Gallery.h"

#include "hw/app/GameFlags.h"
#include "obj/Player.h"
#include "obj/cGameObj.h"
#include "render/FadeManager.h"
#include "scene/SceneManager.h"
#include "ui/layout/IdDataManager.h"

namespace {

constexpr std::uint32_t kGalleryBlack = 0xff000000u;
constexpr std::uint32_t kGalleryClear = 0x00000000u;
constexpr int kGalleryFadeOrder = 123;

void HeldFade(std::uint32_t from, std::uint32_t to)
{
    GalleryState& s = Gallery::State();
    if (s.fadeId != 0)
        cFadeManager::Remove(s.fadeId);
    s.fadeId = cFadeManager::Set(0, from, to, Gallery::kFadeFrames, 0, kGalleryFadeOrder, 0, -1);
}

} // namespace

namespace Gallery {

GalleryState& State()
{
    static GalleryState state;
    return state;
}

void Enter()
{
    if (gPlayer != nullptr)
        gPlayer->Disable();
    State().skipRequest = 0;
    GameFlags::Store(0, 0);
}

void Leave(int back)
{
    RemoveFade();
    State().skipRequest = 0;
    GameFlags::Store(0, 0);
    if (back == 1)
        SceneManager::RequestRoom(kMenuRoom, 0, 0);
}

void FadeOut()
{
    HeldFade(kGalleryClear, kGalleryBlack);
}

void FadeIn()
{
    HeldFade(kGalleryBlack, kGalleryClear);
}

int IsFading()
{
    const int id = State().fadeId;
    return id != 0 && cFadeManager::IsDone(id) == 0 ? 1 : 0;
}

void RemoveFade()
{
    if (State().fadeId != 0)
        cFadeManager::Remove(State().fadeId);
    State().fadeId = 0;
}

void RequestLayouts()
{
    for (int n : kLayouts)
        IdDataManager::Request(kLayoutKind, n);
}

int AreLayoutsReady()
{
    for (int n : kLayouts)
        if (IdDataManager::IsReady(kLayoutKind, n) == 0)
            return 0;
    return 1;
}

void ReleaseLayouts()
{
    for (int n : kLayouts)
        IdDataManager::Release(kLayoutKind, n);
}

int IsSpecialModelSet()
{
    return State().modelSet == 5 || State().modelSet == 6 ? 1 : 0;
}

} // namespace Gallery
