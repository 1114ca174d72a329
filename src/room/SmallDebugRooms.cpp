/*
 * Gives the small development rooms their behaviour: loading a debug effect bank, printing camera
 * values, holding layout files, placing test objects and driving tests from pad 0. Rooms with
 * layout files request them in BeginLoad, report them through IsReady and give them back in
 * Release. Room 0x001 keeps its heap, buffer and registration mark in file statics, so they belong
 * to the module and not to a room instance. Flag bits that a room raises in Start are lowered in
 * its Release.
 */
#include "room/SmallDebugRooms.h"

#include "camera/BattleCameraWords.h"
#include "camera/CameraManager.h"
#include "camera/cCameraBase.h"
#include "debug/DebugPrint.h"
#include "effectobj/et1000.h"
#include "esp/EspBankTable.h"
#include "gimmick/gm0004.h"
#include "gimmick/gm01/gm0125.h"
#include "gimmick/gm01/gm0150.h"
#include "gimmick/gm05/gm0500.h"
#include "gimmick/high/gm7f09.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/graphic/HwGpuResources.h"
#include "hw/input/InputPoll.h"
#include "hw/memory/HwHeap.h"
#include "hw/memory/HwHeapLayout.h"
#include "hw/os/DevSettings.h"
#include "obj/Player.h"
#include "obj/cGameObj.h"
#include "obj/cPlayerView.h"
#include "platform/os/FileCalls.h"
#include "prop/break/BreakOnePart.h"
#include "room/ArenaPool.h"
#include "room/DebugArenaRooms.h"
#include "scene/AreaPreset.h"
#include "scene/SceneManager.h"
#include "ui/cHudTitleTest.h"
#include "ui/layout/IdDataManager.h"

#include <cmath>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

// Rooms 0x001 and 0x080 raise and lower this same bit of this same word.
constexpr int kDebugRoomWord = 14;
constexpr std::uint32_t kDebugRoomBit = 0x20000000;
constexpr int kWord6 = 6;
constexpr std::uint32_t kWord6Bits = 0x50000000;

constexpr std::uint32_t kEm0010 = 0x20010;
constexpr std::uint32_t kGm0004 = gm0004::kId;
constexpr std::uint32_t kGm0061 = gm0061::kId;
constexpr std::uint32_t kGm0101 = gm0101::kId;
constexpr std::uint32_t kGm0125 = gm0125::kId;
constexpr std::uint32_t kGm0150 = gm0150::kId;
constexpr std::uint32_t kGm0500 = gm0500::kId;
constexpr std::uint32_t kGm7f09 = gm7f09::kId;
constexpr std::uint32_t kEt1000 = et1000::kId;
constexpr std::uint32_t kEt1003 = et1000::kEt1003;
constexpr std::uint32_t kBm000c = bm000c::kId;

// Pad 0's words.
const Hw::cPadState& Pad()
{
    return gPadState[0];
}

// Does nothing while there is no main player. The yaw goes into the y component of the rotation.
void WarpPlayer(float x, float y, float z, float yaw)
{
    if (cPlayerView* player = MainPlayerView())
        player->WarpToIdle(D3DXVECTOR4(x, y, z, 1.0f), D3DXVECTOR4(0.0f, yaw, 0.0f, 0.0f), 1, 1, 1, 0, 1);
}

// ---- room 0x001's module statics

Hw::cHeap* gBankHeap = nullptr;
// Non-null from a successful allocation until Release, even when reading the file failed; Start
// uses it to refuse a second load.
void* gBankBuffer = nullptr;
// Kept apart from the buffer, since a buffer can exist without a registered bank.
bool gBankRegistered = false;

// The whole file into the buffer; its size, or 0 when it is missing, empty,
// larger than the buffer or short.
std::size_t ReadBankFile(const char* path, void* buffer, std::size_t capacity)
{
    const Platform::FileCalls& f = Platform::GetFileCalls();
    const int fd = f.open(path, O_RDONLY, 0);
    if (fd < 0)
        return 0;
    struct stat st {};
    std::size_t size = 0;
    // The size stays 0 unless the file holds between 1 byte and the capacity. The read loop is
    // then skipped and the function returns 0, still closing the descriptor.
    if (f.fstat(fd, &st) == 0 && st.st_size > 0 && static_cast<std::size_t>(st.st_size) <= capacity)
        size = static_cast<std::size_t>(st.st_size);
    std::size_t got = 0;
    // A read may deliver less than asked for, so the loop continues from the bytes already
    // received until the size is reached, the file ends or an error occurs.
    while (got < size) {
        const ssize_t n = f.read(fd, static_cast<char*>(buffer) + got, size - got);
        if (n <= 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    f.close(fd);
    // A short read counts as failure, although the buffer's contents have by then been partly
    // overwritten.
    return got == size ? size : 0;
}

constexpr struct {
    int room;
    const char* name;
} kEmptyNames[] = {{0x004, "cR004"}, {0x008, "cR008"}, {0x009, "cR009"}, {0x00b, "cR00b"}, {0x00d, "cR00d"},
                   {0x00e, "cR00e"}, {0x00f, "cR00f"}, {0x021, "cR021"}, {0x057, "cR057"}, {0x092, "cR092"}};

} // namespace

// A number outside the table falls back to the base class name.
const char* SmallDebugRooms::EmptyRoomName(int room)
{
    for (const auto& e : kEmptyNames)
        if (e.room == room)
            return e.name;
    return "cRoom";
}

// ---- 0x001

void cR001::SetBankHeap(Hw::cHeap* heap)
{
    // Only Start reads this, so it has to be set before the room starts; null goes back to the
    // default heap.
    gBankHeap = heap;
}

const void* cR001::Buffer()
{
    return gBankBuffer;
}

bool cR001::BankRegistered()
{
    return gBankRegistered;
}

void cR001::Start()
{
    // Raised ahead of the early returns, so the bit is on even when no bank is loaded; Release
    // lowers it before its own early return to match.
    GameFlags::SetBits(kDebugRoomWord, kDebugRoomBit);
    const char* path = DevSettings::GetString(kSettingKey);
    if (path == nullptr || *path == '\0' || gBankBuffer != nullptr)
        return;
    Hw::cHeap* heap = gBankHeap != nullptr ? gBankHeap : Hw::GetGameHeap(Hw::kHeapLayoutFile);
    // A missing heap and a failed allocation both leave null here and share the message below.
    gBankBuffer = heap != nullptr ? heap->Alloc(kBankBytes, kBankAlignment, 0) : nullptr;
    if (gBankBuffer == nullptr) {
        HwDebugPrint("[R001] no room for the debug effect bank\n");
        return;
    }
    const std::size_t size = ReadBankFile(path, gBankBuffer, kBankBytes);
    // The buffer is kept on this path. Release frees it later and skips the bank, because the
    // registered mark is still false.
    if (size == 0) {
        HwDebugPrint("[R001] debug effect bank %s not read\n", path);
        return;
    }
    EspManager::RegisterBank(kBankOwner, "DBG", gBankBuffer, size);
    // Asks the manager whether the bank is really there, so that Release gives back only a bank
    // that was registered.
    gBankRegistered = EspManager::HasBank(kBankOwner) != 0;
}

void cR001::Release()
{
    GameFlags::ClearBits(kDebugRoomWord, kDebugRoomBit);
    if (gBankBuffer == nullptr)
        return;
    if (gBankRegistered)
        EspManager::ReleaseBank(kBankOwner, 1);
    gBankRegistered = false;
    // The order matters: first the bank, then the GPU resources lying in the buffer's range, and
    // the memory last, so that neither is left referring to freed memory.
    Hw::ReleaseGpuResourcesInRange(gBankBuffer, kBankBytes);
    Hw::Free(gBankBuffer);
    gBankBuffer = nullptr;
}

// ---- 0x002

void cR002::Update()
{
    const D3DXVECTOR4& eye = CameraManager::GetEye(0);
    const D3DXVECTOR4& target = CameraManager::GetTarget(0);
    const D3DXVECTOR4& up = CameraManager::GetUp(0);
    const float dx = target.x - eye.x, dy = target.y - eye.y, dz = target.z - eye.z;
    // Pitch is the height difference against the horizontal distance, and yaw is measured from +z
    // towards +x. With the eye at the origin and the target at (1, 1, 0), pitch is about 0.785 and
    // yaw about 1.571 radians.
    const float pitch = std::atan2(dy, std::sqrt(dx * dx + dz * dz));
    const float yaw = std::atan2(dx, dz);
    const cCameraBase* camera = CameraManager::GetCurrentCamera();
    // Without a current camera the read-out shows an angle of view of 0.
    const float fovy = camera != nullptr ? camera->GetFovy() : 0.0f;
    DebugPrint("モーションテストルーム");
    DebugPrint("カメラ座標　: %0.3f %0.3f %0.3f", eye.x, eye.y, eye.z);
    DebugPrint("カメラ注視点: %0.3f %0.3f %0.3f", target.x, target.y, target.z);
    DebugPrint("カメラ角度　: %0.3f %0.3f %0.3f", pitch, yaw, 0.0f);
    DebugPrint("カメラ上　　: %0.3f %0.3f %0.3f", up.x, up.y, up.z);
    DebugPrint("カメラ画角　: %0.3f", fovy);
}

// ---- 0x005

void cR005::BeginLoad()
{
    IdDataManager::Request(kLayoutKind, kLayoutNumber);
}

int cR005::IsReady()
{
    return IdDataManager::IsReady(kLayoutKind, kLayoutNumber) != 0 ? 1 : 0;
}

void cR005::Update()
{
    const std::uint32_t pressed = Pad().pressed;
    cHudTitleTest* test = cHudTitleTest::Current();
    // Creates the element only when none exists. If the close bit arrives in the same frame, the
    // new element is closed again just below.
    if ((pressed & 0x1000) != 0 && test == nullptr)
        test = cHudTitleTest::Create(cHudTitleTest::kElementId, cHudTitleTest::kPriority);
    if ((pressed & 0x8000) != 0 && test != nullptr) {
        test->Close();
        // Cleared so that the rest of this update does not touch the closed element.
        test = nullptr;
    }
    if (test == nullptr)
        return;
    if ((pressed & (0x1 | 0x10000)) != 0)
        test->Next();
    if ((pressed & (0x2 | 0x20000)) != 0)
        test->Prev();
    if ((pressed & 0x10) != 0)
        test->PlaySelection();
}

void cR005::Release()
{
    // The element is closed before its layout is released, so it does not stay open beyond the
    // room.
    if (cHudTitleTest* test = cHudTitleTest::Current())
        test->Close();
    IdDataManager::Release(kLayoutKind, kLayoutNumber);
}

// ---- 0x006, 0x00c, 0x027, 0x035

int cR006::presetCounter = 0;

void cR006::Start()
{
    DebugArenas::PlayRoomEffect(roomId, 0);
}

void cR006::Update()
{
    // All four rooms share this class and its effect start, but only 0x00c reacts to the pad.
    if (roomId != 0x00c || (Pad().repeat & 0x20) == 0)
        return;
    AreaPreset::Apply(kPresetKey, presetCounter);
    // The preset is applied before the counter moves, so the sequence is 0, 1, 2, 3, 4 and then 0
    // again.
    presetCounter = presetCounter + 1 >= kPresets ? 0 : presetCounter + 1;
}

// ---- 0x007

void cR007::BeginLoad()
{
    for (int n = 0; n < kLayoutFiles; ++n)
        IdDataManager::Request(kLayoutKind, n);
}

int cR007::IsReady()
{
    // One file that is not ready holds back the whole room.
    for (int n = 0; n < kLayoutFiles; ++n)
        if (IdDataManager::IsReady(kLayoutKind, n) == 0)
            return 0;
    return 1;
}

void cR007::Release()
{
    for (int n = 0; n < kLayoutFiles; ++n)
        IdDataManager::Release(kLayoutKind, n);
}

// ---- 0x020

void cR020::Start()
{
    using DebugArenas::CreateAt;
    CreateAt(kEm0010, 0.0f, 0.0f, 12.0f, 3);
    // The cast result is tested, so a gate that could not be created is simply not armed. It
    // stands at the same position as the object above.
    if (gm0004* gate = AsGm0004(CreateAt(kGm0004, 0.0f, 0.0f, 12.0f)))
        gate->Arm();
    CreateAt(kGm0150, 0.0f, 20.0f, 0.0f);
    CreateAt(kGm0150, 20.0f, 20.0f, 0.0f, 1);
    // Created through the hook with a null second argument and no position, unlike the objects
    // placed with CreateAt.
    if (gm0061* counter = AsGm0061(ArenaHooks().create(kGm0061, nullptr)))
        counter->holdTime = 5.0f;
    CreateAt(kGm0125, -30.0f, 97.0f, -15.0f);
}

// ---- 0x026

void cR026::Start()
{
    for (float x : {5.9f, 11.0f, 16.0f, 21.0f, 26.0f})
        DebugArenas::CreateAt(kGm7f09, x, 0.0f, 16.15f);
    volumeKinds[0] = 1;
    volumeKinds[1] = 0;
    volumeKinds[2] = 2;
}

// ---- 0x030

void cR030::Start()
{
    DebugArenas::PlayRoomEffect(0x030, 0);
}

void cR030::Update()
{
    if ((Pad().pressed & 0x2000) == 0)
        return;
    WarpPlayer(-1.0f, 0.0f, 7.37f, -9797.578f);
    // Looks up set numbers 0 to 8 inclusive in room 0x030; numbers with no matching object are
    // skipped.
    for (int n = 0; n <= 8; ++n) {
        if (gm0101* o = AsGm0101(FindSetObject(kGm0101, n, 0x030)))
            o->ResetState();
    }
}

// ---- 0x052

void cR052::Start()
{
    prop.Clear();
}

void cR052::Update()
{
    cPlayerView* player = MainPlayerView();
    if (player == nullptr)
        return;
    // The hold test keeps a second prop from being created while one is already held.
    if ((Pad().pressed & 0x20) != 0 && player->propHold == 0) {
        player->StartPropHold();
        prop.Set(ArenaHooks().create(kGm0500, nullptr));
    }
    // Runs in the same update as the start above, so a prop is also retired at once if the hold
    // did not take effect. Clearing the reference keeps it from being retired twice.
    if (player->propHold == 0)
        if (cObj* kept = prop.Get()) {
            kept->Retire();
            prop.Clear();
        }
}

// ---- 0x070

void cR070::Start()
{
    DebugArenas::CreateAt(kEt1000, 0.0f, 0.0f, 0.0f);
    DebugArenas::CreateAt(kEt1003, 0.0f, 0.0f, 0.0f, SceneManager::GetEntryPoint());
    battleCamera = 1;
    menuItem = 0;
    menuOpen = 0;
}

void cR070::Update()
{
    const Hw::cPadState& pad = Pad();
    // Toggles the menu when the second button is pressed while the first is held down.
    if ((pad.down & 0x1000) != 0 && (pad.pressed & 0x2000) != 0)
        menuOpen = menuOpen != 0 ? 0 : 1;
    if (menuOpen != 0) {
        // Closing takes effect from the next update; the rest of this block still runs and prints
        // once more.
        if ((pad.repeat & 0x20) != 0)
            menuOpen = 0;
        // Both directions wrap: up from item 0 goes to item 3, and down from item 3 goes to item
        // 0.
        if ((pad.repeat & 0x8) != 0)
            menuItem = menuItem == 0 ? kItems - 1 : menuItem - 1;
        if ((pad.repeat & 0x4) != 0)
            menuItem = menuItem + 1 == kItems ? 0 : menuItem + 1;
        // The two modifiers multiply: 0.1 normally, 1.0 with the first held, 0.01 with the second,
        // and 0.1 again with both.
        float step = kStep;
        if ((pad.down & 0x2000) != 0)
            step *= 10.0f;
        if ((pad.down & 0x400) != 0)
            step *= 0.1f;
        // Gives 1, -1 or 0; both directions together cancel out, so height and distance stay as
        // they are. The on/off item tests the bits instead, so either direction flips it.
        const int sign = ((pad.repeat & 0x2) != 0 ? 1 : 0) - ((pad.repeat & 0x1) != 0 ? 1 : 0);
        cBattleCameraWords& words = BattleCameraWords();
        if (menuItem == 0)
            words.height += static_cast<float>(sign) * step;
        else if (menuItem == 1)
            words.distance += static_cast<float>(sign) * step;
        else if (menuItem == 3 && (pad.repeat & 0x3) != 0)
            battleCamera = battleCamera != 0 ? 0 : 1;
        DebugPrint("カメラ高さ　　　%2.1f", words.height);
        DebugPrint("カメラ距離　　　%2.1f", words.distance);
        DebugPrint("カメラ回転固定　ＯＦＦ");
        DebugPrint(battleCamera != 0 ? "戦闘カメラ　ＯＮ" : "戦闘カメラ　ＯＦＦ");
    }
    // Written on every update while the switch is on, whether or not the menu is open. Turning the
    // switch off only stops the writing.
    if (battleCamera != 0)
        BattleCameraWords().battleCamera = 1;
}

// ---- 0x080

void cR080::Start()
{
    GameFlags::SetBits(kDebugRoomWord, kDebugRoomBit);
    DebugArenas::PlayRoomEffect(0x080, 0);
}

void cR080::Release()
{
    GameFlags::ClearBits(kDebugRoomWord, kDebugRoomBit);
    // Start does not raise these bits; they are lowered here whoever set them.
    GameFlags::ClearBits(kWord6, kWord6Bits);
}

// ---- 0x0a0

void cR0a0::Start()
{
    WarpPlayer(12.0f, 0.0f, 17.0f, -3.1241393f);
    // Lays the objects out in rows of 20, 2 units apart in x, with the rows 1 unit apart in z from
    // 5. Object 45 has 45 % 20 = 5 and 45 / 20 = 2, so it stands at x 10, z 7; the last one, 99,
    // is at x 38, z 9. The division has to stay an integer one for the rows to line up.
    for (int i = 0; i < kBreakables; ++i)
        DebugArenas::CreateAt(kBm000c, static_cast<float>(i % 20) * 2.0f, 0.0f, static_cast<float>(i / 20) + 5.0f);
}
