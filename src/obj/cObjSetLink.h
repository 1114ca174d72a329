#pragma once
// An object's link to the placement it came from: the placement file record
// and its registry entry, or empty. The link keeps the entry's stamp: once
// the registry removes or remakes the entry (its room was unloaded), the
// link finds nothing, so an object that outlives its room never reads a
// released record.

#include "platform/math/D3DXMath.h"

#include <cstdint>

class cObj;
struct ObjSetEntry;

class cObjSetLink {
public:
    void Set(const void* record, void* entry);
    void Clear() { Set(nullptr, nullptr); }
    bool IsSet() const { return record_ != nullptr; }
    // The object retired (nothing to do).
    void OnRetire() {}
    // The record while the entry lives, else null.
    const void* GetRecord() const;
    void* GetEntry() const { return entry_; }

    // The entry's current drop item id (record flag 0x200), else -1.
    std::int32_t GetDropId() const;
    // The entry's byte of the progress record's per-serial array (0 without
    // an entry).
    int GetStateByte() const;
    void SetStateByte(int value);
    // 1 when the record has drop contents (not it0250 in chapter 18).
    int HasDrop() const;
    std::int32_t GetDropItemId() const { return GetDropId(); }
    int HasDropItem() const { return HasDrop(); }
    // The drop contents, created once; the first object or null.
    cObj* SpawnDrop(const D3DXVECTOR4& position, const D3DXVECTOR4& rotation, const D3DXMATRIX& matrix);
    void MarkCollected();
    void MarkCollectedWithChapter();
    void MarkCollectedOnly();
    // The placed object was destroyed (a breakable's break): it is not
    // placed again, as a collected one.
    void MarkDestroyed() { MarkCollectedOnly(); }
    void NoteChestOpened();
    void ForgetDrop();
    // The chests' names of the two.
    void RecordOpened() { NoteChestOpened(); }
    void DetachEntry() { ForgetDrop(); }
    // The entry's marked flag (0x80000).
    int TestEntryFlag() const;
    void ClearEntryFlag();
    // The same flag as the gates name it: the entry asks for its announce cue.
    int TestAnnounce() const { return TestEntryFlag(); }
    void ClearAnnounce() { ClearEntryFlag(); }

private:
    ObjSetEntry* Live() const;

    const void* record_ = nullptr;
    void* entry_ = nullptr;
    std::uint32_t stamp_ = 0;
};
