#pragma once
// Environment maps by place. Every room pack carries a capture file "ctx"
// (a container of texture banks, one bank a map, textures 0-3 of a bank
// the map's four faces); the environment areas say which map applies where.
// The set keeps up to six containers, finds each frame the map of the area
// the player stands in and cross-fades from the previous map over 20
// frames (frozen while a cut-scene event plays). A map is named by a
// column: (slot << 8) | bank index, -1 none, -9 to -6 the built-in sets.
//
// "ctx" (little-endian): "CT2", +4 u32 bank count, +8 one u32 offset per
// bank from the container start (0: no bank). A container that does not
// hold its offset table is refused; a slot binds at most 32 banks; a bank
// whose offset leaves the container is left out (each with a message).
//
// Game task only, but the column queries and BindColumn, which the model
// draw preparation and the mesh passes call on the job and draw workers:
// they and the slot changes take the slots' lock.

#include "hw/graphic/cTextureBank.h"

#include <cstddef>
#include <cstdint>

struct cRoomContext;

namespace EnvMapSet {

constexpr int kSlots = 6;
constexpr int kBanks = 32;
constexpr int kQueue = 8;
constexpr int kEventKey = 0xffff;
constexpr int kNoColumn = -1;
constexpr int kBuiltinFirst = -9, kBuiltinLast = -6;
constexpr int kUnset = -99999;
constexpr int kBlendFrames = 20;
constexpr int kFaces = 4;
constexpr std::size_t kHeaderSize = 8;
// Shader texture ids of the four faces.
constexpr std::uint32_t kFaceTextureId = 0x80000007;
constexpr std::uint32_t kBlending = 0x80000000u;

struct cTexture {
    const cTextureBank* bank; // null: the default texture
    std::uint32_t index;
};

struct cFace {
    cTexture a, b;
    int indexA, indexB;
    float blend;
    float colour[4];
};

struct cAreaState {
    int inArea;
    int key, index;
    int target;
    int columnA, columnB;
    float blend; // -1: idle
    int blendFrames;
};

// Game start: every slot free, the queues empty.
void Init();
// Scene entry and reset.
void Start();
void Stop();
void ResetBlend();

void RegisterRoom(const cRoomContext& room);
// Queues the container and moves every queued one into a free slot.
void Register(int key, const void* container, std::size_t size);
void QueueRelease(int key);
void ProcessReleases();
// A cut-scene's own container (null: none), and its end.
void RegisterEvent(const void* container, std::size_t size);
void EndEvent();
// Nonzero from RegisterEvent with a container to EndEvent: the area look-up
// of the cut-scene's own maps (key kEventKey) is active.
int HasEventMaps();

int FindColumn(int key, int bankIndex);
int IsColumnValid(int column);
void ResolveColumn(int column, cTexture out[kFaces]);
void BindShaderTextures(int key, int bankIndex);
void ResetShaderTextures();
void BindColumn(int column);

// The area lookup at the player's bone 0 and the blend step.
void UpdateArea();
// The same at a given point.
void UpdateAreaAt(const float* point);
void PrepareDraw();

const cAreaState& AreaState();
const cFace& Face(int i);
std::uint32_t Flags();
int MissingMaps();
int SlotKey(int slot);
int IsEventMapWanted();

} // namespace EnvMapSet
