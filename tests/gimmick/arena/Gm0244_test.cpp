// em0200's falling pieces gm0244 and its prompt point gm0261: the fall
// motions by piece code (0 and 25 the "003" with its sequence), the
// sequence's hide flag turning the piece inactive and solid off, the wait
// of 600 frames, the end word sent to the nearest em0200's queue (none for
// code 1; equal distances count as bone 3), and the point's prompt, use
// and ends.

#include "GimmickPackWorld.h"
#include "SmallGimmickWorld.h"

#include "fixtures/motion/GimmickPackWriter.h"
#include "fixtures/motion/SeqWriter.h"
#include "gimmick/arena/gm0244.h"
#include "hit/cHitScr.h"
#include "hw/math/HwGeometry.h"
#include "hw/thread/HwCriticalSection.h"
#include "model/node/cModelNode.h"
#include "obj/ObjHeap.h"
#include "obj/ObjManager.h"
#include "obj/ObjMath.h"
#include "obj/cObjList.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kFrames = 10;

fixtures::Bytes PiecePack()
{
    fixtures::cGimmickPackSpec spec("gm0244", 4, 3);
    // The table test reads FallOf without loading anything, so names it expects such as 803 or 109
    // need no file here.
    spec.motions = {0x003, 0x800, 0x804};
    spec.frames = kFrames;
    spec.withCollision = true;
    fixtures::SeqSpec seq;
    // Flag 7 of the first word from frame 2 to 4.
    seq.flagWindows = {{2.0f, 4.0f, 0x80000000u >> gm0244::kHideBit, 0u}};
    spec.extra = {{"gm0244_800_0.seq", "seq", fixtures::WriteSeq(seq), false},
                  {"gm0244_003_0.seq", "seq", fixtures::WriteSeq(seq), false}};
    return fixtures::GimmickPack(spec);
}

fixtures::Bytes PointPack()
{
    fixtures::cGimmickPackSpec spec("gm0261", 2, 2);
    spec.motions = {0x800, 0x107};
    spec.frames = kFrames;
    return fixtures::GimmickPack(spec);
}

struct Gm0244Test : SmallGimmickTest {
    gimmicktest::cNamedPacks named;
    // Null until PlaceBoss has run; TearDown clears the main list only when it is set.
    cObj* boss = nullptr;

    void SetUp() override
    {
        SmallGimmickTest::SetUp();
        named.Start();
        // The order matters: MakeFrom picks a pack by its index in named.registered, 0 for the
        // piece and 1 for the point. The bytes are stored there first because the pairs end with
        // the loop.
        for (const auto& [name, bytes] : {std::pair{"gm0244.dat", PiecePack()}, {"gm0261.dat", PointPack()}}) {
            named.registered.push_back(bytes);
            fixtures::Bytes& b = named.registered.back();
            ASSERT_EQ(FileRegistry::Add(b.data(), static_cast<std::uint32_t>(b.size()), name), 1);
        }
    }
    void TearDown() override
    {
        if (boss != nullptr) {
            // The boss belongs to the main list, so it is deleted there, under the manager's lock
            // and before the base fixture is taken down.
            HwLockGuard hold(ObjManager::Lock());
            ObjManager::List(kObjListMain).DeleteAll();
        }
        named.Stop();
        SmallGimmickTest::TearDown();
    }
    // Makes an object on one of the registered packs. Pack and spawn word are set before Init,
    // which builds the object from them; a failed Make or Init gives null, so each caller asserts
    // the result.
    template <class T>
    T* MakeFrom(std::uint32_t id, int pack, std::uint32_t word)
    {
        auto* g = Make<T>(id);
        if (g == nullptr)
            return nullptr;
        const fixtures::Bytes& b = named.registered[static_cast<std::size_t>(pack)];
        g->ownPack.Set(b.data(), static_cast<std::uint32_t>(b.size()));
        g->spawnWordA = word;
        return g->Init() == 1 ? g : nullptr;
    }
    gm0244* MakePiece(int code) { return MakeFrom<gm0244>(gm0244::kId, 0, static_cast<std::uint32_t>(code)); }
    gm0261* MakePoint(int state) { return MakeFrom<gm0261>(gm0261::kId, 1, static_cast<std::uint32_t>(state)); }
    // A listed stand-in for the em0200 the pieces look for.
    void PlaceBoss()
    {
        // Allocated from the object manager's heap because the list it joins will delete it; the
        // id is set before it is inserted, so it can be found as soon as it is listed.
        auto* b = ObjNew<cGameObj>(ObjManager::Heap().GetHeap());
        ASSERT_NE(b, nullptr);
        b->objId = gm0244::kBossId;
        b->buildContext = &ObjManager::BuildContext();
        b->hp = 10;
        HwLockGuard hold(ObjManager::Lock());
        ObjManager::List(kObjListMain).Insert(b, false);
        boss = b;
    }
    // Takes the end words out of the boss's queue and passes over other commands. PlaceBoss must
    // have run, as boss is dereferenced unchecked.
    std::vector<int> TakeEnds()
    {
        std::vector<int> out;
        ObjCommandQueue::Drain(
            *boss,
            [](cObj&, const ObjCommandQueue::cCommand& c, void* to) {
                if (c.command == gm0244::kBossCommandPlayerEnd)
                    static_cast<std::vector<int>*>(to)->push_back(c.value);
            },
            &out);
        return out;
    }
    static D3DXVECTOR3 BonePoint(gm0244& p, int bone) { return ObjMath::Translation(p.GetBone(bone)->world); }
};

TEST_F(Gm0244Test, TheFallMotionsByPieceCode)
{
    struct Case {
        int code;
        const char* motion;
        const char* sequence;
        std::uint32_t flags;
        int channel;
    };
    // Codes 25 and -3 lie outside the table and get the row of code 0. The sequence need not carry
    // the motion's name: code 14 plays 803 with sequence 800, and codes 1 and 13 have none.
    const Case cases[] = {{0, "003", "003", 0, 1},  {25, "003", "003", 0, 1}, {-3, "003", "003", 0, 1},
                          {1, "804", nullptr, 0, 1}, {5, "800", "800", 2, 2}, {14, "803", "800", 2, 2},
                          {18, "801", "801", 0, 2},  {7, "802", "802", 2, 2}, {13, "109", nullptr, 2, 2}};
    for (const Case& c : cases) {
        const gm0244::cFall f = gm0244::FallOf(c.code);
        EXPECT_EQ(std::string(f.motion), c.motion) << c.code;
        EXPECT_EQ(f.sequence == nullptr, c.sequence == nullptr) << c.code;
        if (f.sequence != nullptr && c.sequence != nullptr) {
            EXPECT_EQ(std::string(f.sequence), c.sequence) << c.code;
        }
        EXPECT_EQ(f.flags, c.flags) << c.code;
        EXPECT_EQ(f.channel, c.channel) << c.code;
    }
    // 1 and 20 are the codes just outside 2 to 19, and both give 0, no word.
    EXPECT_EQ(gm0244::EndWord(1, true), 0);
    EXPECT_EQ(gm0244::EndWord(20, false), 0);
    // The words repeat every three codes. Code 3 gives index 1, so 5 or 3; code 19 gives (19 - 2)
    // % 3 = 2, so 4 or 6. The first list is for a player nearer bone 2, the second for bone 3.
    const int near2[] = {1, 5, 4}, near3[] = {2, 3, 6};
    for (int code = 2; code <= 19; ++code) {
        EXPECT_EQ(gm0244::EndWord(code, true), near2[(code - 2) % 3]) << code;
        EXPECT_EQ(gm0244::EndWord(code, false), near3[(code - 2) % 3]) << code;
    }
}

TEST_F(Gm0244Test, TheSequenceHidesThePieceThenItWaits600FramesAndRetires)
{
    gm0244* p = MakePiece(2);
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->mesh, nullptr);
    Frame(*p);
    EXPECT_EQ(p->step, 1);
    EXPECT_EQ(p->IsActive(), 1);
    // The frame already run above counts, so frames starts at 1; the limit of 40 ends the loop if
    // the step never changes.
    int hidden = 0, frames = 1;
    while (p->step == 1 && frames < 40) {
        Frame(*p);
        ++frames;
        if (p->IsActive() == 0) {
            ++hidden;
            // The solid-off flag has to be set in the very frame the piece turns inactive, so it
            // is checked inside the loop.
            EXPECT_NE(p->mesh->GetFlags() & gm0244::kSolidOffFlag, 0u);
        }
    }
    EXPECT_GT(hidden, 0) << "the flag's frames";
    EXPECT_EQ(p->mesh->GetFlags() & gm0244::kSolidOffFlag, 0u) << "solid again after the window";
    EXPECT_EQ(p->step, 2);
    int wait = 0;
    // The limit lies above the expected 601, so a wait that is too long shows up as a number.
    while (!p->IsRetired() && wait < 700) {
        Frame(*p);
        ++wait;
    }
    EXPECT_EQ(wait, 601) << "step 2's frame, then 600";
}

TEST_F(Gm0244Test, TheEndWordGoesToTheBossesQueueWithEqualDistancesOnBone3)
{
    PlaceBoss();
    gm0244* p = MakePiece(3);
    ASSERT_NE(p, nullptr);
    Frame(*p);
    ASSERT_NE(p->GetBone(2), nullptr);
    ASSERT_NE(p->GetBone(3), nullptr);
    // No frame runs between here and the last report, so the bones stay at these points while the
    // player is moved between them.
    const D3DXVECTOR3 b2 = BonePoint(*p, 2), b3 = BonePoint(*p, 3);
    player.groundObject = p;
    struct Case {
        D3DXVECTOR3 at;
        int word;
    };
    const D3DXVECTOR3 mid = (b2 + b3) * 0.5f;
    // For code 3 the words are 5 at bone 2 and 3 at bone 3. The midpoint gives 3 as well, so bone
    // 2 wins only when it is strictly nearer.
    for (const Case& c : {Case{b2, 5}, Case{b3, 3}, Case{mid, 3}}) {
        player.centre = D3DXVECTOR4(c.at.x, c.at.y, c.at.z, 1.0f);
        p->ReportPlayerEnd();
        const std::vector<int> sent = TakeEnds();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0], c.word) << c.at.x << " " << c.at.y << " " << c.at.z;
    }
    gm0244* one = MakePiece(1);
    ASSERT_NE(one, nullptr);
    // The player does stand on this piece, so the empty queue comes from code 1 and not from the
    // ground check.
    player.groundObject = one;
    one->ReportPlayerEnd();
    EXPECT_TRUE(TakeEnds().empty()) << "code 1 writes no end word";
    player.groundObject = nullptr;
    // Piece p has code 3 and sent a word for each place above, so only the cleared groundObject
    // can silence it now.
    p->ReportPlayerEnd();
    EXPECT_TRUE(TakeEnds().empty()) << "not standing on it";
}

TEST_F(Gm0244Test, ThePointOffersThePromptWhileItsMotionPlaysAndIsUsedOnce)
{
    gm0261* w = MakePoint(1);
    ASSERT_NE(w, nullptr);
    player.centre = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    int frames = 0;
    while (w->step < 2 && frames < 40) {
        Frame(*w);
        ++frames;
    }
    // The last frame counted is the one that ends the motion and moves the step on, and it makes
    // no offer; a loop of n frames therefore gives n - 1 offers.
    EXPECT_EQ(w->offers, frames - 1) << "every frame the motion played, not its last";
    const int offered = w->offers;
    int left = 0;
    while (!w->IsRetired() && left < 200) {
        Frame(*w);
        ++left;
    }
    EXPECT_EQ(w->offers, offered) << "no prompt in the last 121 frames";
    EXPECT_EQ(left, 121);

    gm0261* u = MakePoint(2);
    ASSERT_NE(u, nullptr);
    Frame(*u);
    // The paired action is only noted here; the state moves from 2 to 4 in the point's own next
    // frame.
    u->EnterPairedAction(0, 0);
    EXPECT_EQ(u->State(), 2) << "not from the player's worker";
    Frame(*u);
    EXPECT_EQ(u->State(), 4);
    u->Use();
    EXPECT_EQ(u->State(), 4) << "a used point stays used";
    int end = 0;
    while (!u->IsRetired() && end < 200) {
        Frame(*u);
        ++end;
    }
    EXPECT_LT(end, 200);
    EXPECT_EQ(u->IsActive(), 0);
    gm0261* s3 = MakePoint(3);
    ASSERT_NE(s3, nullptr);
    s3->Use();
    EXPECT_EQ(s3->State(), 3);
    EXPECT_EQ(s3->step, 0) << "Use in state 3 changes nothing";
}

TEST_F(Gm0244Test, AnOwnerGoneLeavesThePointsUseSafe)
{
    gm0261* w = MakePoint(1);
    ASSERT_NE(w, nullptr);
    auto* owner = Make<cGameObj>(0x50138);
    ASSERT_NE(owner, nullptr);
    // The point holds its owner through a handle, so Owner() turns null once the owner retires,
    // though the pointer in this test still has its old value.
    w->owner.Set(owner);
    EXPECT_EQ(w->Owner(), owner);
    owner->Retire();
    EXPECT_EQ(w->Owner(), nullptr);
    // From state 1 a use leads to 3, not to the 4 that state 2 reached above, and it must get
    // there without an owner.
    w->Use();
    EXPECT_EQ(w->State(), 3);
}

} // namespace
