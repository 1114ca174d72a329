#pragma once
// The record every creation of an object carries: where the object stands,
// how it is turned and scaled, and the words its class reads. Creators call
// Init first, then set what they need; the object manager applies it to the
// new object before Init.

#include "platform/math/D3DXMath.h"

#include <cstdint>

class cObj;

struct ObjSpawnInfo {
    // Light modes: 0 and 1 pick a light mask, any other value leaves it.
    static constexpr std::uint8_t kLightModeMask4 = 0;
    static constexpr std::uint8_t kLightModeMask1 = 1;
    static constexpr std::uint8_t kLightModeNone = 255;

    ObjSpawnInfo() { Init(); }
    // Writes every default.
    void Init();
    // Copies the record into the object (the entry word excepted: the
    // object manager copies it when a record is given).
    void ApplyTo(cObj& object) const;
    // Every field of source into destination; returns destination.
    static ObjSpawnInfo* CopyFrom(ObjSpawnInfo* destination, const ObjSpawnInfo& source);

    std::uint32_t spawnKey;
    std::int32_t variant;
    std::uint32_t spawnWordA;
    std::uint32_t spawnWordB;
    std::uint32_t spawnFlags;
    float angles[3];
    std::int32_t dropItem;
    float scale[3];
    D3DXMATRIX rotation;
    D3DXVECTOR4 position;
    std::uint8_t spawnByte;
    std::uint8_t drawLayer;
    // Called the sort byte by some creators; it picks the light mask.
    std::uint8_t lightMode;
    std::uint8_t placementByte;
    std::uint8_t placementFlags;
    // Bit 0 sets object flag 0x4000.
    std::uint8_t spawnFlagByte;
    // Ours: a dropped item's extra byte, the low byte of the dropper's drop
    // item parameters.
    std::uint8_t itemExtraByte;
    std::int32_t entryWord;
    std::uint32_t spawnWordC;
    const void* placementRecord;
    void* placementEntry;
};
