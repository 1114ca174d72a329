// The menu 3D objects of kind 0xa on fixture packs: the trophy statue's cue
// and motions, the menu book's actions and pages, the costume wheel's lid,
// turns and slots.

#include "model/ModelFixture.h"

#include "event/figure/id1200.h"
#include "event/figure/id2000.h"
#include "event/figure/ModelPickerOps.h"
#include "event/figure/id8000.h"
#include "ui/screen/ChapterModelPicker.h"
#include "esp/EspBankTable.h"
#include "file/FileRegistry.h"
#include "fixtures/DatWriter.h"
#include "fixtures/motion/MotWriter.h"
#include "model/node/cModelNode.h"
#include "obj/ObjFactoryTable.h"
#include "obj/catalogue/ObjContentClasses.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using fixtures::Bytes;

// Init reads this buffer's address and size, so a fixture fills it before the first Create. Pages
// the book makes through kPage get the same pack as the book itself.
fixtures::Bytes gOwnPack;

// Only the length is set; the writer's defaults stand for the rest. The count goes through a
// 16-bit cast, so a length above 65535 would wrap.
Bytes Mot(int frames)
{
    fixtures::MotSpec m;
    m.frameCount = static_cast<std::uint16_t>(frames);
    return fixtures::WriteMot(m);
}

// The motion member is optional because the book's fixture wants a motion in the object's own
// pack, while the statue and the wheel are built without one.
Bytes OwnPack(const fixtures::WmbModel& model, bool withMotion)
{
    const fixtures::WtbWriter bank = model_test::TextureBank({0});
    std::vector<fixtures::DatMember> members = {{"m.wmb", "wmb", fixtures::WriteWmb(model).bytes},
                                                {"m.wtb", "wtb", bank.bytes}};
    if (withMotion)
        members.push_back({"m_000.mot", "mot", Mot(10)});
    return fixtures::BuildDat(members);
}

// Test objects under kind-8 ids (no pack to load) that take the id they
// stand for and the fixture's own pack.
template <class T, std::uint32_t Id>
class cPacked : public T {
public:
    using T::T;
    // The id, the build context and the pack are set first because T::Init runs last and is meant
    // to find them in place. Objects are created under 0x8003x ids, so without the first line the
    // class would see that id and not the one whose behaviour is tested.
    int Init() override
    {
        this->objId = Id;
        this->buildContext = &ObjManager::BuildContext();
        this->ownPack.Set(gOwnPack.data(), static_cast<std::uint32_t>(gOwnPack.size()));
        return T::Init();
    }
};

// These are the ids passed to Create. The id the object then carries is the template argument in
// kMenuRows: kStatue6 is created as 0x80031 and becomes 0xa1206.
constexpr std::uint32_t kStatue = 0x80030, kStatue6 = 0x80031, kBook = 0x80032, kPage = 0x80033,
                        kWheel = 0x80034;

// The book makes its pages under the test id.
class cTestBook : public id2000 {
public:
    using id2000::id2000;

protected:
    // The requested id is dropped on purpose: whichever page the book asks for, it gets the kPage
    // row, which builds a plain id2000 carrying 0xa2001. A page is therefore not a cTestBook.
    cGameObj* CreatePage(std::uint32_t) override { return id2000::CreatePage(kPage); }
};

// The id is a template parameter, so each row gets its own function that takes nothing but the
// heap. The class record passed on is that of the tested class, although the object made is the
// cPacked type derived from it.
template <class T, std::uint32_t Id, const ObjClass& C>
cObj* MakePacked(cObjHeap& heap)
{
    return ObjClassMakeAs<cPacked<T, Id>>(&heap, C, nullptr);
}

// The first column is matched against the id given to Create, and the second template argument is
// the id the object takes in Init. A new object needs a row here, or Create has no maker for its
// 0x8003x id.
const ObjFactoryRow kMenuRows[] = {
    {kStatue, MakePacked<id1200, 0xa1200, ObjClasses::id1200>, 9},
    {kStatue6, MakePacked<id1200, 0xa1206, ObjClasses::id1200>, 9},
    {kBook, MakePacked<cTestBook, 0xa2000, ObjClasses::id2000>, 9},
    {kPage, MakePacked<id2000, 0xa2001, ObjClasses::id2000>, 9},
    {kWheel, MakePacked<id8000, 0xa8000, ObjClasses::id8000>, 9},
};

class MenuObjectTest : public ::testing::Test {
protected:
    model_test::cModelEnvironment env;
    // The registry is handed a raw pointer into these bytes, so they live as long as the fixture.
    // TearDown destroys the registry before this vector goes.
    std::vector<Bytes> packs;

    void SetUp() override
    {
        ASSERT_TRUE(env.ready);
        ASSERT_EQ(FileRegistry::Create(FileRegistry::kStartupEntries), 1);
        ObjFactorySetExtraRows(kMenuRows, std::size(kMenuRows));
    }
    void TearDown() override
    {
        // The extra rows are global state; taking them out keeps the next test suite from building
        // these types under the same ids.
        ObjFactorySetExtraRows(nullptr, 0);
        FileRegistry::Destroy();
    }
    // A failed assertion in here returns from Register alone. The calling test is marked as failed
    // but runs on.
    void Register(const char* name, std::vector<fixtures::DatMember> members)
    {
        packs.push_back(fixtures::BuildDat(members));
        ASSERT_EQ(FileRegistry::Add(packs.back().data(), static_cast<std::uint32_t>(packs.back().size()), name), 1);
    }
    template <class T>
    T* Create(std::uint32_t id)
    {
        // The cast is unchecked: T has to be the class that the id's row in kMenuRows builds, or a
        // base of it. A null result passes through, which is why the callers assert on it.
        return static_cast<T*>(ObjManager::Create(id, nullptr, -1));
    }
};

// ---- trophy statues

class StatueTest : public MenuObjectTest {
protected:
    void SetUp() override
    {
        MenuObjectTest::SetUp();
        gOwnPack = OwnPack(model_test::BoneChainModel({1}, 1), false);
    }
    // The entrance length decides the path a test takes: 200 frames outlast the hundredth update,
    // where the cue falls, and 40 end before it. The second motion is the pose held afterwards. A
    // test calls this before Create, so that the pack is registered when the statue is built.
    void Motions(int entrance)
    {
        Register("id1210.dat", {{"id1200_000.mot", "mot", Mot(entrance)}, {"id1200_001.mot", "mot", Mot(30)}});
    }
};

// The count is exact at both sides: after 99 updates cueFrame is still -1, and the next one sets
// it to 100 with the entrance, action 1, still running.
TEST_F(StatueTest, TheCuePlaysInTheHundredthUpdateThenTheHeldPoseFollows)
{
    Motions(200);
    id1200* statue = Create<id1200>(kStatue);
    ASSERT_NE(statue, nullptr);
    EXPECT_EQ(statue->Position().y, 0.0f);
    for (int i = 0; i < 99; ++i)
        statue->Update();
    EXPECT_EQ(statue->cueFrame, -1);
    statue->Update();
    EXPECT_EQ(statue->cueFrame, 100);
    EXPECT_EQ(statue->action, 1);
    // With 200 frames in the entrance and 100 updates spent, the change to action 2 falls well
    // within this limit. The limit turns a statue stuck in action 1 into a failure below and not
    // an endless loop.
    for (int i = 0; i < 200 && statue->action == 1; ++i)
        statue->Update();
    EXPECT_EQ(statue->action, 2);
    statue->Retire();
}

TEST_F(StatueTest, AnEntranceEndingEarlyPassesOnWithoutTheCue)
{
    Motions(40);
    id1200* statue = Create<id1200>(kStatue);
    ASSERT_NE(statue, nullptr);
    // 150 updates go past the hundredth, so the unchanged -1 shows that reaching the count is not
    // enough: the cue belongs to the entrance, which was over after about 40.
    for (int i = 0; i < 150; ++i)
        statue->Update();
    EXPECT_EQ(statue->action, 2);
    EXPECT_EQ(statue->cueFrame, -1);
    statue->Retire();
}

// The entrance is 200 frames and the test runs 120 updates, so the statue passes the hundredth
// update inside its entrance. The absent cue is then down to the id and not to a short motion, as
// in the test before.
TEST_F(StatueTest, Id1206HasNoBankAndNoCue)
{
    Motions(200);
    id1200* statue = Create<id1200>(kStatue6);
    ASSERT_NE(statue, nullptr);
    EXPECT_EQ(EspManager::HasBank(0xa1206), 0);
    for (int i = 0; i < 120; ++i)
        statue->Update();
    EXPECT_EQ(statue->cueFrame, -1);
    // Find looks a row up by object id and answers null for an id without one. 0xa1201 has a row
    // and 0xa120c has none.
    ASSERT_NE(id1200::Find(0xa1201), nullptr);
    EXPECT_FLOAT_EQ(id1200::Find(0xa1201)->y, 0.2f);
    EXPECT_EQ(id1200::Find(0xa120c), nullptr);
    statue->Retire();
}

// ---- the menu book

class BookTest : public MenuObjectTest {
protected:
    id2000* book = nullptr;
    void SetUp() override
    {
        MenuObjectTest::SetUp();
        gOwnPack = OwnPack(model_test::BoneChainModel({1, 2}, 1), true);
        // Both motion packs are registered before Create, since the book makes its pages while it
        // is being built and the loop below already expects them all. The lengths differ between
        // motions, from 6 to 20 frames, which keeps the waits in the tests short.
        Register("id2000.dat", {{"id2000_001.mot", "mot", Mot(6)}, {"id2000_002.mot", "mot", Mot(10)}});
        Register("id2001.dat", {{"id2001_001.mot", "mot", Mot(6)},
                                {"id2001_002.mot", "mot", Mot(10)},
                                {"id2001_003.mot", "mot", Mot(20)},
                                {"id2001_004.mot", "mot", Mot(20)}});
        book = Create<id2000>(kBook);
        ASSERT_NE(book, nullptr);
        for (cGameObj* p : book->pages)
            ASSERT_NE(p, nullptr);
    }
    // The book is still null if an assertion in SetUp ended it early. It is retired before the
    // base TearDown, which takes away the factory rows and the registry.
    void TearDown() override
    {
        if (book != nullptr)
            book->Retire();
        MenuObjectTest::TearDown();
    }
    // Runs update and post-update as a pair and asks the query after both. The result counts from
    // 1, so callers test for more than 0; -1 means that the limit passed without the query
    // answering.
    int UpdateUntil(int (id2000::*query)() const, int limit = 400)
    {
        for (int i = 1; i <= limit; ++i) {
            book->Update();
            book->PostUpdate();
            if ((book->*query)() != 0)
                return i;
        }
        return -1;
    }
};

TEST_F(BookTest, OpensFadingInThenIdles)
{
    EXPECT_EQ(book->fade, 0.0f);
    EXPECT_EQ(book->GetLightMask(), 0u) << "sort key 0, book and pages alike";
    EXPECT_EQ(book->pages[1]->GetLightMask(), 0u);
    EXPECT_FLOAT_EQ(book->Scale().x, 1.35f);
    EXPECT_FLOAT_EQ(book->pages[3]->Scale().y, 1.25f);
    book->Open();
    book->Update();
    EXPECT_EQ(book->IsOpen(), 0);
    // Pair 0 consists of pages 0 and 2. Showing the pair turns page 2 on and page 0 off, and
    // ShowPair(1) does the same with pages 3 and 1.
    EXPECT_EQ(book->pairShown[0], 1);
    EXPECT_EQ(book->pages[2]->IsActive(), 1);
    EXPECT_EQ(book->pages[0]->IsActive(), 0);
    // The update made before this call is not in the count, hence the frames + 1 in the fade
    // below. If the open took 9 more updates, the fade would be 10/30; from 29 on it stays at 1.
    const int frames = UpdateUntil(&id2000::IsOpen);
    ASSERT_GT(frames, 0);
    EXPECT_EQ(book->action, id2000::kIdle);
    // One thirtieth a frame while the open runs (the first update counted).
    EXPECT_NEAR(book->fade, std::min(1.0f, static_cast<float>(frames + 1) / 30.0f), 1e-5f);
    book->Update();
    EXPECT_EQ(book->IsIdle(), 1);
}

// Both turns run on one book, the second starting from the idle the first ended in. The first
// passes 1, so the 0 read after a single update shows that turnArg is cleared at the start of the
// turn and not at its end.
TEST_F(BookTest, TurnsEndInIdleAndClearTheirDirection)
{
    for (int a : {id2000::kTurn, id2000::kTurnAndClear}) {
        if (a == id2000::kTurn)
            book->TurnPage(1);
        else
            book->TurnPageAndClear(0);
        book->Update();
        EXPECT_EQ(book->IsIdle(), 0) << a;
        EXPECT_EQ(book->turnArg, 0) << a;
        EXPECT_GT(UpdateUntil(&id2000::IsIdle), 0) << a;
        EXPECT_EQ(book->action, id2000::kIdle) << a;
    }
}

TEST_F(BookTest, ARiffleFlipsOnUntilReplacedAndACloseHoldsClosed)
{
    book->RifflePages(1);
    // 200 updates are many times the length of any motion registered for the book, so the riffle
    // has to have started its motion over repeatedly without leaving the action. Unlike a turn, it
    // keeps its turnArg.
    for (int i = 0; i < 200; ++i) {
        book->Update();
        EXPECT_EQ(book->action, id2000::kRiffle);
    }
    EXPECT_EQ(book->turnArg, 1);
    EXPECT_GE(book->step, 2);
    // The book was never opened in this test and a new one has fade 0, so the value of an open
    // book is set by hand before the close.
    book->fade = 1.0f;
    book->Close();
    const int frames = UpdateUntil(&id2000::IsClosed);
    ASSERT_GT(frames, 0);
    EXPECT_EQ(book->IsOpen(), 0);
    // One update more shows that closed is a state the book stays in, not an answer given for a
    // single frame.
    book->Update();
    EXPECT_EQ(book->IsClosed(), 1);
}

TEST_F(BookTest, ShowPairSwapsThePageForItsCopy)
{
    book->ShowPair(1);
    EXPECT_EQ(book->pairShown[1], 1);
    EXPECT_EQ(book->pages[1]->IsActive(), 0);
    EXPECT_EQ(book->pages[3]->IsActive(), 1);
}

// ---- the costume wheel

class WheelTest : public MenuObjectTest {
protected:
    id8000* wheel = nullptr;
    void SetUp() override
    {
        MenuObjectTest::SetUp();
        // Eleven bones follow the first, enough for the lid, table and slot bones the tests read.
        // The model has one mesh to begin with, which is copied ten times under the names mesh0 to
        // mesh9, so the copies differ in name alone.
        fixtures::WmbModel m = model_test::BoneChainModel({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 1);
        fixtures::WmbMesh mesh = m.meshes[0];
        m.meshes.assign(10, mesh);
        for (int i = 0; i < 10; ++i)
            m.meshes[i].name = "mesh" + std::to_string(i);
        gOwnPack = OwnPack(m, false);
        wheel = Create<id8000>(kWheel);
        ASSERT_NE(wheel, nullptr);
    }
    void TearDown() override
    {
        if (wheel != nullptr)
            wheel->Retire();
        MenuObjectTest::TearDown();
    }
    float Table() { return wheel->GetBone(id8000::kTableBone)->rotation.y; }
    // The argument is a slot number, translated to a bone through kSlotBones. The height is read
    // from the bone itself, so the tests check what would be drawn and not a counter in the wheel.
    float Rise(int slot) { return wheel->GetBone(id8000::kSlotBones[slot])->translation.y; }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            wheel->Update();
    }
};

TEST_F(WheelTest, TheLidOpensThenTheSelectedSlotRises)
{
    EXPECT_EQ(wheel->Position().y, 3.0f);
    wheel->SetAvailableCount(3);
    wheel->OpenLid();
    int frames = 0;
    // The limit makes a lid that never finishes show up as 100 against the expected 20.
    while (wheel->IsDone() == 0 && frames < 100) {
        wheel->Update();
        ++frames;
    }
    EXPECT_EQ(frames, 20);
    EXPECT_FLOAT_EQ(wheel->GetBone(id8000::kLidBone)->rotation.x, id8000::kLidOpen);
    // The first of the five updates moves on from the finished lid to kRaise, and the other four
    // lift the slot to 0.01, the same four that a raise started directly takes in the sinking test
    // below.
    Frames(1 + 4);
    EXPECT_EQ(wheel->action, id8000::kRaise);
    EXPECT_FLOAT_EQ(Rise(0), 0.01f);
}

TEST_F(WheelTest, TurnsGoByWholeEighthsToTheNextShownSlot)
{
    struct Case {
        int shown;
        int from;
        // -1 moves towards higher slot numbers and 1 towards lower ones, both wrapping round
        // between 7 and 0.
        int direction;
        int to;
        // Hidden slots are counted too, because the table has to turn past them.
        int eighths;
    };
    // With 3 shown, going up from slot 2 passes 3, 4, 5, 6 and 7 before it reaches 0, which makes
    // six eighths; going down from 0 to 2 is six as well. With one slot shown, the wheel makes a
    // full turn of eight eighths and ends on the slot it left.
    const Case cases[] = {
        {3, 2, -1, 0, 6}, {3, 0, 1, 2, 6}, {8, 7, -1, 0, 1}, {8, 0, 1, 7, 1}, {1, 0, -1, 0, 8}, {1, 0, 1, 0, 8},
        {3, 0, -1, 1, 1},
    };
    for (const Case& c : cases) {
        // One wheel serves all the cases and the count drops from 8 to 1 on the way, so the marks
        // are wiped before the new count is set.
        for (int i = 0; i < id8000::kSlots; ++i)
            wheel->available[i] = 0;
        wheel->SetAvailableCount(c.shown);
        wheel->selected = c.from;
        // Starting from angle 0 makes the angle read afterwards the turn itself.
        wheel->GetBone(id8000::kTableBone)->rotation.y = 0.0f;
        wheel->Turn(c.direction);
        int frames = 0;
        while (wheel->IsDone() == 0 && frames < 100) {
            wheel->Update();
            ++frames;
        }
        EXPECT_EQ(wheel->selected, c.to) << c.shown << " " << c.from;
        // Direction -1 turns the table to positive angles. The angle is not brought back into one
        // turn: from slot 2 to 0 it ends at +6 eighths, and a full turn with direction 1 ends at
        // -8 eighths and not at 0.
        const float sign = c.direction < 0 ? 1.0f : -1.0f;
        EXPECT_NEAR(Table(), sign * static_cast<float>(c.eighths) * id8000::kEighth, 1e-5f) << c.shown;
        // The hold, then the chosen slot rises.
        Frames(5 + 4);
        EXPECT_EQ(wheel->action, id8000::kRaise);
        EXPECT_FLOAT_EQ(Rise(c.to), 0.01f);
    }
}

TEST_F(WheelTest, TurnZeroClearsDoneAndACountPastEightMarksEverySlot)
{
    // Set by hand, so that the 0 read below has to come from Turn(0) and not from a wheel that was
    // never done.
    wheel->done = 1;
    wheel->Turn(0);
    EXPECT_EQ(wheel->IsDone(), 0);
    EXPECT_EQ(wheel->action, 0);
    // A count above the number of slots marks them all and goes no further.
    wheel->SetAvailableCount(12);
    for (int i = 0; i < id8000::kSlots; ++i)
        EXPECT_EQ(wheel->available[i], 1);
}

TEST_F(WheelTest, TheOldSlotSinksWhileTheTurnRuns)
{
    wheel->SetAvailableCount(8);
    // The raise is set directly, which skips the lid and the hold, so four updates bring slot 0 to
    // its full 0.01.
    wheel->SetAction(cObj::kModeNormal, id8000::kRaise, 0, 0);
    Frames(4);
    EXPECT_FLOAT_EQ(Rise(0), 0.01f);
    wheel->Turn(-1);
    // Two updates of the turn bring the old slot halfway down, from 0.01 to 0.005. The selection
    // has already changed to slot 1 by then, while the table is still turning.
    Frames(2);
    EXPECT_FLOAT_EQ(Rise(0), 0.005f);
    EXPECT_EQ(wheel->selected, 1);
}

// The chapter menu's model selection drives the wheel through the
// installed operations; other objects and null are left alone.
TEST_F(WheelTest, TheModelSelectionCommandsTheWheelThroughItsOperations)
{
    // This has to come before the install: with no operations there is nothing to ask, and the
    // answer is ready.
    EXPECT_EQ(ChapterModelPicker::IsReady(wheel), 1) << "no operations: ready";
    InstallModelPickerOps();
    ChapterModelPicker::SetGroupCount(wheel, 3);
    EXPECT_EQ(wheel->availableCount, 3);
    ChapterModelPicker::Show(wheel);
    EXPECT_EQ(wheel->action, id8000::kOpenLid);
    EXPECT_EQ(ChapterModelPicker::IsReady(wheel), 0);
    Frames(20);
    EXPECT_EQ(ChapterModelPicker::IsReady(wheel), 1);
    // The picker hands its direction to the wheel unchanged, so 1 selects kTurnPrev and -1
    // kTurnNext. The second call comes without an update in between and replaces the first action.
    ChapterModelPicker::Turn(wheel, 1);
    EXPECT_EQ(wheel->action, id8000::kTurnPrev);
    ChapterModelPicker::Turn(wheel, -1);
    EXPECT_EQ(wheel->action, id8000::kTurnNext);
    ChapterModelPicker::Hide(wheel);
    EXPECT_EQ(wheel->action, id8000::kLower);
    // The operations are still installed here, so both calls meet null with a wheel type to
    // dispatch on: Show does nothing and IsReady answers 1.
    ChapterModelPicker::Show(nullptr);
    EXPECT_EQ(ChapterModelPicker::IsReady(nullptr), 1);
    // The operations are global; an empty set is put back so that a later test starts with none,
    // as this one did.
    ChapterModelPicker::Install({});
}

} // namespace
