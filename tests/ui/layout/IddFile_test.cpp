// The layout file read in place: the bind check over IddWriter images (a
// table of corrupt ones refused), the keyed table views, and node records
// filled with the block defaults and the present blocks.

#include "LayoutTestSupport.h"

#include "file/archive/ByteLoad.h"
#include "fixtures/Corruption.h"
#include "ui/layout/IdNodeRecord.h"
#include "ui/layout/IdSectionView.h"
#include "ui/layout/IddCheck.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>

namespace {

using fixtures::Bytes;
using fixtures::IddImage;
using fixtures::SetLE32;
using layout_test::SmallLayout;

float F32(const std::uint8_t* p)
{
    return ByteLoad::LEF32(p);
}
std::uint32_t U32(const std::uint8_t* p)
{
    return ByteLoad::LE32(p);
}
// Copies the float in host byte order, so a value written here reads back the same through F32 on
// a little-endian host. The memcpy puts no alignment demand on the pointer.
void SetF32At(std::uint8_t* p, float v)
{
    std::memcpy(p, &v, 4);
}

TEST(IddCheck, AWrittenLayoutHoldsTogether)
{
    const IddImage img = fixtures::WriteIdd(SmallLayout());
    // The capture has to exist before Check runs, since its text is read afterwards both for the
    // failure message and for the test that a sound file logs nothing.
    Hw::cDebugCapture capture;
    const Idd::cCheckResult r = Idd::Check(img.bytes.data(), img.bytes.size(), "small");
    EXPECT_TRUE(r.ok) << capture.Text();
    EXPECT_EQ(r.scenes, 2u);
    EXPECT_EQ(r.patterns, 2u);
    EXPECT_EQ(r.textures, 2u);
    EXPECT_TRUE(r.fourthTable);
    EXPECT_TRUE(capture.Text().empty());
}

TEST(IddCheck, AFileWithoutTexturesPatternsOrScenesHoldsTogether)
{
    fixtures::IddSpec spec;
    // With this off and nothing added to the spec, all three counts come out as zero, and zero
    // counts are a valid file rather than a refusal.
    spec.patternTable = false;
    const IddImage img = fixtures::WriteIdd(spec);
    const Idd::cCheckResult r = Idd::Check(img.bytes.data(), img.bytes.size(), "empty");
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.scenes + r.patterns + r.textures, 0u);
}

// Each case corrupts one field of the small layout; the check refuses the
// image with one line naming it.
struct cCorruptCase {
    const char* name;
    // Takes the written image for its recorded offsets and a separate copy of the bytes to damage,
    // so the image itself stays intact for the next case.
    std::function<void(const IddImage&, Bytes&)> corrupt;
    // A fragment to be found somewhere in the logged line, not the whole message.
    const char* fault;
};

// Overwrites a block offset in the header of node 1 of scene 0. The offset counts from the start
// of that node's header, not from the start of the file, so a caller aiming at a file position
// must subtract img.nodes[0][1].
void SetNodeBlock(const IddImage& img, Bytes& b, int block, std::uint32_t offset)
{
    SetLE32(b, img.nodes[0][1] + Idd::BlockWordAt(block), offset);
}

// Gives the position within the file of a block in scene 0, ready to index the bytes. The block
// must be one the node really has: the cases below use block C of node 1 and block F of node 2.
std::size_t BlockOf(const IddImage& img, int node, int block)
{
    return img.blocks[0][node][block];
}

// Several values are chosen so that 32-bit arithmetic in the check would wrap and look small. An
// offset of 0xfffffff0 plus 16 is 0, and 0x40000000 pattern records of 8 bytes come to 2^33, which
// is also 0 in 32 bits. Others go just one step over a limit: 33 keys, or texture 2 in a bank of
// two. The pattern records follow a 4-byte count, which is why the first is reached at patternList
// + 4 and the second at patternList + 12.
const cCorruptCase kCorrupt[] = {
    {"texture table past the end", [](const IddImage&, Bytes& b) { SetLE32(b, Idd::kTextureTableAt, 0xfffffff0u); },
     "texture table"},
    {"pattern table past the end",
     [](const IddImage&, Bytes& b) { SetLE32(b, Idd::kPatternTableAt, static_cast<std::uint32_t>(b.size() - 4)); },
     "pattern table"},
    {"scene table past the end", [](const IddImage&, Bytes& b) { SetLE32(b, Idd::kSceneTableAt, 0x80000000u); },
     "scene table"},
    {"scene count past the end",
     [](const IddImage& i, Bytes& b) { SetLE32(b, i.sceneTable + Idd::kTableCountAt, 0x20000000u); }, "scene table"},
    {"scene offset past the end",
     [](const IddImage& i, Bytes& b) { SetLE32(b, i.sceneTable + Idd::kTableRecordsAt + 4, 0xffffff00u); }, "scene at"},
    {"texture bank offset past the end",
     [](const IddImage& i, Bytes& b) { SetLE32(b, i.textureTable + Idd::kTableRecordsAt + 4, 0x7ffffff0u); },
     "texture bank"},
    {"texture bank broken", [](const IddImage& i, Bytes& b) { SetLE32(b, i.bank + 8, 0x10000); }, "does not hold"},
    {"pattern list past the end",
     [](const IddImage& i, Bytes& b) { SetLE32(b, i.patternTable + Idd::kTableRecordsAt + 4, 0xfffffffcu); },
     "pattern list"},
    {"pattern count past the end", [](const IddImage& i, Bytes& b) { SetLE32(b, i.patternList, 0x40000000u); },
     "pattern records"},
    {"cell count past the end",
     [](const IddImage& i, Bytes& b) { fixtures::SetLE(b, i.patternList + 4 + Idd::kPatternCellCountAt, 0xffff, 2); },
     "pattern cells"},
    {"cells offset past the end",
     [](const IddImage& i, Bytes& b) { fixtures::SetLE(b, i.patternList + 12 + Idd::kPatternCellsAt, 0xfff0, 2); },
     "pattern cells"},
    {"cell texture past the bank",
     [](const IddImage& i, Bytes& b) { fixtures::SetLE(b, i.cells[0] + Idd::kCellTextureAt, 2, 2); }, "uses texture 2"},
    {"node count past the end",
     [](const IddImage& i, Bytes& b) { SetLE32(b, i.scenes[1] + Idd::kSceneNodeCountAt, 200); }, "node offsets"},
    {"node offset past the end",
     [](const IddImage& i, Bytes& b) { SetLE32(b, i.scenes[0] + Idd::kSceneNodesAt + 8, 0xfffffff8u); }, "node header"},
    {"node header cut by the end",
     [](const IddImage& i, Bytes& b) {
         // Node offsets count from the scene, so subtracting scenes[0] puts the header exactly 100
         // bytes before the end of the file. Its start is inside and only its tail is not, so a
         // check of the start alone would let it through.
         SetLE32(b, i.scenes[0] + Idd::kSceneNodesAt + 8, static_cast<std::uint32_t>(b.size() - 100 - i.scenes[0]));
     },
     "node header"},
    {"block offset past the end", [](const IddImage& i, Bytes& b) { SetNodeBlock(i, b, Idd::kBlockH, 0x7ffffff0u); },
     "block H"},
    {"block cut by the end",
     [](const IddImage& i, Bytes& b) {
         // Block E then starts 16 bytes before the end, too few for the block, whose base values
         // and flags alone take more. The offset itself is in range, unlike in the block H case
         // above.
         SetNodeBlock(i, b, Idd::kBlockE, static_cast<std::uint32_t>(b.size() - 16 - i.nodes[0][1]));
     },
     "block E"},
    {"33 position keys",
     [](const IddImage& i, Bytes& b) { SetLE32(b, BlockOf(i, 1, Idd::kBlockC) + IdPositionBlock::kKeyCount, 33); },
     "position keys"},
    {"33 path points",
     [](const IddImage& i, Bytes& b) { SetLE32(b, BlockOf(i, 1, Idd::kBlockC) + IdPositionBlock::kPointCount, 33); },
     "path points"},
    {"33 alpha keys",
     [](const IddImage& i, Bytes& b) { b[BlockOf(i, 2, Idd::kBlockF) + IdColorBlock::kAlphaKeyCount] = 33; },
     "alpha keys"},
};

TEST(IddCheck, CorruptFilesAreRefusedWithOneLine)
{
    const IddImage img = fixtures::WriteIdd(SmallLayout());
    for (const cCorruptCase& c : kCorrupt) {
        // A fresh copy for each case, so that one corruption never hides or causes the fault
        // expected of another.
        Bytes bytes = img.bytes;
        c.corrupt(img, bytes);
        // An exact-size copy, so that ASan sees any read past it.
        std::unique_ptr<std::uint8_t[]> copy(new std::uint8_t[bytes.size()]);
        std::memcpy(copy.get(), bytes.data(), bytes.size());
        // Made anew in each round, so the text holds only what this one check logged.
        Hw::cDebugCapture capture;
        EXPECT_FALSE(Idd::Check(copy.get(), bytes.size(), "bad.idd").ok) << c.name;
        EXPECT_NE(capture.Text().find("[IdDataManager] bad.idd refused: "), std::string::npos) << c.name;
        EXPECT_NE(capture.Text().find(c.fault), std::string::npos) << c.name << ": " << capture.Text();
        const std::string& text = capture.Text();
        // The first and the last place of the tag are the same only if it occurs once. The earlier
        // search for the refusal has already ruled out that both are npos.
        EXPECT_EQ(text.find("[IdDataManager]"), text.rfind("[IdDataManager]")) << c.name << ": one line\n" << text;
    }
}

// A scene of more nodes than a group holds is never built: the file binds,
// the scene is counted as unbuildable and its node offsets go unread, even
// when their table or the nodes would lie past the end.
TEST(IddCheck, AnOversizeSceneIsCountedAndTheFileStillBinds)
{
    const IddImage img = fixtures::WriteIdd(SmallLayout());
    struct cCase {
        // Written over the node count of scene 0; the nodes in the image stay as they are.
        std::uint32_t nodes;
        std::uint32_t unbuildable;
    } const cases[] = {{3, 0}, {257, 1}, {0xffffffffu, 1}};
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.nodes);
        Bytes bytes = img.bytes;
        // A count of 3 is the scene's own and changes nothing. The other two are over the limit,
        // so the scene is skipped before its offsets are looked at. Compare the count of 200 among
        // the corrupt cases: it is under the limit, so its offsets are checked and the file is
        // refused.
        SetLE32(bytes, img.scenes[0] + Idd::kSceneNodeCountAt, c.nodes);
        std::unique_ptr<std::uint8_t[]> copy(new std::uint8_t[bytes.size()]);
        std::memcpy(copy.get(), bytes.data(), bytes.size());
        Hw::cDebugCapture capture;
        const Idd::cCheckResult r = Idd::Check(copy.get(), bytes.size(), "big");
        EXPECT_TRUE(r.ok) << capture.Text();
        // The oversize scene is still part of the total; unbuildableScenes counts it a second time
        // rather than moving it out.
        EXPECT_EQ(r.scenes, 2u);
        EXPECT_EQ(r.unbuildableScenes, c.unbuildable);
    }
}

TEST(IddCheck, KeyCountsOfScaleAndRotationBlocksAreCapped)
{
    for (int block : {Idd::kBlockD, Idd::kBlockE}) {
        fixtures::IddSpec spec = SmallLayout();
        fixtures::IddScaleBlockSpec scale;
        // One more than the 32 keys a block may have.
        scale.keyCount = 33;
        fixtures::IddRotationBlockSpec rotation;
        rotation.keyCount[2] = 0x121; // read as a byte: 33
        // Both specs are built in each round, but only the one belonging to this block goes into
        // the node.
        spec.scenes[0].nodes[0].blocks[block] = block == Idd::kBlockD ? scale.Image() : rotation.Image();
        const IddImage img = fixtures::WriteIdd(spec);
        Hw::cDebugCapture capture;
        EXPECT_FALSE(Idd::Check(img.bytes.data(), img.bytes.size(), "keys").ok) << block;
        // Sets just the low byte of the count. For the rotation block 0x121 becomes 0x120, so the
        // file passes although the full number is 288: only the low byte, 32, is held against the
        // cap.
        spec.scenes[0].nodes[0].blocks[block]->at(block == Idd::kBlockD ? IdScaleBlock::kKeyCount
                                                                        : IdRotationBlock::kKeyCounts + 8) = 32;
        // The image is written again from the changed spec, so the two checks differ in that one
        // byte of the block.
        const IddImage fine = fixtures::WriteIdd(spec);
        EXPECT_TRUE(Idd::Check(fine.bytes.data(), fine.bytes.size(), "keys").ok) << block << " with 32 keys";
    }
}

TEST(IddCheck, TruncationsAndBitFlipsNeverReadOutside)
{
    const IddImage img = fixtures::WriteIdd(SmallLayout());
    Hw::cDebugCapture capture;
    auto check = [](const Bytes& b) {
        std::unique_ptr<std::uint8_t[]> copy(new std::uint8_t[b.size() + 1]);
        // An empty vector may give a null data pointer, which memcpy must not be handed even for
        // zero bytes.
        if (!b.empty())
            std::memcpy(copy.get(), b.data(), b.size());
        return Idd::Check(copy.get(), b.size(), "cut").ok;
    };
    fixtures::ForEachTruncation(img.bytes, 7, [&](const Bytes& b) {
        // A file that ends before the fourth table must be refused. Longer prefixes are passed
        // over, since nothing is claimed about them here.
        if (b.size() < img.fourthTable) {
            EXPECT_FALSE(check(b)) << b.size() << " bytes";
        }
    });
    // No verdict is expected of a single flip, as it may hit a field the check reads or one it
    // does not. The total only shows that the check does not refuse everything.
    int accepted = 0;
    fixtures::ForEachBitFlip(img.bytes, 119, 400, [&](const Bytes& b) { accepted += check(b) ? 1 : 0; });
    EXPECT_GT(accepted, 0) << "flips in unread fields are harmless";
}

// The views return pointers into img.bytes, so the tests compare addresses, and the bytes must not
// be reallocated once the views are attached.
class IddViews : public ::testing::Test {
protected:
    void SetUp() override
    {
        img = fixtures::WriteIdd(SmallLayout());
        // Attach gets a pointer and no size, so the views depend on the bounds having been checked
        // first. The assertion ends SetUp on a refusal, before anything is attached.
        ASSERT_TRUE(Idd::Check(Data(), img.bytes.size(), "views").ok);
        scenes.Attach(Data() + img.sceneTable);
        patterns.Attach(Data() + img.patternTable);
    }
    const std::uint8_t* Data() const { return img.bytes.data(); }
    // Declared before the views and therefore destroyed after them.
    IddImage img;
    IdSectionView scenes;
    IdSectionViewFirst patterns;
};

TEST_F(IddViews, ScenesAreFoundByTheirSixteenBitIdTheFirstOfTwoWinning)
{
    EXPECT_EQ(scenes.Find(201), Data() + img.scenes[0]);
    EXPECT_EQ(scenes.Find(5), Data() + img.scenes[1]);
    EXPECT_EQ(scenes.Find(6), nullptr);

    fixtures::IddSpec spec = SmallLayout();
    spec.scenes.push_back({201, {}, {}});
    // Cut to 16 bits this id would be 1. Find(1) still gives null below, so the stored id is
    // compared in full and not shortened to match.
    spec.scenes.push_back({0x10001, {}, {}});
    const IddImage twice = fixtures::WriteIdd(spec);
    IdSectionView view;
    view.Attach(twice.bytes.data() + twice.sceneTable);
    EXPECT_EQ(view.Find(201), twice.bytes.data() + twice.scenes[0]) << "the first of two records";
    EXPECT_EQ(view.Find(1), nullptr) << "0x10001 is never found by a 16-bit id";
}

TEST_F(IddViews, AnEmptyTableFindsNothingAndGivesNoFirstItem)
{
    fixtures::IddSpec spec;
    spec.patternTable = false;
    const IddImage empty = fixtures::WriteIdd(spec);
    IdSectionView view;
    EXPECT_EQ(view.Find(0), nullptr) << "not attached";
    view.Attach(nullptr);
    EXPECT_FALSE(view.IsAttached());
    view.Attach(empty.bytes.data() + empty.sceneTable);
    EXPECT_EQ(view.Count(), 0u);
    EXPECT_EQ(view.Find(0), nullptr);
    IdSectionViewFirst first;
    first.Attach(empty.bytes.data() + empty.patternTable);
    // Being attached says only that there is a table, not that it has records, so a caller has to
    // test FirstItem for null as well.
    EXPECT_TRUE(first.IsAttached());
    EXPECT_EQ(first.FirstItem(), nullptr);
    EXPECT_EQ(first.FirstRecords(), nullptr);

    EXPECT_EQ(patterns.FirstItem(), Data() + img.patternList);
    // The item begins with its 32-bit record count, 2 here, and the records follow 4 bytes later.
    EXPECT_EQ(patterns.FirstRecords(), Data() + img.patternList + 4);
    EXPECT_EQ(U32(patterns.FirstItem()), 2u);
}

TEST(IdNodeRecord, ANodeWithoutBlocksTakesEveryDefault)
{
    const IddImage img = fixtures::WriteIdd(SmallLayout());
    IdNodeRecord r;
    r.Clear();
    EXPECT_EQ(r.unused, 4.0f);
    // Node 0 of the scene has no blocks, so everything except the header must come from the
    // defaults. The 3 is the scene's node count, against which the tree indices are judged.
    r.Fill(img.bytes.data() + img.nodes[0][0], 3);
    EXPECT_EQ(r.fileNode, img.bytes.data() + img.nodes[0][0]);
    const std::uint8_t* c = r.Block(Idd::kBlockC);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(F32(c + IdPositionBlock::kBase + 4 * i), 0.0f) << "position at the origin";
    EXPECT_EQ(U32(c + IdPositionBlock::kFlags), 0x05000000u) << "no keys";
    const std::uint8_t* d = r.Block(Idd::kBlockD);
    EXPECT_EQ(F32(d + IdScaleBlock::kBase), 100.0f);
    EXPECT_EQ(F32(d + IdScaleBlock::kBase + 4), 100.0f);
    EXPECT_EQ(U32(d + IdScaleBlock::kFlags), 0x04640000u);
    const std::uint8_t* e = r.Block(Idd::kBlockE);
    EXPECT_EQ(F32(e + IdRotationBlock::kBase + 8), 0.0f);
    EXPECT_EQ(U32(e + IdRotationBlock::kFlags + 8), 0x04000000u);
    const std::uint8_t* f = r.Block(Idd::kBlockF);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(F32(f + IdColorBlock::kBase + 4 * i), 255.0f) << "white and opaque";
    // Byte 44 is the twelfth float of the colour keys, so the default white reaches well into the
    // key array and not just the base colour.
    EXPECT_EQ(F32(f + IdColorBlock::kColourKeys + 44), 255.0f);
    EXPECT_EQ(r.Block(Idd::kBlockF)[IdColorBlock::kAlphaKeyCount], 0);
    const std::uint8_t* g = r.Block(Idd::kBlockG);
    EXPECT_EQ(U32(g + IdTilingBlock::kSegments), 1u);
    EXPECT_EQ(F32(g + IdTilingBlock::kSpread), 4.0f);
    EXPECT_EQ(F32(g + IdTilingBlock::kRepeat + 4), 1.0f);
    const std::uint8_t* h = r.Block(Idd::kBlockH);
    EXPECT_EQ(ByteLoad::LE16(h + IdEmitterBlock::kLifetime), 60);
    EXPECT_EQ(F32(h + IdEmitterBlock::kScale + 8), 1.0f);
    // Byte 30 is the sixteenth 16-bit key value.
    EXPECT_EQ(ByteLoad::LE16(h + IdEmitterBlock::kKeyValues + 30), 255);
    // Blocks A and B share one layout and must get the same defaults.
    for (int b : {Idd::kBlockA, Idd::kBlockB}) {
        EXPECT_EQ(U32(r.Block(b) + IdPatternBlock::kSpeed), 100u);
        EXPECT_EQ(F32(r.Block(b) + IdPatternBlock::kEffectRate), 1.0f);
    }
    // The header is taken from the file even when all blocks are defaults: the node's number and
    // its link to child 1 are the written ones, and -1 stands for no parent.
    EXPECT_EQ(U32(r.Header() + Idd::kNodeNumberAt), 1u);
    EXPECT_EQ(r.Link(Idd::kNodeFirstChildAt), 1);
    EXPECT_EQ(r.Link(Idd::kNodeParentAt), -1);
}

TEST(IdNodeRecord, PresentBlocksAreCopiedWholeAndRestoredOneByOne)
{
    const IddImage img = fixtures::WriteIdd(SmallLayout());
    // Node 1 has a block C but no block D, which gives both outcomes of RestoreBlock below.
    const std::uint8_t* node = img.bytes.data() + img.nodes[0][1];
    IdNodeRecord r;
    r.Clear();
    r.Fill(node, 3);
    const std::uint8_t* c = r.Block(Idd::kBlockC);
    EXPECT_EQ(F32(c + IdPositionBlock::kBase + 4), 20.0f);
    EXPECT_EQ(U32(c + IdPositionBlock::kKeyCount), 2u);
    EXPECT_EQ(U32(c + IdPositionBlock::kKeys + 12), 30u);
    EXPECT_EQ(std::memcmp(c, img.bytes.data() + img.blocks[0][1][Idd::kBlockC], IdPositionBlock::kSize), 0);

    // These edits touch the record's own copy and not the file bytes, which is why block C can be
    // brought back from 99 to 10.
    SetF32At(r.Block(Idd::kBlockC) + IdPositionBlock::kBase, 99.0f);
    SetF32At(r.Block(Idd::kBlockD) + IdScaleBlock::kBase, 50.0f);
    EXPECT_EQ(r.RestoreBlock(Idd::kBlockC), 1);
    EXPECT_EQ(F32(r.Block(Idd::kBlockC) + IdPositionBlock::kBase), 10.0f) << "back from the file";
    EXPECT_EQ(r.RestoreBlock(Idd::kBlockD), 0) << "absent in the file";
    EXPECT_EQ(F32(r.Block(Idd::kBlockD) + IdScaleBlock::kBase), 50.0f) << "left as it was";
    // One past the last block index: it is answered with 0, the same as an absent block.
    EXPECT_EQ(r.RestoreBlock(Idd::kBlockCount), 0);
}

// Whatever a reused record held, Fill writes every byte of its node: the
// file's header, each present block from the file and each absent one from
// the defaults, as a cleared record filled the same way.
TEST(IdNodeRecord, FillWritesTheWholeNodeOverAnyOldBytes)
{
    const IddImage img = fixtures::WriteIdd(SmallLayout());
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const std::uint8_t* node = img.bytes.data() + img.nodes[0][static_cast<std::size_t>(i)];
        IdNodeRecord fresh;
        fresh.Clear();
        fresh.Fill(node, 3);
        IdNodeRecord reused;
        // A byte that Fill failed to write would keep this pattern and show up in the comparison
        // with the fresh record.
        std::memset(reused.node, 0xAB, sizeof reused.node);
        reused.ClearFields();
        reused.Fill(node, 3);
        EXPECT_EQ(std::memcmp(reused.node, fresh.node, sizeof fresh.node), 0);
        for (int b = 0; b < Idd::kBlockCount; ++b) {
            // Null means the file has no such block for this node; the expected bytes are then
            // those at the same place in the defaults.
            const std::uint8_t* from = fresh.FileBlock(b);
            const std::uint8_t* expected = from != nullptr ? from : IdNodeRecord::Defaults() + IdNodeRecord::BlockAt(b);
            EXPECT_EQ(std::memcmp(reused.Block(b), expected, Idd::kBlockSizes[b]), 0) << "block " << b;
        }
    }
}

TEST(IdNodeRecord, TreeIndicesOutsideTheSceneReadAsNone)
{
    fixtures::IddSpec spec = SmallLayout();
    fixtures::IddNode& n = spec.scenes[0].nodes[2];
    // The scene has three nodes, so valid indices are 0 to 2, and 3 is the first one outside.
    n.parent = 3;
    n.firstChild = -2;
    // In range and therefore kept, although this is node 2 itself: indices are tested for range
    // only, not for loops, so code that follows links cannot count on reaching an end.
    n.next = 2;
    n.prev = -1;
    n.self = 32767;
    const IddImage img = fixtures::WriteIdd(spec);
    // The check lets bad indices through, so it is the record, filled with the right node count,
    // that turns them into -1.
    ASSERT_TRUE(Idd::Check(img.bytes.data(), img.bytes.size(), "tree").ok) << "indices do not refuse a file";
    IdNodeRecord r;
    r.Fill(img.bytes.data() + img.nodes[0][2], 3);
    EXPECT_EQ(r.Link(Idd::kNodeParentAt), -1);
    EXPECT_EQ(r.Link(Idd::kNodeFirstChildAt), -1);
    EXPECT_EQ(r.Link(Idd::kNodeNextAt), 2);
    EXPECT_EQ(r.Link(Idd::kNodePrevAt), -1);
    EXPECT_EQ(r.Link(Idd::kNodeSelfAt), -1);
}

} // namespace
