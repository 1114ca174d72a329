// The ordering list and key an instance's draw records enter: the screen,
// layer and special lists, the camera-distance key of list 115, keys kept
// inside each table's buckets; and the draw-list building's entries, marks
// and report.

#include "EspProbe.h"
#include "EspTestSupport.h"
#include "camera/CameraManager.h"
#include "esp/EspManager.h"
#include "camera/cCameraBase.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/graphic/cDrawItem.h"
#include "obj/DeferredDraw.h"
#include "render/OTGManager.h"

#include <limits>

namespace {

using namespace esp_test;

// Builds probe instances over hand-made entry bytes, and checks which ordering list and key they
// get and what happens to the records they enter. The fixture brings up the ordering tables, the
// deferred-draw pool and one camera ten units from the origin, and the expected distance keys
// follow from that camera. The first test only asks for the choice, row by row, and enters
// nothing. The second follows records through a whole frame in a fixed order: refused before
// PrepareDraw, entered by it, handed on by DrawPostPass and refused again afterwards.
constexpr int kOptionWord = 14;
constexpr std::uint32_t kDrawEverything = 0x8000000;
constexpr const char* kSpecialTooHigh = "特殊ＯＴ番号[35]は29までしか使えません。";

// The tests need only the address of a record to enter, so its drawing is empty.
class cNoDraw : public cDrawItem {
public:
    void Draw() override {}
};

class EspDrawEntryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fx.Ready());
        // The heap comes first because both the ordering tables and the deferred-draw pool are
        // given it; TearDown destroys it last for the same reason.
        ASSERT_EQ(heap.Create(8 << 20), 1);
        ASSERT_EQ(OTGManager::Startup(nullptr, &heap), 1);
        DeferredDrawPool::Init(&heap);
        CameraManager::Init();
        CameraManager::SetCurrent(0);
        // The eye is at z = 10 and looks towards -z, so a point at z = 5 is 5 units ahead, one at
        // z = -190 is 200 ahead, and one at z = 40 is behind. UpdateView has to run before
        // CaptureDrawCamera, or the capture would miss this view.
        CameraManager::GetCamera(0)->View().Set(D3DXVECTOR4(0, 0, 10, 1), D3DXVECTOR4(0, 0, 0, 1),
                                                D3DXVECTOR4(0, 1, 0, 0));
        CameraManager::GetCamera(0)->UpdateView();
        EspManager::CaptureDrawCamera();
        GameFlags::SetBits(kOptionWord, kDrawEverything);
    }
    void TearDown() override
    {
        GameFlags::ClearBits(kOptionWord, kDrawEverything);
        // Instances go before the camera, pool and tables they were drawn with; the kill only
        // marks them, and the reclaim frees them.
        EspManager::KillAll();
        EspManager::Reclaim();
        CameraManager::Release();
        DeferredDrawPool::Free();
        OTGManager::Cleanup();
        heap.Destroy();
    }
    // A probe with an entry of that priority and camera pull.
    cProbe* Probe(std::int8_t priority, float pull = 0.0f)
    {
        // The probe's entry points into these bytes, so the fixture keeps them until its own end.
        // Each buffer has its own allocation, so a growing list does not move it.
        entries.push_back(std::make_unique<Bytes>(Ef2::kEntrySize, 0));
        Bytes& e = *entries.back();
        e[Ef2::kEntryPriority] = static_cast<std::uint8_t>(priority);
        fixtures::SetF32(e, Ef2::kEntryCameraPull, pull);
        cProbe* p = NewProbe();
        if (p != nullptr)
            p->entry = Ef2::EmitterEntry(e.data());
        return p;
    }

    cEffectSystem fx;
    Hw::cHeapSystem heap;
    std::vector<std::unique_ptr<Bytes>> entries;
};

TEST_F(EspDrawEntryTest, ThePartFlagsPriorityAndDistanceChooseListAndKey)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The distance key falls as the distance grows, but not evenly: 5 units give 973, 10 give 923
    // and 200 give 1. The priority is then added and the sum held within 0 to 1023, so 973 + 10 is
    // 983, 973 + 100 stops at 1023 and 1 - 64 stops at 0. Screen part 253 uses priority + 64
    // instead: 10 gives 74, and -100 stops at 0. Special priority 35 moves to list 114 with 20
    // taken off, hence 15.
    const struct {
        const char* what;
        int part;
        std::uint32_t flagsA, flagsB, flagsC;
        std::int8_t priority;
        float pull;
        D3DXVECTOR4 at; // world position (saved position with flags C bit 26)
        bool everything;
        int list, key; // list 0: nothing entered
    } rows[] = {
        {"priority -64 is the farthest", 224, 0, 0, 0, -64, 0, {0, 0, -190, 1}, true, 115, 0},
        {"200 units away", 224, 0, 0, 0, 0, 0, {0, 0, -190, 1}, true, 115, 1},
        {"5 units away", 224, 0, 0, 0, 0, 0, {0, 0, 5, 1}, true, 115, 973},
        {"nearer than the pull", 224, 0, 0, 0, 0, 6.0f, {0, 0, 5, 1}, true, 0, 0},
        {"a priority brings it forward", 224, 0, 0, 0, 10, 0, {0, 0, 5, 1}, true, 115, 983},
        {"a large priority, the nearest", 224, 0, 0, 0, 100, 0, {0, 0, 5, 1}, true, 115, 1023},
        {"the saved position", 224, 0, 0, EspInstance::kC26SavedPosKey, 0, 0, {0, 0, 0, 1}, true, 115, 923},
        {"a position that is not a number", 224, 0, 0, 0, 0, 0, {nan, 0, 0, 1}, true, 0, 0},
        {"behind the camera", 224, 0, 0, 0, 0, 0, {0, 0, 40, 1}, false, 0, 0},
        {"before the camera", 224, 0, 0, 0, 0, 0, {0, 0, 0, 1}, false, 115, 923},
        {"screen part, low priority", 253, 0, 0, 0, 10, 0, {}, false, 117, 74},
        {"post lists flag, high priority", 224, EspInstance::kA7PostLists, 0, 0, 60, 0, {}, false, 119, 10},
        {"screen list, key below its table", 253, 0, 0, 0, -100, 0, {}, false, 117, 0},
        {"layer part 243", 243, 0, 0, 0, 3, 0, {}, false, 105, 3},
        {"layer part 252, key past its table", 252, 0, 0, 0, 9, 0, {}, false, 96, 4},
        {"special lists, low", 224, 0, EspInstance::kB25SpecialLists, 0, 5, 0, {}, false, 113, 5},
        {"special lists, 35", 224, 0, EspInstance::kB25SpecialLists, 0, 35, 0, {}, false, 114, 15},
        {"special lists, negative", 224, 0, EspInstance::kB25SpecialLists, 0, -5, 0, {}, false, 113, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        cProbe* p = Probe(r.priority, r.pull);
        ASSERT_NE(p, nullptr);
        p->partNo = static_cast<std::uint16_t>(r.part);
        p->flagsA = r.flagsA;
        p->flagsB = r.flagsB;
        p->flagsC = r.flagsC;
        (r.flagsC != 0 ? p->savedPos : p->worldPos) = r.at;
        // With the saved-position flag the world position becomes a decoy at z = -1000. Key 923,
        // the one for 10 units, can then only come from the saved position at the origin.
        p->worldPos = r.flagsC != 0 ? D3DXVECTOR4(0, 0, -1000, 1) : r.at;
        p->cullPos = r.at;
        p->radius = 1.0f;
        // Set or cleared for every row, since the bit would otherwise carry over from the row
        // before. With it clear, the point behind the camera is refused.
        if (r.everything)
            GameFlags::SetBits(kOptionWord, kDrawEverything);
        else
            GameFlags::ClearBits(kOptionWord, kDrawEverything);
        int list = 0, key = -1;
        EXPECT_EQ(p->ChooseDrawList(&list, &key), r.list != 0 ? 1 : 0);
        // A refused row checks the return value only; list and key have no expected value there.
        if (r.list != 0) {
            EXPECT_EQ(list, r.list);
            EXPECT_EQ(key, r.key);
        }
        p->Kill();
    }
}

// In the draw-list building a layer part marks its list in the drawing
// worker's masks (folded into the global ones), a special-list priority of
// 30 or more is reported but entered; outside it nothing is entered. The
// post-draw pass hands the entries on.
TEST_F(EspDrawEntryTest, TheDrawBuildingEntersMarksAndReports)
{
    cNoDraw record;
    cProbe* layer = Probe(2);
    cProbe* special = Probe(35);
    ASSERT_NE(special, nullptr);
    layer->partNo = 243;
    // The part number picks the list and this flag the kind of mark, which is why kind 1 is
    // expected below and kind 2 is not.
    layer->flagsB = EspInstance::kB22SceneCamera;
    layer->record = &record;
    special->partNo = 224;
    special->flagsB = EspInstance::kB25SpecialLists;
    special->record = &record;

    EXPECT_EQ(layer->EnterDraw(&record), 0) << "outside the draw-list building";
    EXPECT_EQ(layer->drawEntry.first, nullptr);
    // Capturing starts after the refused call, so the message found must come from PrepareDraw.
    Hw::cDebugCapture capture;
    EspManager::PrepareDraw();
    EXPECT_TRUE(capture.Contains(kSpecialTooHigh)) << capture.Text();
    EXPECT_EQ(layer->entered, 1);
    EXPECT_EQ(special->entered, 1);
    ASSERT_NE(layer->drawEntry.first, nullptr);
    EXPECT_EQ(layer->drawEntry.first->table, 105);
    EXPECT_EQ(layer->drawEntry.first->priority, 2u);
    ASSERT_NE(special->drawEntry.first, nullptr);
    EXPECT_EQ(special->drawEntry.first->table, 114);
    EXPECT_EQ(special->drawEntry.first->priority, 15u);
    // The marks count from list 96: list 105 is index 9, and index 0 stays unused because nothing
    // entered list 96.
    EXPECT_EQ(EspManager::IsListUsed(9), 1);
    EXPECT_EQ(EspManager::IsListKind1(9), 1);
    EXPECT_EQ(EspManager::IsListKind2(9), 0);
    EXPECT_EQ(EspManager::IsListUsed(0), 0);
    EXPECT_EQ(layer->EnterPostList(&record), 0) << "layer parts take no second pass";
    // PrepareDraw has returned, yet a second-pass entry is still taken; this lasts until
    // DrawPostPass. It is appended, so it shows up as the last entry while the one in list 114
    // stays first.
    EXPECT_EQ(special->EnterPostList(&record), 1);
    EXPECT_EQ(special->drawEntry.last->table, 106);
    EXPECT_EQ(special->drawEntry.last->priority, 2u);

    EspManager::DrawPostPass();
    // Both chains must be empty after the pass, or the next frame would start with entries of this
    // one.
    EXPECT_EQ(layer->drawEntry.first, nullptr);
    EXPECT_EQ(special->drawEntry.first, nullptr);
    EXPECT_EQ(EspManager::DrawEntriesOpen(), 0);
    EXPECT_EQ(special->EnterDraw(&record), 0);
}

} // namespace
