/*
 * Checks the lookups behind the debug menus: staff by room, phase by room and number, and room
 * folders by language. Failed entry lookups return a recognisable placeholder entry, while failed
 * folder lookups return null. The phase table and the development settings are shared state, so
 * the tests install their own data and clear it again at the end.
 */
#include "debug/DebugTables.h"

#include "hw/os/DevSettings.h"
#include "scene/RoomPhases.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(DebugTables, StaffEntriesFallBackToTheirAreaOnlyWithAMiddleDigit)
{
    struct cCase {
        std::uint32_t room, expectedRoom;
        bool notFound;
    };
    // 0x123 has no row of its own and falls back to 0x123 & 0xFF0 = 0x120, whereas 0x121 is found
    // directly. For 0x0A5 the area row 0x0A0 is absent too, so the fallback also fails.
    const cCase cases[] = {
        {0x123, 0x120, false}, {0x121, 0x121, false}, {0x1e7, 0x1e0, false},
        {0x0A5, 0, true},      {0x0A0, 0, true},      {0x7f3, 0, true},
    };
    for (const cCase& c : cases) {
        const cRoomStaffEntry& e = FindRoomStaffEntry(c.room);
        if (c.notFound) {
            // Addresses are compared: a miss must return the one shared placeholder, not an equal
            // copy.
            EXPECT_EQ(&e, &RoomStaffNotFound()) << std::hex << c.room;
            EXPECT_STREQ(e.staff[0], "不明");
            EXPECT_STREQ(e.description, "無し");
        } else {
            EXPECT_EQ(e.room, c.expectedRoom) << std::hex << c.room;
            EXPECT_EQ(e.area, c.expectedRoom & 0xFF0);
        }
    }
}

TEST(DebugTables, PhaseEntriesComeFromTheRoomsPhaseRows)
{
    // The first column is the phase number, and -1 ends the list, as it does for the room rows
    // below.
    const cEntryPlacementRow placements[] = {
        {3, 0x140, 0x141, {0, 0, 0}, {0, 0, 0}, 0},
        {-1, 0, 0, {0, 0, 0}, {0, 0, 0}, 0},
    };
    const cRoomPhaseRow rows[] = {{0x140, nullptr, placements, nullptr}, {0x150, nullptr, nullptr, nullptr},
                                  {-1, nullptr, nullptr, nullptr}};
    RoomPhases::SetTable(rows);
    const cPhaseEntry& found = FindPhaseEntry(0x140, 3);
    EXPECT_EQ(found.room, 0x140u);
    EXPECT_EQ(found.phase, 3u);
    EXPECT_NE(std::string(found.description).find("r141"), std::string::npos);
    EXPECT_EQ(FindPhaseEntry(0x150, 0).room, 0x150u) << "a row without phase starts has its phase 0";
    // Three ways to miss: a phase the room does not list, a phase above 0 in a room without phase
    // starts, and an unknown room.
    for (const auto& missing : {std::pair{0x140u, 4u}, std::pair{0x150u, 1u}, std::pair{0x999u, 0u}}) {
        const cPhaseEntry& e = FindPhaseEntry(missing.first, missing.second);
        EXPECT_EQ(e.room, kDebugTableEnd);
        EXPECT_STREQ(e.name, " チャプターなし");
        EXPECT_STREQ(e.description, "");
    }
    // The rows are locals of this test, so the table is detached before they go out of scope.
    RoomPhases::SetTable(nullptr);
}

TEST(DebugTables, RoomFoldersForTheSevenLanguages)
{
    const char* suffixes[] = {"", "_us", "_en", "_gr", "_fr", "_sp", "_it"};
    // A server setting left over from elsewhere would make the null checks in the loop fail.
    DevSettings::Clear();
    for (int language = 0; language < 7; ++language) {
        EXPECT_EQ(std::string(GetRoomFolderLocal(language)), std::string("./../common/room") + suffixes[language]);
        EXPECT_EQ(std::string(GetRoomFolderHere(language)), std::string("./room") + suffixes[language]);
        EXPECT_EQ(GetRoomFolderServerCommon(language), nullptr) << "no server without the setting";
    }
    for (int bad : {7, -1, 100}) {
        EXPECT_EQ(GetRoomFolderLocal(bad), nullptr);
        EXPECT_EQ(GetRoomFolderHere(bad), nullptr);
    }
    const char text[] = "[DEV_ROOM_SERVER] /srv/dev\n";
    DevSettings::SetText(text, std::strlen(text));
    ASSERT_EQ(DevSettings::Parse(), 1);
    // The configured root, the platform folder and the language suffix are joined; index 4 is
    // "_fr".
    EXPECT_STREQ(GetRoomFolderServerCommon(4), "/srv/dev/common/room_fr");
    EXPECT_STREQ(GetRoomFolderServerWin32(0), "/srv/dev/win32/room");
    EXPECT_EQ(GetRoomFolderServerWin32(7), nullptr);
    DevSettings::Clear();
}

} // namespace
