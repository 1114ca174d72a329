/*
 * Answers three kinds of look-up for debug displays: a room's phase, a room's staff, and the
 * folder of its data in a language. Staff entries and the local folders come from constant tables,
 * while phase entries are built on request from the scene's phase rows and server folders from a
 * developer setting. The built results live in static storage that later calls write again, so a
 * caller that needs one for longer must copy its text. A failed look-up gives a fixed entry or,
 * for folders, null.
 */
#include "debug/DebugTables.h"

#include "hw/os/DevSettings.h"
#include "scene/RoomPhases.h"

#include <cstdio>
#include <string>

namespace {

constexpr cPhaseEntry kNoPhase = {kDebugTableEnd, 0, " チャプターなし", ""};
constexpr std::uint32_t kAreaMask = 0xFF0;
constexpr std::uint32_t kMiddleDigit = 0xF00;
constexpr int kLanguages = 7;
constexpr const char* kServerKey = "DEV_ROOM_SERVER";
constexpr const char* kLanguageSuffix[kLanguages] = {"", "_us", "_en", "_gr", "_fr", "_sp", "_it"};
constexpr std::size_t kPhaseTextSize = 64;

// Our staff table: the teams of each room (the texts are this project's).
constexpr const char* kLayout = "レイアウト班";
constexpr const char* kScript = "スクリプト班";
constexpr const char* kArt = "背景班";
constexpr const char* kUnknown = "不明";

// The area is worked out from the room, so the two cannot disagree: 0x12b gives 0x120. The teams
// stand in the order layout, script, art.
#define ZV_STAFF_ROOM(room, note) {room, (room) & kAreaMask, {kLayout, kScript, kArt}, note}

// The 43 rooms, then the end marker, then the not-found entry.
constexpr cRoomStaffEntry kStaff[] = {
    ZV_STAFF_ROOM(0x100, "デモエリア"),      ZV_STAFF_ROOM(0x101, "デモ通路"),
    ZV_STAFF_ROOM(0x102, "デモ出口"),        ZV_STAFF_ROOM(0x103, "デモ裏"),
    ZV_STAFF_ROOM(0x110, "第一章"),          ZV_STAFF_ROOM(0x111, "第一章"),
    ZV_STAFF_ROOM(0x120, "第二章"),          ZV_STAFF_ROOM(0x121, "第二章"),
    ZV_STAFF_ROOM(0x12b, "箱の部屋"),        ZV_STAFF_ROOM(0x130, "第三章"),
    ZV_STAFF_ROOM(0x131, "第三章"),          ZV_STAFF_ROOM(0x140, "洞窟"),
    ZV_STAFF_ROOM(0x141, "洞窟"),            ZV_STAFF_ROOM(0x150, "闘技場"),
    ZV_STAFF_ROOM(0x160, "拾い物"),          ZV_STAFF_ROOM(0x170, "拾い物"),
    ZV_STAFF_ROOM(0x180, "巡回"),            ZV_STAFF_ROOM(0x190, "戦闘部屋"),
    ZV_STAFF_ROOM(0x1a0, "序章"),            ZV_STAFF_ROOM(0x1b0, "店"),
    ZV_STAFF_ROOM(0x1c0, "序章"),            ZV_STAFF_ROOM(0x1e0, "デバッグ"),
    ZV_STAFF_ROOM(0x200, "第四章"),          ZV_STAFF_ROOM(0x210, "第五章"),
    ZV_STAFF_ROOM(0x300, "高速道路"),        ZV_STAFF_ROOM(0x310, "第七章"),
    ZV_STAFF_ROOM(0x320, "第八章"),          ZV_STAFF_ROOM(0x400, "大機械"),
    ZV_STAFF_ROOM(0x420, "第十章"),          ZV_STAFF_ROOM(0x500, "第十一章"),
    ZV_STAFF_ROOM(0x510, "空母"),            ZV_STAFF_ROOM(0x511, "空母"),
    ZV_STAFF_ROOM(0x512, "空母"),            ZV_STAFF_ROOM(0x520, "塔"),
    ZV_STAFF_ROOM(0x530, "第十三章"),        ZV_STAFF_ROOM(0x5a0, "第十四章"),
    ZV_STAFF_ROOM(0x5b0, "第十五章"),        ZV_STAFF_ROOM(0x5c0, "第十六章"),
    ZV_STAFF_ROOM(0x5d0, "終章"),            ZV_STAFF_ROOM(0xa00, "メニュー"),
    ZV_STAFF_ROOM(0xb00, "アリーナ"),        ZV_STAFF_ROOM(0xc00, "おまけ"),
    ZV_STAFF_ROOM(0xf00, "デバッグ部屋"),
    {kDebugTableEnd, 0, {nullptr, nullptr, nullptr}, nullptr},
    {kDebugTableEnd, 0, {kUnknown, kUnknown, kUnknown}, "無し"},
};

#undef ZV_STAFF_ROOM

// Leaves out the two closing entries, so searches over kStaffCount never compare with the end
// marker or the not-found entry.
constexpr int kStaffCount = static_cast<int>(sizeof kStaff / sizeof kStaff[0]) - 2;
static_assert(kStaffCount == kRoomStaffRooms, "the staff table has 43 rooms");

// The found phase entry and its texts (valid until the next look-up).
cPhaseEntry gPhase;
// gPhase points into these two buffers, so a copy of the entry alone still changes its texts at
// the next successful look-up.
char gPhaseName[kPhaseTextSize];
char gPhaseDescription[kPhaseTextSize];

const cPhaseEntry& FoundPhase(std::uint32_t room, std::uint32_t phase, int startRoom)
{
    // Room 0x110 with phase 2 gives "r110 フェーズ2". A negative startRoom means that the phase has no
    // start room to name.
    std::snprintf(gPhaseName, sizeof gPhaseName, "r%03x フェーズ%u", room, phase);
    if (startRoom >= 0)
        std::snprintf(gPhaseDescription, sizeof gPhaseDescription, "r%03x から開始", static_cast<unsigned>(startRoom));
    else
        std::snprintf(gPhaseDescription, sizeof gPhaseDescription, "最初のフェーズ");
    gPhase = {room, phase, gPhaseName, gPhaseDescription};
    return gPhase;
}

const char* ServerFolder(int language, const char* tree, std::string* folders)
{
    if (language < 0 || language >= kLanguages)
        return nullptr;
    const char* root = DevSettings::GetString(kServerKey);
    if (root == nullptr || root[0] == '\0')
        return nullptr;
    // The string is kept in the caller's array so that the returned pointer outlives this call. It
    // holds until the same tree and language are asked for again. For language 1 and the tree
    // "common" the root is followed by "/common/room_us".
    folders[language] = std::string(root) + "/" + tree + "/room" + kLanguageSuffix[language];
    return folders[language].c_str();
}

} // namespace

const cPhaseEntry& FindPhaseEntry(std::uint32_t room, std::uint32_t phase)
{
    const cRoomPhaseRow* row = RoomPhases::FindRow(static_cast<int>(room & 0xFFF));
    // The row is looked up by the low 12 bits but must match the whole number, so 0x1110 does not
    // pass for room 0x110.
    if (row == nullptr || static_cast<std::uint32_t>(row->room) != room)
        return kNoPhase;
    if (row->placements == nullptr)
        return phase == 0 ? FoundPhase(room, phase, -1) : kNoPhase;
    // The list ends at phase -1. That row is never compared, so a request for 0xFFFFFFFF finds
    // nothing.
    for (const cEntryPlacementRow* p = row->placements; p->phase != -1; ++p)
        if (static_cast<std::uint32_t>(p->phase) == phase)
            return FoundPhase(room, phase, p->startRoom);
    return kNoPhase;
}

const cRoomStaffEntry& FindRoomStaffEntry(std::uint32_t room)
{
    for (int i = 0; i < kStaffCount; ++i)
        if (kStaff[i].room == room)
            return kStaff[i];
    // An unlisted 0x125 has bits in 0xF00 and falls back to area 0x120, whose first entry is room
    // 0x120. A room with those bits clear skips this search.
    if ((room & kMiddleDigit) != 0)
        for (int i = 0; i < kStaffCount; ++i)
            if (kStaff[i].area == (room & kAreaMask))
                return kStaff[i];
    return RoomStaffNotFound();
}

const cRoomStaffEntry& RoomStaffNotFound()
{
    // The last entry of the table, after the end marker. It is the same object at each call, so
    // its address can be compared.
    return kStaff[kStaffCount + 1];
}

const char* GetRoomFolderLocal(int language)
{
    static const char* const kLocal[kLanguages] = {"./../common/room",    "./../common/room_us", "./../common/room_en",
                                                   "./../common/room_gr", "./../common/room_fr", "./../common/room_sp",
                                                   "./../common/room_it"};
    return language >= 0 && language < kLanguages ? kLocal[language] : nullptr;
}

const char* GetRoomFolderHere(int language)
{
    static const char* const kHere[kLanguages] = {"./room",    "./room_us", "./room_en", "./room_gr",
                                                  "./room_fr", "./room_sp", "./room_it"};
    return language >= 0 && language < kLanguages ? kHere[language] : nullptr;
}

const char* GetRoomFolderServerCommon(int language)
{
    // Each tree has its own array, so a win32 look-up leaves the common paths as they were.
    static std::string folders[kLanguages];
    return ServerFolder(language, "common", folders);
}

const char* GetRoomFolderServerWin32(int language)
{
    static std::string folders[kLanguages];
    return ServerFolder(language, "win32", folders);
}
