#pragma once
// One layout draw: the vertices of an object (or of a batch, or of one
// piece of a draw kind) in the layout manager's vertex pool, the textures
// to sample, the node's draw settings and the shader number. Filled at the
// transfer step, entered into one of the UI ordering tables and drawn by
// the draw job in the next frame: Execute sets the depth, blend and cull
// states, the shader's draw function binds and draws, and the states go
// back.
//
// Records come from the calling worker's one-time heap and are never
// destroyed one by one.

#include "hw/graphic/HwVertexStream.h"
#include "hw/graphic/cDrawItem.h"
#include "hw/graphic/cTextureBank.h"

#include <cstddef>
#include <cstdint>

class cIdShader;
class cIdWorkBase;
struct IdNodeRecord;

// A node's draw pass (header +81): 0 the UI table, 1 inside the model
// pass, 2 the top layer.
using IdDrawPass = std::uint8_t;

// Primitive modes, to Direct3D primitive types.
extern const int IdPrimitiveTable[4];
struct IdBlendRow {
    int source, destination, operation;
};
// By blend mode 0..9 (4 reads as 0), and by segment blend row 0..2 for
// primitive mode 2.
extern const IdBlendRow IdBlendTable[10];
extern const IdBlendRow IdSegmentBlendTable[3];
// The blend factor the muted modes (7, 8) weigh the destination by
// (INVBLENDFACTOR): half.
constexpr std::uint32_t kIdBlendFactor = 0x80808080u;

// 1 when a node's record writes the uvB stream: a shimmer screen effect, or
// a non-effect node with the mask bit.
int IdNeedsMaskUV(const IdNodeRecord* node);

// Why draws were dropped, counted since the last reset (main thread and
// draw job).
struct IdDrawDrops {
    enum eCause : int {
        kNoRecord,      // the worker's one-time heap is full
        kNoNode,
        kBlendMode,     // 10 and above
        kNoVertexRoom,
        kTextureUnbound,
        kVertexBudget,  // more than 1600 vertices
        kBadTexture,    // at Execute: width 0 or too wide
        kTableRefused,  // bucket past the table's count
        kCauses
    };
    static void Count(eCause cause);
    static int Get(eCause cause);
    static void Reset();
    static const char* Name(eCause cause);
};

// The records the last transfer step entered, by table (121, 122, 124),
// with their vertices; reset as the transfer starts.
struct IdDrawTally {
    static void Reset();
    static void Count(int table, std::uint32_t vertices);
    static int Records(int table);
    static int Vertices(int table);
    // "records 121: n (v vertices), 122: ..., 124: ...; dropped: cause n,
    // ..." ("none" without drops), for the debug log.
    static void Describe(char* buffer, std::size_t size);
};

class IdDrawRecord final : public cDrawItem {
public:
    static constexpr std::uint32_t kMaxVertices = 1600;
    static constexpr std::size_t kAlignment = 32;
    enum ePrimitiveMode : std::uint32_t { kModeLocal = 0, kModeQuads = 1, kModeSegments = 2, kModeFan = 3 };

    IdDrawRecord();
    ~IdDrawRecord() override;
    void Draw() override { Execute(); }

    // 1 when filled: the streams written from the arrays (positions 3,
    // uvA 2, uvB 2 and colours 4 floats a vertex; uvB only when the node
    // needs it, from uvA when none is given), the textures and the own
    // node's settings copied, the shader chosen from the shown node.
    int Fill(cIdWorkBase* object, std::uint32_t mode, std::uint32_t count, const float* positions, const float* uvA,
             const float* uvB, const float* colours);
    int CanExecute() const;
    void Execute();

    // The draw functions by shader number (IdShaderDrawTable).
    void DrawBase();
    void DrawMask();
    void DrawShimmer();
    void DrawBlur();
    void DrawOverlay();
    void DrawMono();
    void DrawMess();
    // For callers with a shader of their own.
    void BindMainTexture(cIdShader* shader);
    void DrawWith(cIdShader* shader);

    Hw::cVertexStream positionStream;
    Hw::cVertexStream uvAStream;
    Hw::cVertexStream uvBStream;
    Hw::cVertexStream colourStream;
    std::uint32_t primitiveMode = kModeQuads;
    cTextureBank mainTexture;
    cTextureBank maskTexture;
    std::uint16_t mainIndex = 0;
    std::uint16_t maskIndex = 0;
    std::uint8_t effectKind = 0;
    float effectRate = 0.0f;
    std::uint32_t nodeFlags = 0;
    std::uint32_t segmentBlendRow = 0;
    std::uint32_t blendMode = 0;
    std::uint32_t shaderNumber = 0;
    float secondColour[4] = {};

private:
    void BindThree();
    void BindFour();
    void Finish(cIdShader* shader);
    void ClearStreams();
};

using IdDrawFunction = void (IdDrawRecord::*)();
// By shader number 0..21.
extern const IdDrawFunction IdShaderDrawTable[22];

// The submission every layout draw path ends in: a record from the calling
// worker's one-time heap, filled and entered into the object's table at
// its priority; 0 (the draw dropped, counted) on any failure. A record
// whose Fill succeeds is handed back in `out` when given (the outlined
// kind replaces its shader and colour).
int IdSubmitDraw(cIdWorkBase* object, std::uint32_t mode, std::uint32_t count, const float* positions,
                 const float* uvA, const float* uvB, const float* colours, IdDrawRecord** out = nullptr);
// While one lives on a thread, the records that thread submits come from
// one block of its worker heap taken for `records` of them (the transfer
// step knows its draw list's length); past the block, or when the heap
// cannot give it, each record is taken alone as before. The tally of those
// records is kept in it and added to IdDrawTally as it ends.
class IdDrawRecordBlock {
public:
    explicit IdDrawRecordBlock(std::size_t records);
    ~IdDrawRecordBlock();
    IdDrawRecordBlock(const IdDrawRecordBlock&) = delete;
    IdDrawRecordBlock& operator=(const IdDrawRecordBlock&) = delete;
    // Room for one record from the thread's block, or null.
    static void* Take();
    // 1 when the thread's block counted the record (tally slot 0..2).
    static int Tally(int slot, std::uint32_t vertices);

private:
    IdDrawRecordBlock* outer_;
    std::uint8_t* next_ = nullptr;
    std::uint8_t* end_ = nullptr;
    int records_[3] = {};
    int vertices_[3] = {};
};
// The ordering table of an object: 121, 122 for draw pass 1, 124 for pass
// 2 and for the layers 43, 44, 64 and 72.
int IdDrawTableOf(const cIdWorkBase* object);
