/*
 * Plays an event written from a spec through a real Module and lets a test read back what reached
 * its objects and services. SetUp installs the global hooks, factory rows, source and services
 * before it makes the player, and TearDown stops the module before it takes them away. Play turns
 * the spec into bytes, reads them into the event data and starts the module; Frame, PlayTo and
 * PlayToEnd then step it. Results are read from the probes' counters and the recorded service
 * calls.
 */
#pragma once
// The actor unit's tests: a Module on a scripted event source over a started
// object manager, probe objects that count the event calls they get (kind-8
// ids, which need no pack; the player is one too), and recording actor
// services.

#include "EventFixture.h"
#include "model/ModelFixture.h"

#include "camera/CameraManager.h"
#include "event/Module.h"
#include "event/units/EventActorServices.h"
#include "event/units/MotionPatchTable.h"
#include "hw/app/GameFlags.h"
#include "model/cCloth.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjHeap.h"
#include "obj/cGameObj.h"
#include "scene/SceneManager.h"

#include <gtest/gtest.h>

#include <vector>

namespace actortest {

using fixtures::Bytes;

// Counts calls instead of acting on them, so a test can tell one call from two. The switch value
// starts at -1 to keep "not set yet" apart from a set to 0.
class cActorProbe : public cGameObj {
public:
    int Init() override { return 1; }
    void EventHide() override { ++hides; }
    void OnEventBegin(int) override { ++begins; }
    void OnEventEnd(int) override { ++ends; }
    void OnEventRelease() override { ++releases; }
    void SetSwitch(int value) override { hook = value; }
    bool Disabled() const { return (flags.load() & cObj::kFlagDisabled) != 0; }
    int hides = 0, begins = 0, ends = 0, releases = 0, hook = -1;
};

// Above the low 16 bits these ids hold 8, the kind; the low part numbers them 0, 1 and 2.
constexpr std::uint32_t kPlayerProbe = 0x80000;
constexpr std::uint32_t kProp = 0x80001;
constexpr std::uint32_t kOther = 0x80002;

inline cObj* MakeProbe(cObjHeap& heap) { return ObjNew<cActorProbe>(heap.GetHeap()); }
// The three ids share one maker, which is what makes the downcast in Make valid.
inline const ObjFactoryRow kProbeRows[] = {{kPlayerProbe, MakeProbe, 1}, {kProp, MakeProbe, 1}, {kOther, MakeProbe, 1}};

// What the unit asked of the player and the owners.
class cRecordingServices : public EventActorServices {
public:
    struct cWarp {
        D3DXVECTOR4 position;
        D3DXVECTOR4 angles;
        int instant;
    };
    std::vector<cWarp> warps;
    cGameObj* part = nullptr;
    cCloth* cloth = nullptr;
    int clothParts = 0;
    int costume = 0;
    int lastMember = -1;

    // Records the request and also moves the player at once, so later frames of the event see it
    // at the warped position. The other arguments are dropped.
    void WarpToIdle(cGameObj* player, const D3DXVECTOR4& position, const D3DXVECTOR4& angles, int, int, int instant,
                    int, int) override
    {
        warps.push_back({position, angles, instant});
        player->SetPosRot(position, angles, 1);
    }
    // Remembers only the latest member asked for; -1 means none was. The part is null until a test
    // sets one.
    cGameObj* GetActorPart(cGameObj*, eEventActorMember member, int) override
    {
        lastMember = member;
        return part;
    }
    // Hands out the same cloth for each index below clothParts, then null: with 2 parts, indices 0
    // and 1 give the cloth and 2 gives null.
    cCloth* GetClothPart(cGameObj*, int i) override { return i < clothParts ? cloth : nullptr; }
    int GetCostumeNumber() override { return costume; }
};

inline EventActor& ActorOf(Module& m, int n) { return m.Obj().Actor(n); }

inline fixtures::EventActorSpec Actor(std::int32_t id, std::int32_t index = 0)
{
    fixtures::EventActorSpec a;
    a.id = id;
    a.index = index;
    return a;
}

inline fixtures::EventTakeSpec Take(const Bytes& motion, std::uint16_t cutFlags = 0, const Bytes& colors = {})
{
    fixtures::EventTakeSpec t;
    t.cutFlags = cutFlags;
    t.motion = motion;
    t.colors = colors;
    return t;
}

// A motion whose root stands at (x, 0, z) over `frames` frames.
inline Bytes RootMotion(int frames, float x, float z)
{
    fixtures::MotSpec m;
    m.frameCount = static_cast<std::uint16_t>(frames);
    // Curves on -1 drive the root, with channels 0, 1 and 2 as x, y and z. Being constant, they
    // give the same place on whichever frame is sampled.
    m.curves = {fixtures::MotConstCurve(-1, 0, x), fixtures::MotConstCurve(-1, 1, 0.0f),
                fixtures::MotConstCurve(-1, 2, z)};
    return fixtures::WriteMot(m);
}

class ActorTest : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the environment, declared first, outlives the
    // module, the event data and the services.
    model_test::cModelEnvironment env;
    eventtest::ScriptedSource source;
    eventtest::RecordingPlayer eventPlayer;
    cRecordingServices services;
    EventData data;
    Bytes bytes;
    Module module;
    cActorProbe* player = nullptr;

    void SetUp() override
    {
        // A failed assertion here leaves SetUp; googletest then skips the test body but still runs
        // TearDown.
        ASSERT_TRUE(env.ready);
        ObjFactorySetExtraRows(kProbeRows, std::size(kProbeRows));
        GameFlags::ClearWords(0, GameFlags::kWordCount);
        GameFlags::Store(1, 1);
        // Stubs with fixed answers stand in for the rest of the game, so playback depends only on
        // the event and the fixture.
        Module::SetHooks({[](int) { return 0u; }, [] { return 0u; }, [](std::uint32_t) {},
                          [](std::uint32_t) { return 1; }, [](std::uint32_t) {}, [] { return 0; }, [] { return 0; }});
        EnvUnit::SetHooks({[] { return 0; }, [] { return 1; }, [] {}, [] {}, [] {}, [] {}});
        SetEventSource(&source);
        SetEventActorServices(&services);
        MotionPatchTable::Clear();
        module.Attach(&eventPlayer);
        player = Make(kPlayerProbe);
        ASSERT_NE(player, nullptr);
        SceneManager::SetPlayerObject(player);
    }
    void TearDown() override
    {
        // Stopped first, while the source, services, hooks and player it may still call are in
        // place.
        module.Stop();
        SceneManager::SetPlayerObject(nullptr);
        SetEventActorServices(nullptr);
        SetEventSource(nullptr);
        Module::ResetHooks();
        EnvUnit::ResetHooks();
        ObjFactorySetExtraRows(nullptr, 0);
        GameFlags::ClearWords(0, GameFlags::kWordCount);
    }
    static cActorProbe* Make(std::uint32_t id)
    {
        // The cast is unchecked: pass only ids from kProbeRows. A null from Create stays null.
        return static_cast<cActorProbe*>(ObjManager::Create(id, nullptr, ObjManager::kCategoryAsTable));
    }
    // The identity set on the data and the one asked of the module must be the same pair. A failed
    // assertion returns from this helper only, and the calling test carries on.
    void Play(const fixtures::EventSpec& spec, int kind = 0, int number = 1, bool background = false)
    {
        bytes = fixtures::WriteEvent(spec).bytes;
        data.SetIdentity(kind, number);
        ASSERT_EQ(data.Read(bytes.data(), bytes.size()), 1);
        source.data = &data;
        ASSERT_EQ(background ? module.PlayBackground(kind, number) : module.PlayForeground(kind, number), 1);
        module.Update();
        ASSERT_EQ(module.GetState(), Module::kPlay);
    }
    // One game frame of the event: the units, the post-objects and late
    // steps.
    void Frame()
    {
        module.Update();
        module.PostObjectUnits();
        module.LateUpdateUnits();
    }
    void PlayTo(int cut, float frame)
    {
        // The frame is compared exactly, so ask for a value that playback really lands on. A
        // position passed over runs out the 1000 frames and fails below; one already reached runs
        // no frame.
        for (int i = 0; i < 1000 && !(module.Env().GetCut() == cut && module.Env().GetFrame() == frame); ++i)
            Frame();
        ASSERT_EQ(module.Env().GetCut(), cut);
        ASSERT_EQ(module.Env().GetFrame(), frame);
    }
    void PlayToEnd()
    {
        for (int i = 0; i < 2000 && module.GetState() == Module::kPlay; ++i)
            Frame();
        ASSERT_NE(module.GetState(), Module::kPlay);
    }
};

} // namespace actortest
