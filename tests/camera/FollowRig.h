#pragma once
// A follow-camera rig: the main camera in follow mode behind a stand-in
// player, in a generated collision room of two parts: a closed box corridor
// (x -2..2, y 0..4, z 0..40) and, apart from it, a floor (x 20..30, z 0..20)
// that drops 4 units at z = 10. Every global the follow camera reads is
// reset before and after each test.

#include "camera/CameraManager.h"
#include "camera/CameraObjectRequests.h"
#include "camera/Gm0516Words.h"
#include "camera/PlayerCameraWords.h"
#include "camera/PlayerPartner.h"
#include "obj/ObjCameraRecord.h"
#include "camera/RoomScriptStateWords.h"
#include "fixtures/ColWriter.h"
#include "fixtures/FollowedPlayer.h"
#include "hit/ColMeshManager.h"
#include "hit/cColck.h"
#include "hw/app/GameFlags.h"
#include "hw/input/InputPoll.h"
#include "hw/input/cInputMapper.h"
#include "hw/memory/HwHeapOs.h"
#include "hw/thread/HwThread.h"
#include "obj/Player.h"
#include "obj/PlayerCore.h"
#include "obj/PlayerRecord.h"
#include "obj/TargetManager.h"
#include "obj/cGameObj.h"
#include "state/GameProgress.h"
#include "scene/SceneManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace follow_test {

constexpr float kPi = 3.14159265f;
constexpr float kDegree = 0.017453292f;
constexpr float Deg(float d) { return d * kDegree; }

inline D3DXVECTOR4 P(float x, float y, float z) { return D3DXVECTOR4(x, y, z, 1.0f); }

// The player the rig steers.
using cRigPlayer = fixtures::cFollowedPlayer;

inline float Distance(const D3DXVECTOR4& a, const D3DXVECTOR4& b)
{
    const float x = a.x - b.x, y = a.y - b.y, z = a.z - b.z;
    return std::sqrt(x * x + y * y + z * z);
}

// A quad a, a + e1, a + e2, a + e1 + e2 facing e2 x e1.
inline void AddQuad(fixtures::ColBlockSpec& spec, const D3DXVECTOR3& a, const D3DXVECTOR3& e1, const D3DXVECTOR3& e2)
{
    fixtures::AddColTriangle(spec, a, a + e1, a + e2);
    fixtures::AddColTriangle(spec, a + e1 + e2, a + e2, a + e1);
}

// The corridor faces inward; the drop's upper floor, riser and lower floor
// face up and toward the drop.
inline fixtures::ColBlockSpec CorridorAndDrop()
{
    fixtures::ColBlockSpec s;
    const float L = 40.0f;
    AddQuad(s, {-2, 0, 0}, {4, 0, 0}, {0, 0, L});  // floor
    AddQuad(s, {-2, 4, 0}, {0, 0, L}, {4, 0, 0});  // ceiling
    AddQuad(s, {-2, 0, 0}, {0, 0, L}, {0, 4, 0});  // x = -2, facing +x
    AddQuad(s, {2, 0, 0}, {0, 4, 0}, {0, 0, L});   // x = 2, facing -x
    AddQuad(s, {-2, 0, 0}, {0, 4, 0}, {4, 0, 0});  // z = 0, facing +z
    AddQuad(s, {-2, 0, L}, {4, 0, 0}, {0, 4, 0});  // z = 40, facing -z
    AddQuad(s, {20, 0, 0}, {10, 0, 0}, {0, 0, 10}); // upper floor
    AddQuad(s, {20, -4, 10}, {0, 4, 0}, {10, 0, 0}); // riser, facing +z
    AddQuad(s, {20, -4, 10}, {10, 0, 0}, {0, 0, 10}); // lower floor
    s.leafFaces = 2;
    return s;
}

// Records the questions asked of it.
class cFakePartner final : public cPlayerPartner {
public:
    int IsActiveState() override { return active; }
    int IsSecondState() override { return second; }
    int IsWithinRange(float range) override { return range == 4.0f ? inRange : 0; }
    int active = 0, second = 0, inRange = 0;
};

class FollowRig : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGlobals();
        ASSERT_EQ(heap_.Create(64 << 20), 1);
        ASSERT_EQ(ColMeshManager::Startup(&heap_), 1);
        ColckList::Startup();
        ASSERT_EQ(ThreadStartup(kHwThreadCount), 1);
        room_ = fixtures::BuildColBlock(CorridorAndDrop());
        ASSERT_NE(ColMeshManager::Register(room_.data(), room_.size(), nullptr, 0), nullptr);
        TargetManager::Init();
        ASSERT_EQ(CameraManager::Init(), 1);
        camera.Init();
        player = ObjNew<cRigPlayer>(&heap_);
        ASSERT_NE(player, nullptr);
        player->objId = 0x10000;
        ASSERT_EQ(player->Init(), 1);
        PlayerCore().grounded = 1;
        Place(P(0, 0, 10), 0.0f);
        camera.SetControlMode(cCamera::kModeFollow);
        camera.ResetBehindPlayer(1);
    }
    void TearDown() override
    {
        for (cGameObj* o : objects_) {
            TargetManager::Remove(o);
            o->Destroy(true);
        }
        gPlayer = nullptr;
        SceneManager::SetPlayerObject(nullptr);
        if (player != nullptr)
            player->Destroy(true);
        TargetManager::Shutdown();
        ThreadShutdown();
        ColckList::Shutdown();
        ColMeshManager::Shutdown();
        heap_.Destroy();
        ResetGlobals();
    }

    static void ResetGlobals()
    {
        PlayerCameraWords().Reset();
        PlayerCore() = cPlayerCore();
        gPlayerRecord.Reset();
        Gm0516Words() = cGm0516Words();
        RoomScriptStateWords() = cRoomScriptStateWords();
        CameraObjectRequests::Reset();
        gPlayerPartner = nullptr;
        for (int word : {6, 10, 18})
            GameFlags::ClearBits(word, 0xFFFFFFFFu);
        gGameProgress.optionsA = 0;
        gGameProgress.padCameraSpeed = 0.0f;
        gGameProgress.keyCameraSpeed = 0.0f;
        std::memset(&gPadCombined, 0, sizeof gPadCombined);
        gMouseState.Clear();
        gInputMapper.padMode = 1;
        cCamera::SetProbeWorkers(nullptr);
    }

    // The player at p facing yaw, its matrices and centre up to date.
    void Place(const D3DXVECTOR4& p, float yaw)
    {
        player->Position() = p;
        player->Angles() = D3DXVECTOR4(0.0f, yaw, 0.0f, 1.0f);
        player->Update();
    }

    // An object of the kind at p that no list holds (a partner, an aim).
    template <typename T = cGameObj>
    T* Thing(std::uint32_t kind, const D3DXVECTOR4& p, float scaleY = 1.0f)
    {
        T* o = ObjNew<T>(&heap_);
        if (o == nullptr)
            return nullptr;
        o->objId = kind;
        o->Position() = p;
        o->centre = p;
        o->Scale().y = scaleY;
        o->UpdateMatrices();
        objects_.push_back(o);
        return o;
    }

    // An enemy with its own camera record (the fight framing's counter and
    // wide view a test sets).
    struct cRecordedFoe : cGameObj {
        const cObjCameraRecord* CameraRecord() const override { return &record; }
        cObjCameraRecord record;
    };

    // A listed enemy of the kind near p; FindNearestEnemy finds it.
    template <typename T = cGameObj>
    T* Enemy(std::uint32_t kind, const D3DXVECTOR4& p, int phase = 0)
    {
        T* o = Thing<T>(kind, p);
        if (o == nullptr)
            return nullptr;
        o->hp = 100;
        o->enemyCandidate = 1;
        o->phaseWord = phase;
        o->flags.fetch_or(cObj::kFlagTargetable | cObj::kFlagAlwaysLockable);
        EXPECT_EQ(TargetManager::Add(o), 1);
        TargetManager::Update(); // the frame's serial point: the near counts read what it saw
        return o;
    }

    // The shown view looking along the bearing (radians) from the player.
    void LookAlong(float bearing)
    {
        const D3DXVECTOR4 t = player->centre;
        const D3DXVECTOR4 e = t - D3DXVECTOR4(std::sin(bearing), 0, std::cos(bearing), 0) * 5.0f;
        camera.View().Set(e, t, camera.View().GetUp());
    }

    // One camera frame (the follow frame, smoothing and view).
    void Frame() { camera.Update(); }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            Frame();
    }

    void SetControlFloat(int word, float v) { std::memcpy(&PlayerCameraWords().controlBlock[word], &v, sizeof v); }

    cCamera& camera = CameraManager::MainCamera();
    cRigPlayer* player = nullptr;

private:
    Hw::cHeapSystem heap_;
    fixtures::Bytes room_;
    std::vector<cGameObj*> objects_;
};

} // namespace follow_test
