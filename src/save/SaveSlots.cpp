/*
 * Keeps the slot images, their state words and the continue status, and copies a chosen record
 * into the load record. AllocLoadBuffers comes first for slots; LoadSlotRecord or
 * LoadContinueRecord then fills the load record, from which GetStartRoom reads the room to start
 * in.
 */
#include "save/SaveSlots.h"

#include "hw/memory/HwHeap.h"
#include "save/CheckpointRequests.h"
#include "save/SaveData.h"
#include "scene/GameProgress.h"

#include <cstring>

namespace {

constexpr std::size_t kAlignment = 32;
// The last four bytes of an image: 71,008 - 4 = 71,004. The assertion below keeps a record from
// running into this word.
constexpr std::size_t kStateOffset = kSlotImageSize - sizeof(std::uint32_t);
constexpr int kNewGameRoom = 0xA10;
constexpr std::int32_t kRestartAsked = 1;
static_assert(kSaveGamePartSize <= kStateOffset);

// Where the record's restart word and area room stand in a game part.
constexpr std::size_t kRestartWord = offsetof(cGameProgress, checkpoint) +
                                     offsetof(cCheckpointBlock, restartRequest) - cGameProgress::kSystemSize;
// The offsets count from the start of the whole progress record, while a game part begins after
// the system part, hence the subtraction.
constexpr std::size_t kAreaRoomWord = offsetof(cGameProgress, checkpoint) + offsetof(cCheckpointBlock, areaRoom) -
                                      cGameProgress::kSystemSize;

struct cSlots {
    std::uint8_t* images = nullptr;
    std::uint8_t* list = nullptr;
    std::uint8_t* readBuffer = nullptr;
    std::uint32_t continuePresent = 0;
    std::uint32_t continueIntact = 0;
    bool loaded = false;
};

cSlots gSlots;

std::int32_t Word(const std::uint8_t* at)
{
    // Copied bytewise, so the address needs no alignment and no integer pointer is laid over byte
    // storage.
    std::int32_t v;
    std::memcpy(&v, at, sizeof v);
    return v;
}

void Load(const std::uint8_t* record)
{
    std::memcpy(GetLoadRecord(), record, kSaveGamePartSize);
    gSlots.loaded = true;
}

} // namespace

int AllocLoadBuffers(Hw::cHeap* heap)
{
    if (HasLoadBuffers())
        return 1;
    if (heap == nullptr)
        return 0;
    void* images = heap->Alloc(kSlotImageSize * kSaveSlots, kAlignment, Hw::kAllocNormal);
    void* list = heap->Alloc(kSlotListBytes, kAlignment, Hw::kAllocNormal);
    void* read = heap->Alloc(kSaveGamePartSize, kAlignment, Hw::kAllocNormal);
    // All three blocks or none: HasLoadBuffers looks at the images alone and must be able to speak
    // for the others.
    if (images == nullptr || list == nullptr || read == nullptr) {
        for (void* block : {images, list, read})
            Hw::Free(block);
        return 0;
    }
    // Zeroes every state word, so no slot counts as valid until its image is filled. The list and
    // the read buffer are not cleared.
    std::memset(images, 0, kSlotImageSize * kSaveSlots);
    gSlots.images = static_cast<std::uint8_t*>(images);
    gSlots.list = static_cast<std::uint8_t*>(list);
    gSlots.readBuffer = static_cast<std::uint8_t*>(read);
    return 1;
}

void FreeLoadBuffers()
{
    for (std::uint8_t* block : {gSlots.images, gSlots.list, gSlots.readBuffer})
        Hw::Free(block);
    // The loaded flag is left set, so GetStartRoom still answers after the buffers are gone.
    gSlots.images = gSlots.list = gSlots.readBuffer = nullptr;
}

int HasLoadBuffers()
{
    return gSlots.images != nullptr ? 1 : 0;
}

std::uint8_t* SlotImage(int i)
{
    // Slot 2, for example, starts at byte 142,016.
    return gSlots.images != nullptr && i >= 0 && i < kSaveSlots ? gSlots.images + kSlotImageSize * i : nullptr;
}

std::uint32_t GetSlotState(int i)
{
    const std::uint8_t* image = SlotImage(i);
    return image != nullptr ? static_cast<std::uint32_t>(Word(image + kStateOffset)) : 0;
}

const std::uint8_t* GetSlotRecord(int i)
{
    return GetSlotState(i) == kSlotValid ? SlotImage(i) : nullptr;
}

int LoadSlotRecord(int i)
{
    const std::uint8_t* record = GetSlotRecord(i);
    if (record == nullptr)
        return 0;
    Load(record);
    return 1;
}

void SetContinueStatus(std::uint32_t present, std::uint32_t intact)
{
    gSlots.continuePresent = present;
    gSlots.continueIntact = intact;
}

int GetContinueState()
{
    // Presence is tested first: present 0 with intact 1 still means none.
    if (gSlots.continuePresent == 0)
        return kContinueNone;
    return gSlots.continueIntact != 0 ? kContinueValid : kContinueDamaged;
}

const std::uint8_t* GetContinueRecord()
{
    return GetContinueState() == kContinueValid ? GetContinueImage() : nullptr;
}

int LoadContinueRecord()
{
    const std::uint8_t* record = GetContinueRecord();
    // Refused while a save operation runs, even if the continue data is valid.
    if (record == nullptr || !SaveIsIdle())
        return 0;
    Load(record);
    return 1;
}

int GetStartRoom()
{
    if (!gSlots.loaded)
        return -1;
    const std::uint8_t* record = GetLoadRecord();
    return Word(record + kRestartWord) == kRestartAsked ? kNewGameRoom : Word(record + kAreaRoomWord);
}
