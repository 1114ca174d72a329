#pragma once
// The editable tables of the model tool: per cloth slot a point table (one
// ".clp" record per bone id), 32 collision spheres, 16 wind sources and the
// ".clp" header's parameters; and the sequence work area (the five ".seq"
// tables with room for 128 records each). The tables pack into the images
// that cCloth and cSeqPlayer read, dump as ".bed" text and load back from
// the blocks of a parsed dump; every loader takes the block's size and
// reads only what fits.

#include "model/cSeqPlayer.h"

#include <cstddef>
#include <cstdint>

class cBedWriter;

namespace ModelTool {

constexpr int kClothSlots = 8;
constexpr int kSpheres = 32;
constexpr int kWinds = 16;
constexpr int kMaxBoneId = 1023;
constexpr int kMaxBuiltPoints = 255;
constexpr std::uint16_t kNoBone = 4095;
// Older dumps mark an absent bone with 255.
constexpr std::uint32_t kOldNoBone = 255;
constexpr std::uint16_t kBoneMask = 0xFFF;
constexpr std::size_t kClpHeaderBytes = 80;
constexpr float kPointMaxAngle = 3.1415927f;
constexpr int kSeqHeaderWords = 16;

// One ".clp" point record (28 bytes).
struct cPointRecord {
    std::uint16_t ownBone;
    std::uint16_t parentBone;
    std::uint16_t tipBone;
    std::uint16_t sideBone;
    std::uint16_t quadBone;
    std::uint16_t followBone;
    float maxAngle;
    float restOffset[3];
};
static_assert(sizeof(cPointRecord) == 28);

// The links of a point, in record order after the own bone.
enum eLink { kParent, kTip, kSide, kQuad, kFollow, kLinks };

// One ".clh" sphere record (36 bytes).
struct cSphereRecord {
    std::uint16_t boneA;
    std::uint16_t boneB;
    float t;
    float radius;
    float offsetA[3];
    float offsetB[3];
};
static_assert(sizeof(cSphereRecord) == 36);

// One ".clw" wind source record (56 bytes).
struct cWindRecord {
    std::uint32_t kind;
    std::int32_t bone;
    float pointA[3];
    float pointB[3];
    float radius;
    float baseStrength;
    float period;
    float amplitude;
    float phaseSpeed;
    float pause;
};
static_assert(sizeof(cWindRecord) == 56);

// The ".clp" header (80 bytes); count is the number of points that follow.
struct cClothHeader {
    std::uint32_t count;
    float angleBlend;
    float velocityKeep;
    float sideStiffness;
    std::uint16_t outerIterations;
    std::uint16_t innerIterations;
    float collisionMargin;
    float gravity[3];
    std::int32_t gravityFrame;
    float parentPull;
    float blockA[3];
    std::int32_t blockBone;
    float blockB[3];
    float blockC;
    float pushOut;
};
static_assert(sizeof(cClothHeader) == kClpHeaderBytes);

// A slot's parameters: the header's and two the tool keeps itself.
struct cClothSlotParams {
    cClothHeader header;
    float maxStretch;
    float followStrength;
};

// The defaults of a reset slot for the object id (two costume ids take a
// longer stretch and a follow pull).
cClothSlotParams DefaultParams(std::uint32_t objectId);
cPointRecord EmptyPoint();
cSphereRecord EmptySphere();
cWindRecord EmptyWind();

// The point image cCloth reads: header and packed points.
struct cClothImage {
    cClothHeader header;
    cPointRecord points[kMaxBuiltPoints];
};
struct cSphereImage {
    std::uint32_t count;
    cSphereRecord spheres[kSpheres];
};
struct cWindImage {
    std::uint32_t count;
    cWindRecord winds[kWinds];
};

class cTables {
public:
    cTables();
    ~cTables();
    cTables(const cTables&) = delete;
    cTables& operator=(const cTables&) = delete;

    // Point tables of entries records per slot (last bone id + 1, at most
    // 1024) from the object heap, else the default heap; all empty.
    int AllocPoints(int entries);
    void FreePoints();
    int PointEntries() const { return entries_; }
    // The packed point image of a slot (allocated with the point tables).
    cClothImage* Image(int slot) { return ValidSlot(slot) && images_ != nullptr ? &images_[slot] : nullptr; }
    cSphereImage* SphereImage(int slot) { return ValidSlot(slot) ? &sphereImages_[slot] : nullptr; }
    cWindImage* WindImage(int slot) { return ValidSlot(slot) ? &windImages_[slot] : nullptr; }

    // Every point cleared, spheres and winds emptied, default parameters.
    void ResetSlot(int slot, std::uint32_t objectId);
    // The record of a bone, or null for a bad slot or bone id.
    cPointRecord* Entry(int slot, int bone);
    const cPointRecord* Entry(int slot, int bone) const;
    // The record when the bone has a point, else null.
    cPointRecord* Point(int slot, int bone);
    const cPointRecord* Point(int slot, int bone) const;
    // Gives a bone a point with empty links (0 for a bad slot or bone id).
    int AddPoint(int slot, int bone);
    // Own bone and the links 4095, max angle pi, rest offset (0, -0.1, 0).
    void ClearPoint(int slot, int bone);
    // Drops links to bones without a point, and parent and tip links that
    // the partner does not return.
    void CheckLinks(int slot);
    int CountPoints(int slot) const;

    cSphereRecord* Spheres(int slot) { return ValidSlot(slot) ? spheres_[slot] : nullptr; }
    cWindRecord* Winds(int slot) { return ValidSlot(slot) ? winds_[slot] : nullptr; }
    void CopySpheres(int from, int to);
    void CopyWinds(int from, int to);

    cClothSlotParams* Params(int slot) { return ValidSlot(slot) ? &params_[slot] : nullptr; }
    // The slot's header to or from an 80-byte block.
    void GetParams(int slot, void* header80) const;
    void SetParams(int slot, const void* header80);

    // The packed images (empty records removed, order kept); 0 points when
    // the slot has more than kMaxBuiltPoints.
    int PackPoints(int slot, cClothImage* out) const;
    int PackSpheres(int slot, cSphereImage* out) const;
    int PackWinds(int slot, cWindImage* out) const;

    // Dumps; with writeEmpty clear an empty table writes nothing (0).
    int DumpClp(int slot, bool writeEmpty, cBedWriter& out) const;
    int DumpClh(int slot, bool writeEmpty, cBedWriter& out) const;
    int DumpClw(int slot, bool writeEmpty, cBedWriter& out) const;
    void DumpSeq(cBedWriter& out);

    // Loads from a parsed dump; 0 when the block does not hold the table.
    int LoadClp(int slot, const void* block, std::size_t size);
    int LoadClh(int slot, const void* block, std::size_t size);
    int LoadClw(int slot, const void* block, std::size_t size);
    int LoadSeq(const void* block, std::size_t size);

    // The sequence work area. Insert shifts the records from index up (the
    // index within the count, the count below 128); delete shifts down;
    // clear zeroes one record. 0 when refused.
    void ResetSeq();
    int InsertSeq(int table, int index);
    int DeleteSeq(int table, int index);
    int ClearSeq(int table, int index);
    int SeqCount(int table) const;
    std::uint8_t* SeqRecord(int table, int index);
    // Packs the tables into the image; answers its size.
    std::size_t PackSeq();
    const std::uint8_t* SeqImage() const { return seqImage_; }

    static bool ValidSlot(int slot) { return slot >= 0 && slot < kClothSlots; }

private:
    static constexpr std::size_t kSeqImageBytes = SeqLayout::kHeaderBytes + (16 + 52 + 16 + 48 + 16) * 128;
    void DefaultSeqRecord(int table, std::uint8_t* record) const;

    int entries_ = 0;
    void* block_ = nullptr;
    cPointRecord* points_ = nullptr; // kClothSlots * entries_
    cClothImage* images_ = nullptr;  // kClothSlots
    cSphereImage sphereImages_[kClothSlots];
    cWindImage windImages_[kClothSlots];
    cSphereRecord spheres_[kClothSlots][kSpheres];
    cWindRecord winds_[kClothSlots][kWinds];
    cClothSlotParams params_[kClothSlots];
    std::uint32_t seqCounts_[SeqLayout::kTables] = {};
    std::uint8_t seqRanges_[16 * 128];
    std::uint8_t seqWindows_[52 * 128];
    std::uint8_t seqEvents_[16 * 128];
    std::uint8_t seqUnread_[48 * 128];
    std::uint8_t seqFlagWindows_[16 * 128];
    std::uint8_t* seqTables_[SeqLayout::kTables];
    alignas(16) std::uint8_t seqImage_[kSeqImageBytes];
};

} // namespace ModelTool
