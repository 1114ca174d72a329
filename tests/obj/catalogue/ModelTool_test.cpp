// The model tool object and its tables: a created tool loads nothing from
// the absent host files, bad slots and bones without points leave the
// tables as they were, empty tables dump only on request, dumps load back
// (older absent-bone marks included) and the sequence tables keep within
// their counts and capacity.

#include "model/ModelFixture.h"

#include "file/BedFile.h"
#include "fixtures/motion/ExpWriter.h"
#include "fixtures/motion/MotWriter.h"
#include "fixtures/motion/MotionModel.h"
#include "hw/debug/HwDebug.h"
#include "hw/debug/cBedWriter.h"
#include "hw/memory/HwHeap.h"
#include "hw/memory/HwHeapOs.h"
#include "file/ObjectId.h"
#include "fixtures/ColWriter.h"
#include "hit/ColMeshManager.h"
#include "model/cCloth.h"
#include "model/cModelMesh.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjHeap.h"
#include "obj/ObjSoundPort.h"
#include "obj/catalogue/et00fd.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace ModelTool;

constexpr std::uint32_t kToolId = 0x600FD;

// The development host's files while a test attaches them.
std::map<std::string, std::vector<std::uint8_t>> gHostFiles;
// Returns a pointer into the map's own bytes, good until that entry is replaced, erased or
// cleared; adding other paths does not move it. A missing path gives null and leaves the size
// unwritten.
const void* FindHost(const char* path, std::size_t* size)
{
    const auto it = gHostFiles.find(path);
    if (it == gHostFiles.end())
        return nullptr;
    *size = it->second.size();
    return it->second.data();
}
// Copies the bytes, so the caller's buffer may go afterwards. An existing file is replaced whole.
int StoreHost(const char* path, const void* data, std::size_t size)
{
    const auto* b = static_cast<const std::uint8_t*>(data);
    gHostFiles[path].assign(b, b + size);
    return 1;
}
// Attaches the host for one scope. A test's locals go before TearDown, so the tools are destroyed
// with the service detached and the files gone. Without this guard a test runs as if the host had
// no files.
struct cHostFiles {
    cHostFiles() { SetHostFileService(FindHost, StoreHost); }
    ~cHostFiles()
    {
        SetHostFileService(nullptr);
        gHostFiles.clear();
    }
    void Add(const std::string& path, std::vector<std::uint8_t> bytes) { gHostFiles[path] = std::move(bytes); }
};

// The banks the tool hands to the sound system.
struct cBankLog {
    // Static, because the port takes plain function pointers: the lambdas below cannot capture the
    // log object. The constructor clears both values, since they outlive one test.
    static inline std::vector<std::int32_t> kinds;
    static inline int released = 0;
    // Initialised before the constructor's body runs, so it holds the port as it was before the
    // swap.
    ObjSoundPort previous = GetObjSoundPort();
    cBankLog()
    {
        kinds.clear();
        released = 0;
        // Starts from the port in place and replaces two entries; the other sound calls keep going
        // where they went.
        ObjSoundPort port = previous;
        port.registerBank = [](void*, std::uint32_t, std::int32_t kind) {
            kinds.push_back(kind);
            return 1;
        };
        port.releaseBank = [](const void*) { ++released; };
        SetObjSoundPort(port);
    }
    ~cBankLog() { SetObjSoundPort(previous); }
};

// A parsed dump, freed with the test.
struct cParsed {
    void* block = nullptr;
    std::uint32_t size = 0;
    explicit cParsed(const cBedWriter& out) { block = ParseBedText(out.Text(), out.Length(), &size); }
    ~cParsed() { FreeBedBlock(block); }
    const std::uint8_t* Bytes() const { return static_cast<const std::uint8_t*>(block); }
};

// Holds copies of the records, not pointers into the tables, so later changes to the tables show
// up as a difference.
struct cSnapshot {
    std::vector<cPointRecord> points;
    std::vector<cSphereRecord> spheres;
    std::vector<cWindRecord> winds;
    std::vector<cClothSlotParams> params;
};

// Walks the slots in order and takes the point entries, spheres, winds and parameters of each.
// Entries without a point are included, so a point that appears where none was also shows.
cSnapshot Snap(cTables& t)
{
    cSnapshot s;
    for (int slot = 0; slot < kClothSlots; ++slot) {
        for (int b = 0; b < t.PointEntries(); ++b)
            s.points.push_back(*t.Entry(slot, b));
        s.spheres.insert(s.spheres.end(), t.Spheres(slot), t.Spheres(slot) + kSpheres);
        s.winds.insert(s.winds.end(), t.Winds(slot), t.Winds(slot) + kWinds);
        s.params.push_back(*t.Params(slot));
    }
    return s;
}

// Compares sizes, then raw bytes. This is stricter than comparing fields: 0.0 and -0.0 count as
// different.
bool operator==(const cSnapshot& a, const cSnapshot& b)
{
    auto same = [](const auto& x, const auto& y) {
        return x.size() == y.size() && std::memcmp(x.data(), y.data(), sizeof(x[0]) * x.size()) == 0;
    };
    return same(a.points, b.points) && same(a.spheres, b.spheres) && same(a.winds, b.winds) &&
           same(a.params, b.params);
}

// Supplies the heap, a one-texture bank and a three-bone model. Tools made through MakeTool are
// destroyed in TearDown, so tests return early without cleaning up.
struct ModelToolObject : ::testing::Test {
    model_test::cModelEnvironment env;
    fixtures::WtbWriter bank = model_test::TextureBank({0});
    fixtures::WmbImage wmb = fixtures::WriteWmb(fixtures::MotionTestModel(3));
    std::vector<cObj*> objects;

    // The motion layers come from the default heap, as in the program.
    void SetUp() override
    {
        ASSERT_TRUE(env.ready);
        Hw::SetDefaultHeap(ObjManager::Heap().GetHeap());
    }
    void TearDown() override
    {
        // The objects go first: their motion layers come from the default heap, which is cleared
        // after them.
        for (cObj* o : objects)
            o->Destroy(true);
        Hw::ClearDefaultHeap();
    }
    et00fd* MakeTool()
    {
        cObj* o = ObjFactoryCreate(ObjManager::Heap(), kToolId);
        if (o == nullptr)
            return nullptr;
        o->objId = kToolId;
        o->buildContext = &ObjManager::BuildContext();
        // Listed before the cast, so an object of an unexpected class gives the test null but is
        // still destroyed.
        objects.push_back(o);
        return dynamic_cast<et00fd*>(o);
    }
    // A tool with the three-bone model and its tables, every slot reset.
    et00fd* ToolWithModel()
    {
        // The steps run in this order and stop at the first failure: Init, then the model straight
        // from memory without the host, then one point entry for each of the three bones. Null
        // means one of them failed.
        et00fd* tool = MakeTool();
        if (tool == nullptr || tool->Init() != 1 ||
            tool->LoadModel(wmb.bytes.data(), wmb.bytes.size(), bank.bytes.data(), bank.bytes.size()) != 1 ||
            tool->Tables().AllocPoints(3) != 1)
            return nullptr;
        for (int s = 0; s < kClothSlots; ++s)
            tool->ResetSlot(s);
        return tool;
    }
};

TEST_F(ModelToolObject, ACreatedToolStartsAtItsDefaultsAndFindsNoHostFiles)
{
    EXPECT_EQ(ObjFactoryCategory(kToolId), 9);
    et00fd* tool = MakeTool();
    ASSERT_NE(tool, nullptr);
    ASSERT_EQ(tool->Init(), 1);
    EXPECT_FLOAT_EQ(tool->GetDrawScale(), 0.3f);
    EXPECT_EQ(tool->GetLookAtBone(), -1);
    for (int s = 0; s < kClothSlots; ++s) {
        // Init already gives each slot a live cloth with its wind on, before a model is loaded.
        // The index one past the last slot gives null.
        ASSERT_NE(tool->Cloth(s), nullptr);
        EXPECT_EQ(tool->Cloth(s)->windEnabled, 1u);
    }
    EXPECT_EQ(tool->Cloth(kClothSlots), nullptr);
    for (int t = 0; t < SeqLayout::kTables; ++t)
        EXPECT_EQ(tool->Tables().SeqCount(t), 0);

    // The host has no files: nothing loads, nothing is stored.
    EXPECT_EQ(tool->LoadById(0x20000, 0), 0);
    EXPECT_EQ(tool->LoadByName("em0000", 1), 0);
    EXPECT_EQ(tool->PlayMotion(0), 0);
    EXPECT_EQ(tool->LoadSeq(0, 0), 0);
    EXPECT_EQ(tool->SaveSeq(0, 0), 0);
    EXPECT_EQ(tool->IsLoaded(), 0);
    // A step without a model has to do nothing harmful; getting past this call is the check.
    tool->ToolStep();

    // Roots outside 0..2 take root 0.
    char path0[256], path1[256], pathBad[256];
    // The path comes without an extension and ends in the object's name: the callers append
    // ".wmb", "_005.mot" and the like. For 0x20000 the last six characters are "em0000".
    ASSERT_EQ(et00fd::MakeToolPath(path0, sizeof path0, 0x20000, 0), 1);
    ASSERT_EQ(et00fd::MakeToolPath(path1, sizeof path1, 0x20000, 1), 1);
    ASSERT_EQ(et00fd::MakeToolPath(pathBad, sizeof pathBad, 0x20000, 3), 1);
    EXPECT_STREQ(pathBad, path0);
    EXPECT_STRNE(path1, path0);
    EXPECT_EQ(std::string(path0).find(".dat"), std::string::npos);
    EXPECT_EQ(std::string(path0).rfind("em0000"), std::strlen(path0) - 6);
    char tiny[4];
    // Four bytes cannot hold the path, and the result is 0 instead of a shortened path.
    EXPECT_EQ(et00fd::MakeToolPath(tiny, sizeof tiny, 0x20000, 0), 0);
}

TEST_F(ModelToolObject, BadSlotsAndBonesWithoutPointsLeaveTheTables)
{
    et00fd* tool = ToolWithModel();
    ASSERT_NE(tool, nullptr);
    cTables& t = tool->Tables();
    // The model has bones 0 to 2. Bones 0 and 1 get points and 2 gets none, so the cases below can
    // tell a bone without a point (2) from one the model lacks (3 or 7).
    ASSERT_EQ(tool->AddPoint(0, 0), 1);
    ASSERT_EQ(tool->AddPoint(0, 1), 1);
    ASSERT_EQ(tool->SetPointLink(0, 0, kTip, 1, nullptr), 1);
    // Must come before the case table, whose initialisers already make the calls.
    const cSnapshot before = Snap(t);
    const float rest[3] = {1, 2, 3};
    std::uint8_t header[kClpHeaderBytes] = {};
    struct cCase {
        const char* what;
        int result;
        int expected;
    };
    // The calls run in list order while the array is built; the loop afterwards only compares
    // their results. Each has one bad argument or missing piece and must return 0.
    const cCase cases[] = {
        {"point on slot 8", tool->AddPoint(8, 0), 0},
        {"point on a bone the model lacks", tool->AddPoint(0, 3), 0},
        {"link on slot 8", tool->SetPointLink(8, 0, kParent, 1, nullptr), 0},
        {"link from a bone without point", tool->SetPointLink(0, 2, kParent, 0, nullptr), 0},
        {"link to a bone without point", tool->SetPointLink(0, 1, kSide, 2, nullptr), 0},
        {"link to a bone the model lacks", tool->SetPointLink(0, 1, kSide, 7, nullptr), 0},
        {"follow link without a follow model", tool->SetPointLink(0, 1, kFollow, 0, nullptr), 0},
        {"bad link", tool->SetPointLink(0, 1, kLinks, 0, nullptr), 0},
        {"shape of a bone without point", tool->SetPointShape(0, 2, 1.0f, rest), 0},
        {"shape on slot 9", tool->SetPointShape(9, 0, 1.0f, rest), 0},
        {"mute on slot 8", tool->WindMute(8, 0, et00fd::kMuteSet), 0},
        {"mute of source 16", tool->WindMute(0, 16, et00fd::kMuteSet), 0},
        {"cloth load on slot 8", t.LoadClp(8, header, sizeof header), 0},
        {"build on slot 8", tool->BuildCloth(8, nullptr), 0},
    };
    for (const cCase& c : cases)
        EXPECT_EQ(c.result, c.expected) << c.what;
    // These calls give no result that is checked here, so the snapshot is what shows that they
    // changed nothing. The sphere copies are tried with the bad slot once on each side.
    tool->ClearPointLink(0, 2, kParent);
    tool->ClearPointLink(8, 0, kTip);
    tool->ClearPoint(8, 0);
    tool->ClearPoint(0, 2);
    tool->ResetSlot(8);
    tool->ResetSlot(-1);
    tool->CopySpheres(8, 0);
    tool->CopySpheres(0, 8);
    tool->CopyWinds(-1, 0);
    tool->SetParams(8, header);
    EXPECT_TRUE(Snap(t) == before);
    EXPECT_EQ(tool->GetPointLink(0, 0, kTip), 1);
    // Reading from a bad slot answers with the absent-bone number, not with an error code.
    EXPECT_EQ(tool->GetPointLink(8, 0, kTip), kNoBone);
}

TEST_F(ModelToolObject, CheckLinksKeepsOnlyPairsThatAgree)
{
    et00fd* tool = ToolWithModel();
    ASSERT_NE(tool, nullptr);
    cTables& t = tool->Tables();
    for (int b = 0; b < 3; ++b)
        ASSERT_EQ(tool->AddPoint(0, b), 1);
    // 0 and 1 link both ways and keep it; 2 names 1 as parent but 1's tip is
    // not 2, so that link goes; a flagged link to the absent-bone number goes
    // too; a side link stays while its bone has a point.
    t.Entry(0, 0)->tipBone = 1;
    t.Entry(0, 1)->parentBone = 0;
    t.Entry(0, 2)->parentBone = 1;
    t.Entry(0, 1)->tipBone = 0xF000 | kNoBone;
    t.Entry(0, 0)->sideBone = 2;
    // The parent of 1 is 0 and the tip of 0 is 1, so that pair stays. Bone 2 names 1 as its
    // parent, but 1 does not name 2 as its tip, so the parent link of 2 is dropped.
    tool->CheckLinks(0);
    EXPECT_EQ(t.Entry(0, 0)->tipBone, 1);
    EXPECT_EQ(t.Entry(0, 1)->parentBone, 0);
    EXPECT_EQ(t.Entry(0, 2)->parentBone, kNoBone);
    EXPECT_EQ(t.Entry(0, 1)->tipBone, kNoBone);
    EXPECT_EQ(t.Entry(0, 0)->sideBone, 2);
    // With its point gone, bone 2 is no longer a valid target, and the next check drops the side
    // link that it kept the first time.
    tool->ClearPoint(0, 2);
    tool->CheckLinks(0);
    EXPECT_EQ(t.Entry(0, 0)->sideBone, kNoBone);
}

TEST_F(ModelToolObject, EmptyTablesDumpOnlyWhenAsked)
{
    et00fd* tool = ToolWithModel();
    ASSERT_NE(tool, nullptr);
    cTables& t = tool->Tables();
    struct cCase {
        const char* what;
        // A member pointer lets the three dumps, which take the slot, the request flag and the
        // writer, share one loop.
        int (cTables::*dump)(int, bool, cBedWriter&) const;
        std::uint32_t emptySize;
    };
    // An empty point file still has its full header, while the sphere and wind files shrink to
    // their four-byte count.
    const cCase cases[] = {{"clp", &cTables::DumpClp, kClpHeaderBytes},
                           {"clh", &cTables::DumpClh, 4},
                           {"clw", &cTables::DumpClw, 4}};
    // A point file written without points marks its gravity frame -2.
    cClothHeader tuned;
    t.GetParams(2, &tuned);
    // Slot 2 is given a frame of 5 first, so the -2 read back below must come from the dump and
    // not from the slot's own value.
    tuned.gravityFrame = 5;
    t.SetParams(2, &tuned);
    for (const cCase& c : cases) {
        // Without the request an empty table returns 0 and writes no text at all, which is how a
        // save can tell that there is nothing to store.
        cBedWriter quiet;
        ASSERT_EQ(quiet.Open("empty"), 1);
        EXPECT_EQ((t.*c.dump)(2, false, quiet), 0) << c.what;
        EXPECT_EQ(quiet.Length(), 0u) << c.what;
        cBedWriter out;
        ASSERT_EQ(out.Open("empty"), 1);
        ASSERT_EQ((t.*c.dump)(2, true, out), 1) << c.what;
        // The text is complete only after Finish; parsing comes after it.
        out.Finish();
        const cParsed parsed(out);
        ASSERT_NE(parsed.block, nullptr) << c.what;
        ASSERT_EQ(parsed.size, c.emptySize) << c.what;
        // Starts at 1 so that the zero expected below has to come from the dump's bytes.
        std::uint32_t count = 1;
        std::memcpy(&count, parsed.Bytes(), 4);
        EXPECT_EQ(count, 0u) << c.what;
        if (c.emptySize == kClpHeaderBytes) {
            cClothHeader h;
            std::memcpy(&h, parsed.Bytes(), sizeof h);
            EXPECT_EQ(h.gravityFrame, -2);
            // Apart from the gravity frame, the header carries the slot's own tuning, here still
            // the values from the reset.
            EXPECT_FLOAT_EQ(h.angleBlend, 0.7f);
            EXPECT_FLOAT_EQ(h.gravity[1], -0.01f);
        }
    }
}

TEST_F(ModelToolObject, DumpsLoadBackWithOldAbsentBoneMarks)
{
    et00fd* tool = ToolWithModel();
    ASSERT_NE(tool, nullptr);
    cTables& t = tool->Tables();
    // Points on bones 0 and 2 but not on 1: the dump then has to skip an entry, and loading has to
    // put the second record back on bone 2.
    ASSERT_EQ(tool->AddPoint(1, 0), 1);
    ASSERT_EQ(tool->AddPoint(1, 2), 1);
    ASSERT_EQ(tool->SetPointLink(1, 0, kTip, 2, nullptr), 1);
    ASSERT_EQ(tool->SetPointLink(1, 2, kParent, 0, nullptr), 1);
    const float rest[3] = {0.5f, -0.25f, 2.0f};
    ASSERT_EQ(tool->SetPointShape(1, 2, 1.25f, rest), 1);
    // One sphere at index 3 and one wind at index 5, with empty entries before them, so packing
    // shows when they come back at index 0.
    t.Spheres(1)[3].boneA = 2;
    t.Spheres(1)[3].radius = 0.75f;
    t.Winds(1)[5].bone = 1;
    t.Winds(1)[5].period = 30.0f;

    cBedWriter clp, clh, clw;
    // The single & evaluates all three Open calls, and the result is 1 only if each returned 1.
    ASSERT_EQ(clp.Open("a") & clh.Open("b") & clw.Open("c"), 1);
    ASSERT_EQ(t.DumpClp(1, false, clp), 1);
    ASSERT_EQ(t.DumpClh(1, false, clh), 1);
    ASSERT_EQ(t.DumpClw(1, false, clw), 1);
    for (cBedWriter* w : {&clp, &clh, &clw})
        w->Finish();
    cParsed points(clp), spheres(clh), winds(clw);
    // Two point records follow the header although the table has three entries: only entries in
    // use are written.
    ASSERT_EQ(points.size, kClpHeaderBytes + 2 * sizeof(cPointRecord));
    ASSERT_EQ(spheres.size, 4 + sizeof(cSphereRecord));
    ASSERT_EQ(winds.size, 4 + sizeof(cWindRecord));

    // Loaded into slot 6, so slot 1 remains as the reference to compare with.
    ASSERT_EQ(t.LoadClp(6, points.block, points.size), 1);
    ASSERT_EQ(t.LoadClh(6, spheres.block, spheres.size), 1);
    ASSERT_EQ(t.LoadClw(6, winds.block, winds.size), 1);
    // Points return to their own bones, and bone 1, which had none, matches as well. This differs
    // from the spheres and winds, whose index is not kept.
    for (int b = 0; b < 3; ++b)
        EXPECT_EQ(std::memcmp(t.Entry(6, b), t.Entry(1, b), sizeof(cPointRecord)), 0) << b;
    // Packed: the sphere and the wind come first.
    EXPECT_EQ(t.Spheres(6)[0].boneA, 2);
    EXPECT_FLOAT_EQ(t.Spheres(6)[0].radius, 0.75f);
    EXPECT_EQ(t.Spheres(6)[1].boneA, kNoBone);
    EXPECT_EQ(t.Winds(6)[0].bone, 1);
    EXPECT_EQ(t.Winds(6)[1].bone, kNoBone);

    // 255 marked an absent bone in older dumps; counts beyond the data are
    // cut to it, and a header alone is no point file.
    std::vector<std::uint8_t> old(points.Bytes(), points.Bytes() + points.size);
    const std::uint16_t oldMark = 255;
    // Puts the old mark into the side link of the first record, which is bone 0's. The copy is two
    // bytes wide, the width of the mark.
    std::memcpy(&old[kClpHeaderBytes + offsetof(cPointRecord, sideBone)], &oldMark, 2);
    const std::uint32_t bigCount = 1000;
    // The count at the head now claims 1000 records while the data holds two; loading has to stop
    // at the data's end, so two points come out.
    std::memcpy(old.data(), &bigCount, 4);
    ASSERT_EQ(t.LoadClp(5, old.data(), old.size()), 1);
    EXPECT_EQ(t.Entry(5, 0)->sideBone, kNoBone);
    EXPECT_EQ(t.CountPoints(5), 2);
    Hw::cDebugCapture capture;
    // The size passed covers the header alone. The count still says 1000, but the load is refused
    // with a message.
    EXPECT_EQ(t.LoadClp(4, old.data(), kClpHeaderBytes), 0);
    EXPECT_NE(capture.Text().find("holds no points"), std::string::npos) << capture.Text();
    // Three bytes are too short even for the count.
    EXPECT_EQ(t.LoadClh(4, spheres.block, 3), 0);
}

TEST_F(ModelToolObject, SequenceRecordsStayWithinCountAndCapacity)
{
    et00fd* tool = MakeTool();
    ASSERT_NE(tool, nullptr);
    ASSERT_EQ(tool->Init(), 1);
    cTables& t = tool->Tables();
    // An index equal to the count appends, a larger one is refused. This table is still empty, so
    // 0 would be accepted and 1 is not.
    EXPECT_EQ(tool->InsertSeq(0, 1), 0);  // beyond the count
    EXPECT_EQ(tool->InsertSeq(5, 0), 0);  // no such table
    EXPECT_EQ(tool->InsertSeq(1, -1), 0);
    EXPECT_EQ(tool->DeleteSeq(1, 0), 0);
    // Even steps insert at the front and odd steps at the end, where i equals the current count,
    // so both ways are used while the table fills to its 128 records.
    for (int i = 0; i < 128; ++i)
        ASSERT_EQ(tool->InsertSeq(1, i % 2 == 0 ? 0 : i), 1) << i;
    EXPECT_EQ(t.SeqCount(1), 128);
    EXPECT_EQ(tool->InsertSeq(1, 128), 0);
    EXPECT_EQ(tool->InsertSeq(1, 0), 0); // full
    // Clearing needs an existing record, 0 to 127, and keeps it in the table: the delete of 127
    // below still finds it, and only then does the count fall.
    EXPECT_EQ(tool->ClearSeq(1, 127), 1);
    EXPECT_EQ(tool->ClearSeq(1, 128), 0);
    EXPECT_EQ(tool->DeleteSeq(1, 128), 0);
    EXPECT_EQ(tool->DeleteSeq(1, 127), 1);
    EXPECT_EQ(t.SeqCount(1), 127);
    // Delete shifts down: the record after the removed one takes its index.
    ASSERT_EQ(tool->InsertSeq(3, 0), 1);
    ASSERT_EQ(tool->InsertSeq(3, 1), 1);
    // Marks the second record, so its move to index 0 can be seen after the first is deleted.
    t.SeqRecord(3, 1)[0] = 0x5A;
    ASSERT_EQ(tool->DeleteSeq(3, 0), 1);
    EXPECT_EQ(t.SeqRecord(3, 0)[0], 0x5A);

    // The packed image loads back; a cut image is refused and keeps the area.
    const std::size_t size = t.PackSeq();
    // The image belongs to the tables, so it is copied before they are rebound and reset and then
    // loaded from the copy.
    const std::vector<std::uint8_t> image(t.SeqImage(), t.SeqImage() + size);
    tool->RebindSeq();
    t.ResetSeq();
    ASSERT_EQ(t.LoadSeq(image.data(), image.size()), 1);
    EXPECT_EQ(t.SeqCount(1), 127);
    EXPECT_EQ(t.SeqCount(3), 1);
    EXPECT_EQ(t.SeqRecord(3, 0)[0], 0x5A);
    Hw::cDebugCapture capture;
    // One byte less than the image needs. The load is refused as a whole, with a message, and the
    // 127 records from the good load stay.
    EXPECT_EQ(t.LoadSeq(image.data(), image.size() - 1), 0);
    EXPECT_NE(capture.Text().find("[ModelTool] sequence dump table"), std::string::npos) << capture.Text();
    EXPECT_EQ(t.SeqCount(1), 127);
}

TEST_F(ModelToolObject, TheSequenceDumpParsesBackToItsImage)
{
    et00fd* tool = MakeTool();
    ASSERT_NE(tool, nullptr);
    ASSERT_EQ(tool->Init(), 1);
    cTables& t = tool->Tables();
    // One record in every table, each byte numbered so a shifted field shows.
    for (int table = 0; table < SeqLayout::kTables; ++table) {
        // Two records go into each table. The byte pattern depends on table, record and offset:
        // neighbouring records start 3 apart, so swapped records and shifted bytes both give
        // different values.
        ASSERT_EQ(t.InsertSeq(table, 0), 1);
        ASSERT_EQ(t.InsertSeq(table, 1), 1);
        for (int r = 0; r < 2; ++r)
            for (std::size_t b = 0; b < SeqLayout::kRecordBytes[table]; ++b)
                t.SeqRecord(table, r)[b] = static_cast<std::uint8_t>(0x10 * table + 3 * r + b);
    }
    cBedWriter out;
    ASSERT_EQ(out.Open("seq"), 1);
    t.DumpSeq(out);
    out.Finish();
    const std::size_t size = t.PackSeq();
    const cParsed parsed(out);
    ASSERT_NE(parsed.block, nullptr);
    ASSERT_EQ(parsed.size, size);
    // The text dump and the packed image are two forms of one layout: parsing the text must give
    // the same bytes that PackSeq writes.
    EXPECT_EQ(std::memcmp(parsed.Bytes(), t.SeqImage(), size), 0);
    t.ResetSeq();
    ASSERT_EQ(t.LoadSeq(parsed.block, parsed.size), 1);
    // Table 1, record 1, byte 51 was filled with 16 + 3 + 51 = 70.
    EXPECT_EQ(t.SeqRecord(1, 1)[51], static_cast<std::uint8_t>(0x10 + 3 + 51));
}

TEST_F(ModelToolObject, WindSwitchesAndMutesFollowTheirSlots)
{
    et00fd* tool = MakeTool();
    ASSERT_NE(tool, nullptr);
    ASSERT_EQ(tool->Init(), 1);
    // Slot -1 addresses all slots, so this turns each wind off before slot 3 alone is switched
    // back on.
    tool->SetWind(-1, 0);
    tool->SetWind(3, 1);
    for (int s = 0; s < kClothSlots; ++s)
        EXPECT_EQ(tool->Cloth(s)->windEnabled, s == 3 ? 1u : 0u) << s;
    // WindMute returns the source's state after the call: 1 when muted, 0 when not.
    EXPECT_EQ(tool->WindMute(2, 0, et00fd::kMuteSet), 1);
    EXPECT_EQ(tool->WindMute(2, 15, et00fd::kMuteSet), 1);
    // A source's bit sits 16 places up: source 0 gives 0x00010000 and source 15 gives 0x80000000,
    // together 0x80010000.
    EXPECT_EQ(tool->Cloth(2)->windMuteMask, 0x80010000u);
    EXPECT_EQ(tool->WindMute(2, 0, et00fd::kMuteClear), 0);
    // Clearing source 0 must leave source 15 muted in the same mask.
    EXPECT_EQ(tool->WindMute(2, 15, et00fd::kMuteTest), 1);
    EXPECT_EQ(tool->Cloth(1)->windMuteMask, 0u);
}

TEST_F(ModelToolObject, LoadingFromTheHostSetsTheModelUp)
{
    // The LOD distances the model brings with it.
    et00fd* plain = ToolWithModel();
    ASSERT_NE(plain, nullptr);
    const float wantNear = plain->GetMesh(0)->GetLodDistance(0);
    const float wantFar = plain->GetMesh(0)->GetLodDistance(1);

    constexpr std::uint32_t kRaisedId = 0x10011;
    constexpr int kRoot = 1;
    char base[256];
    ASSERT_EQ(et00fd::MakeToolPath(base, sizeof base, kRaisedId, kRoot), 1);
    char name[16];
    ASSERT_EQ(MakeObjectName(name, sizeof name, kRaisedId), 1);
    // An expression that adds the constant 0.75 on channel 0 of bone 1. It shows below as that
    // bone's x translation, which proves that the step ran it.
    fixtures::ExpRecordSpec record;
    record.bone = 1;
    record.channel = 0;
    record.program1 = {fixtures::ExpConst(ExpOperand::kAdd, 0.75f)};
    fixtures::ExpSpec exp;
    exp.records = {record};
    cHostFiles host;
    host.Add(std::string(base) + ".wmb", wmb.bytes);
    host.Add(std::string(base) + ".wtb", bank.bytes);
    host.Add(std::string(base) + "texB.wtb", bank.bytes);
    host.Add(std::string(base) + ".exp", fixtures::WriteExp(exp));
    // The cue table does not sit beside the model: its path is the root, "se/" and the object's
    // name. The four bytes need no meaning, because the bank log accepts what it is given.
    host.Add(std::string(ModelToolFiles::Root(kRoot)) + "se/" + name + ".sdx", {1, 2, 3, 4});
    // Must be in place before LoadById, which registers the bank.
    cBankLog banks;

    et00fd* tool = MakeTool();
    ASSERT_NE(tool, nullptr);
    ASSERT_EQ(tool->Init(), 1);
    ASSERT_EQ(tool->LoadById(kRaisedId, kRoot), 1);
    EXPECT_EQ(tool->LoadedId(), kRaisedId);
    // The point tables are sized from the loaded model: entries run from 0 to the last low bone.
    EXPECT_EQ(tool->Tables().PointEntries(), tool->GetLastLowBoneId() + 1);
    EXPECT_FLOAT_EQ(tool->GetLodNear(), wantNear);
    EXPECT_FLOAT_EQ(tool->GetLodFar(), wantFar);
    // The raised ids' front meshes.
    const cModelMesh* front = tool->GetMesh(0);
    ASSERT_NE(front, nullptr);
    EXPECT_EQ(front->GetSortBias(), 19);
    EXPECT_EQ(front->GetFlags() & 0x40u, 0u);
    EXPECT_EQ(front->GetFlags() & 0x2000u, 0x2000u);
    EXPECT_FLOAT_EQ(tool->Tables().Params(0)->maxStretch, 2.5f);
    // The live cloths take the slots' tuning.
    for (int c = 0; c < kClothSlots; ++c) {
        // Loading writes the tuning into the slots' parameters and also into the live cloths; both
        // have to agree.
        EXPECT_FLOAT_EQ(tool->Cloth(c)->maxStretch, 2.5f) << c;
        EXPECT_FLOAT_EQ(tool->Cloth(c)->followStrength, 0.005f) << c;
    }
    // The cue table goes to the object group; the expression runs in the step.
    EXPECT_EQ(cBankLog::kinds, std::vector<std::int32_t>{2});
    EXPECT_TRUE(tool->expression.GetFile().IsValid());
    tool->ToolStep();
    EXPECT_FLOAT_EQ(tool->GetBone(1)->translation.x, 0.75f);
    // Its motions come from the same root.
    fixtures::MotSpec mot;
    mot.frameCount = 10;
    // The motion number is padded to three digits, so motion 5 is "_005.mot". It is added after
    // the model has loaded: motions are fetched when asked for.
    host.Add(std::string(base) + "_005.mot", fixtures::WriteMot(mot));
    EXPECT_EQ(tool->PlayMotion(5), 1);
    EXPECT_EQ(tool->LoadMotionSlot(3, 5), 1);

    // Unloading has to give back what loading took: the one registered bank is released once and
    // the expression is no longer valid.
    tool->Unload();
    EXPECT_EQ(cBankLog::released, 1);
    EXPECT_FALSE(tool->expression.GetFile().IsValid());
    EXPECT_EQ(tool->IsLoaded(), 0);
    // Another model loads in its place, and plays a motion.
    const fixtures::WmbImage bigger = fixtures::WriteWmb(fixtures::MotionTestModel(8));
    // Replaces the host's model once the tool has let go of the first one. Eight bones instead of
    // three make a table size left over from the first load show.
    host.Add(std::string(base) + ".wmb", bigger.bytes);
    ASSERT_EQ(tool->LoadById(kRaisedId, kRoot), 1);
    EXPECT_EQ(tool->GetBoneCount(), 8);
    EXPECT_EQ(tool->Tables().PointEntries(), tool->GetLastLowBoneId() + 1);
    tool->ToolStep();
    // Without its ".wtb" the model does not load.
    gHostFiles.erase(std::string(base) + ".wtb");
    // The earlier model was loaded up to here. A failed load does not bring it back: the tool ends
    // up with no model.
    EXPECT_EQ(tool->LoadById(kRaisedId, kRoot), 0);
    EXPECT_EQ(tool->IsLoaded(), 0);
}

TEST_F(ModelToolObject, TheToolStepScrollsTexturesAndWrapsTheOffsets)
{
    constexpr std::uint32_t kScrollId = 0x60007;
    char base[256];
    ASSERT_EQ(et00fd::MakeToolPath(base, sizeof base, kScrollId, 0), 1);
    // Bones 0..20 and three meshes.
    fixtures::WmbModel row = fixtures::MotionTestModel(21);
    const fixtures::WmbMesh one = row.meshes[0];
    row.meshes.clear();
    // Three copies of the one mesh under different names, so that scrolling a single mesh can be
    // told from scrolling them all.
    for (const char* n : {"m0", "m1", "m2"}) {
        row.meshes.push_back(one);
        row.meshes.back().name = n;
    }
    const fixtures::WmbImage rowWmb = fixtures::WriteWmb(row);
    cHostFiles host;
    host.Add(std::string(base) + ".wmb", rowWmb.bytes);
    host.Add(std::string(base) + ".wtb", bank.bytes);
    et00fd* tool = MakeTool();
    ASSERT_NE(tool, nullptr);
    ASSERT_EQ(tool->Init(), 1);
    ASSERT_EQ(tool->LoadById(kScrollId, 0), 1);
    ASSERT_GE(tool->GetMeshCount(), 3);

    struct Step {
        float rateU, rateV;
        int mesh;
        float wantU, wantV;
    };
    // The offset carries over from step to step, so the order matters. U goes 0.6, then 1.2
    // wrapped to 0.2, then -0.1 wrapped to 0.9; v goes 0.25, then 0.5, and stays. Mesh -1 means
    // all meshes.
    const Step steps[] = {
        {0.6f, 0.25f, -1, 0.6f, 0.25f},
        {0.6f, 0.25f, -1, 0.2f, 0.5f},  // u wraps past 1
        {-0.3f, 0.0f, 1, 0.9f, 0.5f},   // and below 0, on mesh 1 alone
    };
    for (const Step& s : steps) {
        tool->SetScroll(s.rateU, s.rateV, s.mesh);
        tool->ToolStep();
        EXPECT_NEAR(tool->GetScrollOffset()[0], s.wantU, 1e-5f);
        EXPECT_NEAR(tool->GetScrollOffset()[1], s.wantV, 1e-5f);
        for (int m = 0; m < 3; ++m)
            if (s.mesh < 0 || s.mesh == m) {
                EXPECT_NEAR(tool->GetMesh(m)->GetUvScroll()[0], s.wantU, 1e-5f) << m;
                EXPECT_NEAR(tool->GetMesh(m)->GetUvScroll()[1], s.wantV, 1e-5f) << m;
            }
    }
    // The last step addressed mesh 1 alone, so mesh 0 still has the offset from the step before.
    EXPECT_NEAR(tool->GetMesh(0)->GetUvScroll()[0], 0.2f, 1e-5f);

    // With the scroll switch this id's meshes 0..2 follow bones 18..20.
    tool->SetScroll(0.0f, 0.0f, -1);
    tool->SetScrollSwitch(1);
    for (int m = 0; m < 3; ++m)
        tool->GetBone(18 + m)->translation = D3DXVECTOR4(0.25f * float(m), 0.125f, 0.0f, 1.0f);
    tool->ToolStep();
    for (int m = 0; m < 3; ++m) {
        // The scroll is one minus the bone's translation. Mesh 2 gets 1 - 0.5 = 0.5 in u, each
        // mesh gets 1 - 0.125 = 0.875 in v, and mesh 0 stays at 1.0 without wrapping to 0.
        EXPECT_FLOAT_EQ(tool->GetMesh(m)->GetUvScroll()[0], 1.0f - 0.25f * float(m)) << m;
        EXPECT_FLOAT_EQ(tool->GetMesh(m)->GetUvScroll()[1], 0.875f) << m;
    }
}

TEST_F(ModelToolObject, OneIdTakesItsParentsBoneAnglesInTheStep)
{
    et00fd* parent = MakeTool();
    ASSERT_NE(parent, nullptr);
    ASSERT_EQ(parent->Init(), 1);
    constexpr std::uint32_t kAngleId = 0x30002;
    char base[256];
    ASSERT_EQ(et00fd::MakeToolPath(base, sizeof base, kAngleId, 0), 1);
    // The sizes are the smallest that hold the bones used: 26 is the last bone read from the
    // parent and 60 the last one written in the child.
    const fixtures::WmbImage parentWmb = fixtures::WriteWmb(fixtures::MotionTestModel(27));
    const fixtures::WmbImage childWmb = fixtures::WriteWmb(fixtures::MotionTestModel(61));
    cHostFiles host;
    host.Add(std::string(base) + ".wmb", childWmb.bytes);
    host.Add(std::string(base) + ".wtb", bank.bytes);
    ASSERT_EQ(parent->LoadModel(parentWmb.bytes.data(), parentWmb.bytes.size(), bank.bytes.data(), bank.bytes.size()),
              1);
    // The two angles differ in size and sign, so a bone that took the wrong source shows.
    parent->GetBone(22)->rotation.x = 0.3f;
    parent->GetBone(26)->rotation.x = -0.4f;
    et00fd* tool = MakeTool();
    ASSERT_NE(tool, nullptr);
    ASSERT_EQ(tool->Init(), 1);
    ASSERT_EQ(tool->LoadById(kAngleId, 0), 1);
    tool->ToolStep(); // no parent: nothing copied
    EXPECT_FLOAT_EQ(tool->GetBone(37)->rotation.x, 0.0f);
    tool->attachParent = parent;
    tool->ToolStep();
    // One parent bone drives three child bones: 22 goes to 37, 41 and 45, and 26 to 52, 56 and 60.
    // Bone 38, between two of them, must stay as it was.
    for (int b : {37, 41, 45})
        EXPECT_FLOAT_EQ(tool->GetBone(b)->rotation.x, 0.3f) << b;
    for (int b : {52, 56, 60})
        EXPECT_FLOAT_EQ(tool->GetBone(b)->rotation.x, -0.4f) << b;
    EXPECT_FLOAT_EQ(tool->GetBone(38)->rotation.x, 0.0f);
    // TearDown destroys the tools in the order they were made, parent first, so the child must not
    // keep a pointer to it.
    tool->attachParent = nullptr;
}

TEST_F(ModelToolObject, TheDrawSwitchDrawsTheLiveClothsPoints)
{
    constexpr std::uint32_t kId = 0x20000;
    char base[256];
    ASSERT_EQ(et00fd::MakeToolPath(base, sizeof base, kId, 0), 1);
    cHostFiles host;
    host.Add(std::string(base) + ".wmb", wmb.bytes);
    host.Add(std::string(base) + ".wtb", bank.bytes);
    et00fd* tool = MakeTool();
    ASSERT_NE(tool, nullptr);
    ASSERT_EQ(tool->Init(), 1);
    ASSERT_EQ(tool->LoadById(kId, 0), 1);
    ASSERT_EQ(tool->AddPoint(0, 1), 1);
    ASSERT_EQ(tool->AddPoint(0, 2), 1);
    // Linked from both ends, parent on 2 and tip on 1, the agreement that CheckLinks asks of a
    // pair.
    ASSERT_EQ(tool->SetPointLink(0, 2, kParent, 1, nullptr), 1);
    ASSERT_EQ(tool->SetPointLink(0, 1, kTip, 2, nullptr), 1);
    // The tables are only data; the live cloth whose points are drawn is built from them here.
    ASSERT_EQ(tool->BuildCloth(0, nullptr), 1);
    ASSERT_EQ(tool->Cloth(0)->GetPointCount(), 2);

    auto linesOfStep = [&](int draw) {
        tool->SetClothDraw(draw);
        Hw::ForgetDebugPages();
        Hw::cDebugCapture capture;
        {
            // The inner scope closes the debug page before the captured text is read.
            Hw::cDebugPage page("Tool");
            tool->ToolStep();
        }
        const std::string text = capture.Text();
        int lines = 0;
        // Counts the occurrences of "line (", resuming one character after each hit so that the
        // same one is not found again.
        for (std::size_t at = text.find("line ("); at != std::string::npos; at = text.find("line (", at + 1))
            ++lines;
        return lines;
    };
    EXPECT_EQ(linesOfStep(0), 0);
    EXPECT_EQ(linesOfStep(1), 2);
}

TEST_F(ModelToolObject, TheCollisionMeshStaysUntilItsDetachedMeshesArePruned)
{
    // Two megabytes, kept apart from the object heap. It is a local of the test, so the manager is
    // shut down on the last line, before the heap goes.
    Hw::cHeapSystem colHeap;
    ASSERT_EQ(colHeap.Create(2u << 20), 1);
    ASSERT_EQ(ColMeshManager::Startup(&colHeap), 1);
    constexpr std::uint32_t kId = 0x20000;
    char base[256];
    ASSERT_EQ(et00fd::MakeToolPath(base, sizeof base, kId, 0), 1);
    fixtures::ColBlockSpec floor;
    fixtures::AddColFloorQuad(floor, {-2.0f, 0.0f, -2.0f}, 4.0f, 4.0f);
    cHostFiles host;
    host.Add(std::string(base) + ".wmb", wmb.bytes);
    host.Add(std::string(base) + ".wtb", bank.bytes);
    host.Add(std::string(base) + ".col", fixtures::BuildColBlock(floor));
    et00fd* tool = MakeTool();
    ASSERT_NE(tool, nullptr);
    ASSERT_EQ(tool->Init(), 1);
    // The address of this member is the key under which the manager lists the tool's meshes, and
    // it stays the same across loads.
    const cColMeshOwner* owner = &tool->colOwner;

    ASSERT_EQ(tool->LoadById(kId, 0), 1);
    EXPECT_EQ(ColMeshManager::HasOwnerMeshes(owner), 1);
    EXPECT_NE(ColMeshManager::FindByOwner(owner, nullptr), nullptr);
    // Unloaded, the mesh is detached: out of the lookups, its block kept.
    tool->Unload();
    // The two queries differ on purpose: HasOwnerMeshes still counts a detached mesh, while
    // FindByOwner passes it over.
    EXPECT_EQ(ColMeshManager::HasOwnerMeshes(owner), 1);
    EXPECT_EQ(ColMeshManager::FindByOwner(owner, nullptr), nullptr);
    // An update alone does not remove the detached mesh: the load that follows still finds it
    // listed.
    ColMeshManager::UpdateAll();
    {
        // Loaded again before the prune, the model comes without its mesh.
        Hw::cDebugCapture capture;
        ASSERT_EQ(tool->LoadById(kId, 0), 1);
        EXPECT_NE(capture.Text().find("still listed"), std::string::npos) << capture.Text();
    }
    ColMeshManager::Prune();
    // Zero after the prune also shows that the load in between added no mesh of its own.
    EXPECT_EQ(ColMeshManager::HasOwnerMeshes(owner), 0);
    ASSERT_EQ(tool->LoadById(kId, 0), 1);
    EXPECT_EQ(ColMeshManager::HasOwnerMeshes(owner), 1);
    tool->Unload();
    ColMeshManager::Prune();
    EXPECT_EQ(ColMeshManager::HasOwnerMeshes(owner), 0);
    // Runs after the prune, when the mesh is no longer listed, and before Shutdown, while the
    // manager still exists.
    tool->ToolStep(); // frees the detached block
    ColMeshManager::Shutdown();
}

TEST_F(ModelToolObject, SavedDumpsLoadBackThroughTheHost)
{
    constexpr std::uint32_t kId = 0x20000;
    char base[256];
    ASSERT_EQ(et00fd::MakeToolPath(base, sizeof base, kId, 2), 1);
    cHostFiles host;
    host.Add(std::string(base) + ".wmb", wmb.bytes);
    host.Add(std::string(base) + ".wtb", bank.bytes);
    fixtures::MotSpec mot;
    mot.frameCount = 10;
    host.Add(std::string(base) + "_004.mot", fixtures::WriteMot(mot));
    et00fd* tool = MakeTool();
    ASSERT_NE(tool, nullptr);
    ASSERT_EQ(tool->Init(), 1);
    ASSERT_EQ(tool->LoadById(kId, 2), 1);
    // The playing motion is part of the sequence file's name: motion 4 and number 3 make
    // "_004_3.seq.bed".
    ASSERT_EQ(tool->PlayMotion(4), 1);
    cTables& t = tool->Tables();

    // The sequence: a window record saved, cleared and read back.
    ASSERT_EQ(tool->InsertSeq(1, 0), 1);
    t.SeqRecord(1, 0)[0x0C] = 0x2A;
    ASSERT_EQ(tool->SaveSeq(3, 2), 1);
    EXPECT_EQ(gHostFiles.count(std::string(base) + "_004_3.seq.bed"), 1u);
    // Emptied so that the record checked next can come only from the stored file.
    t.ResetSeq();
    ASSERT_EQ(tool->LoadSeq(3, 2), 1);
    ASSERT_EQ(t.SeqCount(1), 1);
    EXPECT_EQ(t.SeqRecord(1, 0)[0x0C], 0x2A);

    // A point table: saved from slot 1, read into slot 6.
    ASSERT_EQ(tool->AddPoint(1, 2), 1);
    const float rest[3] = {0.5f, -0.25f, 0.0f};
    ASSERT_EQ(tool->SetPointShape(1, 2, 1.25f, rest), 1);
    // The 0 and 1 after the kind go into the file name, as in "_0_1.clh.bed"; the next number is
    // the table slot and the last the root. The load below uses the same name with slot 6.
    ASSERT_EQ(tool->SaveClothFile(et00fd::kClp, 0, 1, 1, false, 2), 1);
    // The false flag does not ask for empty tables, so nothing is stored and the result is 0.
    EXPECT_EQ(tool->SaveClothFile(et00fd::kClh, 0, 1, 1, false, 2), 0) << "no spheres, no file";
    EXPECT_EQ(gHostFiles.count(std::string(base) + "_0_1.clh.bed"), 0u);
    ASSERT_EQ(tool->LoadClothFile(et00fd::kClp, 0, 1, 6, 2), 1);
    // The point returns on bone 2, the bone it was saved from, in the other slot. The count of 1
    // at the end shows that no other bone gained one.
    ASSERT_NE(t.Point(6, 2), nullptr);
    EXPECT_FLOAT_EQ(t.Point(6, 2)->maxAngle, 1.25f);
    EXPECT_FLOAT_EQ(t.Point(6, 2)->restOffset[1], -0.25f);
    EXPECT_EQ(t.CountPoints(6), 1);
}

} // namespace
