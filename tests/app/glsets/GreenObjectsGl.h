#pragma once
// What the GL tests of objects in the green texture on the first room of
// stage 1 share: the game started on the test's files with its settings
// file and played in, the objects' packs loaded, objects made from their
// packs, a scripted partner placed, and the green pixels round a point's
// projection.

#include "app/gl/DemoGameGl.h"
#include "app/gl/GreenLooksGl.h"
#include "app/glsets/SetLooksGl.h"

#include "enemy/cScriptedPartner.h"
#include "obj/ObjHeap.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/cObjList.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace green_objects_gl {

constexpr int kStartFrame = 40;
constexpr int kLoadLimit = 240;

class cGreenObjectsGl : public demo_gl::DemoGameGl {
protected:
    // The objects' green pixels read: a quarter frame.
    cGreenObjectsGl() : DemoGameGl(demo_gl::kQuarterFrame) {}
    void SetUp() override {}

    // The object's packs asked for and played in.
    bool Loaded(std::uint32_t id, int& frame)
    {
        return green_looks_gl::PlayUntilLoaded(id, kLoadLimit, [&] { return PlayTo(1, ++frame); });
    }
    // The game started on the files and the named settings file and played
    // to the start frame (the picture then in `before`), the packs of these
    // objects loaded; null when it could not.
    pl0000* Begin(const std::vector<demodata::cGameFile>& files, const char* settings,
                  std::initializer_list<std::uint32_t> ids, int& frame, demodata::cPicture& before)
    {
        Start(files, settings);
        frame = kStartFrame;
        if (IsSkipped() || HasFatalFailure() || !PlayTo(1, frame))
            return nullptr;
        before = Presented();
        for (std::uint32_t id : ids)
            if (!Loaded(id, frame))
                return nullptr;
        return MainPlayer();
    }
    // An object of the id made at the point from its pack.
    static cGameObj* Make(std::uint32_t id, const D3DXVECTOR4& at, std::uint32_t kind = 0)
    {
        ObjSpawnInfo spawn;
        spawn.position = at;
        spawn.spawnWordA = kind;
        return dynamic_cast<cGameObj*>(ObjManager::Create(id, &spawn, ObjManager::kCategoryAsTable));
    }
    // A scripted partner of the id standing at the point, in the main list.
    static cScriptedPartner* AddPartner(std::uint32_t id, const D3DXVECTOR4& at)
    {
        auto* partner = ObjNew<cScriptedPartner>(ObjManager::Heap().GetHeap());
        if (partner == nullptr)
            return nullptr;
        partner->objId = id;
        partner->buildContext = &ObjManager::BuildContext();
        partner->Position() = partner->centre = at;
        partner->UpdateMatrices();
        HwLockGuard hold(ObjManager::Lock());
        ObjManager::List(kObjListMain).Insert(partner, false);
        return partner;
    }
    // Green pixels round the point's projection in `a` and not in `b`.
    static int NewGreenRound(const demodata::cPicture& a, const demodata::cPicture& b, const D3DXVECTOR3& at,
                             int round)
    {
        float x = 0, y = 0;
        if (!Project(a, at, &x, &y))
            return 0;
        return green_looks_gl::NewGreen(a, b,
                                        {static_cast<int>(x) - round, static_cast<int>(y) - round,
                                         static_cast<int>(x) + round + 1, static_cast<int>(y) + round + 1});
    }
    // Green pixels round the point's projection in `p`.
    static int GreenRound(const demodata::cPicture& p, const D3DXVECTOR3& at, int round)
    {
        float x = 0, y = 0;
        if (!Project(p, at, &x, &y))
            return 0;
        return set_looks_gl::CountRound(p, x, y, round,
                                        [&](std::size_t i) { return green_looks_gl::IsGreen(p.pixels[i]); });
    }
};

} // namespace green_objects_gl
