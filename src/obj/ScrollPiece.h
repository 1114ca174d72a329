#pragma once
// A room's background piece, one per entry of the room's "scr" member: a
// plain object whose model is built from data inside the room pack. sc0000
// stands still; sc0001 turns by the entry's angles every update. A piece
// whose link key names a registered anchor (cScrollLinkObj) copies the
// anchor's relative matrix into its root node every update and so moves
// with it. The object manager creates, binds and retires the pieces
// (ObjScrollPieces.cpp).

#include "obj/ScrFileView.h"
#include "obj/cObj.h"

class cScrollLinkObj;

class ScrollPiece : public cObj {
public:
    static constexpr std::uint32_t kStillId = 0x00000;   // sc0000
    static constexpr std::uint32_t kTurningId = 0x00001; // sc0001
    static constexpr std::int32_t kNoMeshWord = -99999;
    static constexpr float kDefaultFadeAlpha = 0.3f;
    static constexpr float kFadeHundredth = 0.01f;
    // The model flag that keeps the environment map off the piece.
    static constexpr std::uint32_t kModelNoEnvironment = 0x80000000u;
    static constexpr std::uint32_t kMeshGroupFlag = 0x2000;
    static constexpr std::uint16_t kMeshGroupWordLimit = 32;
    static constexpr std::uint32_t kPieceLightMask = 1;

    // The model and shared texture images, each with its bytes to the end
    // of the room's "scr" member.
    void SetModelData(const void* model, std::size_t modelSize, const void* textures, std::size_t textureSize);
    void SetRoom(int room) { room_ = room; }
    int GetRoom() const { return room_; }
    void SetVisibilityGroup(std::uint16_t group) { visibilityGroup_ = group; }
    std::uint16_t GetVisibilityGroup() const { return visibilityGroup_; }
    std::int8_t GetLinkKey() const { return linkKey_; }
    const ScrEntry& GetEntry() const { return entry_; }
    const char* GetName() const { return name_; }
    std::int16_t GetGroup() const { return entry_.bytes != nullptr ? entry_.Group() : 0; }
    void SetLinkedObject(cScrollLinkObj* object) { linked_ = object; }
    cScrollLinkObj* GetLinkedObject() const { return linked_; }
    // No anchor: the piece's own position and angles drive it again.
    void Unbind();
    // Transform, name, key and drawing options from the entry.
    void SetFromEntry(const ScrEntry& entry);
    std::int32_t GetSavedMeshWord() const { return savedMeshWord_; }
    // Hidden with its room (ScrollPieces::HideRoom) whatever its layer.
    void SetRoomHidden(bool on) { roomHidden_ = on; }
    bool IsRoomHidden() const { return roomHidden_; }

    // The model from the stored images; 1, or 0 when it cannot be built.
    int Init() override;
    void UpdateFade() override;
    float GetFadeAlpha() override;

protected:
    // The anchor's relative matrix as the root's local and world matrices.
    void FollowLink();

private:
    char name_[ScrEntry::kNameSize + 1] = {};
    const void* model_ = nullptr;
    std::size_t modelSize_ = 0;
    const void* textures_ = nullptr;
    std::size_t textureSize_ = 0;
    int room_ = -1;
    std::uint16_t visibilityGroup_ = 0;
    bool roomHidden_ = false;
    std::int8_t linkKey_ = 0;
    ScrEntry entry_;
    cScrollLinkObj* linked_ = nullptr;
    std::int32_t savedMeshWord_ = kNoMeshWord;
};

class sc0000 : public ScrollPiece {
public:
    void Update() override;
};

class sc0001 : public ScrollPiece {
public:
    // GameFlags word 6 bit that holds turning pieces at their start angles.
    static constexpr int kHoldWord = 6;
    static constexpr std::uint32_t kHoldTurning = 0x400000;
    void Update() override;
};

class cObjHeap;
cObj* ObjCreateSc0000(cObjHeap& heap);
cObj* ObjCreateSc0001(cObjHeap& heap);

// Every background piece of a room hidden, or shown again by its layers.
namespace ScrollPieces {
void HideRoom(int room);
void ShowRoom(int room);
} // namespace ScrollPieces
