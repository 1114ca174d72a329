// The attack type and player action tables, row by row from their written
// form, and the lookups that read them.

#include "obj/AttackTypeTables.h"
#include "obj/HitInfo.h"
#include "obj/cEnemyObj.h"
#include "obj/cGameObj.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Written rows and lists are expanded into plain numbers and compared with the tables in
// AttackTypes over one fixed span, so a number missing from a table shows up as well as one that
// should not be there. The first test goes straight to the table objects through Lookup and
// Contains. The second goes through the static functions of cGameObj and cEnemyObj, and covers
// null records and numbers far outside the span. The checks are EXPECT ones, so one run reports
// every mismatch with its table name or number.
struct RowText {
    float value;
    // Adjacent string literals are joined, so a list split over two source lines needs the ", " at
    // the end of its first piece. Without it "257" and "262" would be read as 257262.
    const char* numbers;
};

// The fallback is the value expected for a number that no row names. A row may still say 0 where
// the fallback is not 0: in StunValues 277 gives 0, while an unlisted 5 gives 5.
struct TableText {
    const AttackTypes::TypeTable* table;
    const char* name;
    float fallback;
    std::vector<RowText> rows;
};

// Membership only, with no values: a number in the text must be contained and any other number in
// the checked span must not. For StatusTypes, 194 and 214 are in, 193 and 215 are out.
struct ListText {
    const AttackTypes::TypeTable* table;
    const char* name;
    const char* numbers;
};

const TableText kTableTexts[] = {
    {&AttackTypes::kHitStopFrames, "HitStopFrames", 3.0f,
     {
         {0.0f, "0-7, 10, 16, 17, 21, 27-30, 34, 75-79, 108-112, 217, 218, 220, 222-228, 255, 257, "
                "262, 264-267, 271-277"},
         {2.0f, "18-20, 33, 55-61, 66-68, 88-94, 99-101, 134, 198, 215, 236, 249-253"},
         {4.0f, "13-15, 47-54, 62-65, 69-74, 80-87, 95-98, 102, 103, 105-107, 113, 191, 216, 219, "
                "240-242, 254"},
         {6.0f, "296, 297, 302, 303, 309, 312, 313, 315-322"},
         {9.0f, "22-26, 31, 32, 36-46, 229-235, 237-239, 243-246, 258, 259"},
         {12.0f, "261, 279-285, 289-295, 298-301, 304-308, 310, 311, 314"},
     }},
    {&AttackTypes::kActionGroups, "ActionGroups", 0.0f,
     {
         {1.0f, "0-7, 217, 218, 225-228, 338-341, 351, 353"},
         {2.0f, "11-17, 191, 330-333"},
         {3.0f, "18-46"},
         {4.0f, "47-112, 229-236, 240-243, 254, 342-346"},
         {5.0f, "113, 114"},
         {6.0f, "334-337"},
     }},
    {&AttackTypes::kStunValues, "StunValues", 5.0f,
     {
         {0.5f, "0-4, 217, 218, 225-228"},
         {2.0f, "15, 20, 27, 33, 72-74, 215, 216, 219, 220, 249-253"},
         {10.0f, "16, 17, 19, 21, 28-30, 34, 75, 222-224, 255, 258, 259, 262, 265, 273-276"},
         {0.0f, "277"},
     }},
    {&AttackTypes::kGaugeGains, "GaugeGains", 8.0f,
     {
         {1.28f, "0, 4, 225-228"},
         {0.32f, "1"},
         {3.2f, "2, 3, 7"},
         {4.0f, "5, 15, 20, 27, 28, 33, 37, 66-68, 72, 99-101, 105, 115, 131-135, 165-169, 189, 190, "
                "193, 198, 215, 216, 219, 220, 249-253, 258, 259, 261"},
         {0.8f, "6, 256"},
         {32.0f, "12, 222-224, 255, 273, 274"},
         {16.0f, "13, 14, 16-19, 24-26, 29-32, 36, 46, 65, 69-71, 73-75, 98, 102-104, 106-108, 114, "
                 "191, 254, 267-269, 271, 275, 276, 279-285, 289-314"},
         {24.0f, "21, 23, 34, 35, 38-45, 232-239"},
         {1.6f, "217, 218"},
         {0.0f, "257, 266, 272, 277, 323, 330-346, 351, 353-356, 359, 360, 371, 375, 393, 395-400, "
                "412, 413"},
         {40.0f, "262, 263, 278"},
     }},
    {&AttackTypes::kReactionClasses, "ReactionClasses", 4.0f,
     {
         {1.0f, "0, 1, 4, 6, 10, 218, 225, 260, 261, 329"},
         {2.0f, "2, 3, 217, 226, 256, 257"},
         {3.0f, "11, 31, 32, 152-159, 227, 228"},
         {5.0f, "186-188, 192, 194-197, 200, 272, 326"},
         {6.0f, "12, 22, 23, 137, 162-164, 171, 268"},
         {7.0f, "14, 15, 18, 20, 26, 27, 33, 66, 67, 71-74, 77, 99, 100, 104-107, 115, 122, 131-134, "
                "160, 165-168, 193, 198, 215, 236-242, 247, 249-253"},
         {8.0f, "16, 19, 21, 28, 34, 61, 68, 75, 94, 101, 108, 135, 136, 140, 169, 170, 174, 190, 199, "
                "203, 221-223, 248, 258, 262, 263, 267, 270, 273, 274, 323-325, 327, 328, 393, 395, "
                "396, 399, 400, 404, 405, 409-411"},
         {9.0f, "17, 29"},
         {10.0f, "30"},
         {11.0f, "39, 41, 43, 45, 142, 144, 146, 148, 176, 178, 180, 182, 205, 207, 209, 211"},
         {12.0f, "38, 40, 42, 44, 141, 143, 145, 147, 175, 177, 179, 181, 204, 206, 208, 210"},
         {13.0f, "36, 138, 172, 201, 216"},
         {14.0f, "35, 139, 173, 202"},
         {15.0f, "37, 149, 183, 212, 259"},
         {16.0f, "13, 24, 46, 69, 70, 102, 103, 114, 123, 150, 151, 161, 184, 185, 191, 213, 214, 219, "
                 "254"},
         {17.0f, "25"},
         {18.0f, "189"},
         {19.0f, "220, 264, 265"},
         {20.0f, "278"},
         {21.0f, "287, 288, 296-298, 302-304, 308, 309, 312, 313, 315-318"},
         {22.0f, "269, 279, 282, 285, 286, 290, 293, 314, 320"},
         {23.0f, "280, 281, 294, 295, 301, 307"},
         {24.0f, "284, 291, 292, 300, 306, 310, 321, 322, 408"},
         {25.0f, "283, 289, 299, 305, 311, 319"},
         {26.0f, "277"},
     }},
    {&AttackTypes::kHitCategories, "HitCategories", 0.0f,
     {
         {1.0f, "68-71, 78-81, 289-292"},
         {2.0f, "55-61, 63-65, 72-74, 88-94, 96-98, 105-107"},
     }},
};

const ListText kListTexts[] = {
    {&AttackTypes::kLightTypes, "LightTypes",
     "0-7, 217, 218, 225-228"},
    {&AttackTypes::kNoFlinchTypes, "NoFlinchTypes",
     "8, 9, 13, 16-21, 24, 25, 28-30, 33, 34, 36-46, 64-70, 75-77, 123-127, 134-151, "
     "168-185, 189, 191, 215, 216, 219-224, 229-255, 262, 263, 273-276, 278-285, 289-314, "
     "325, 405"},
    {&AttackTypes::kGaugeShareTypes, "GaugeShareTypes",
     "11-114, 191, 215, 216, 219, 220, 229-246, 249-254"},
    {&AttackTypes::kStatusTypes, "StatusTypes",
     "194-214"},
    {&AttackTypes::kGuardListA, "GuardListA",
     "221-224, 229-253, 255, 273-276"},
    {&AttackTypes::kGuardListB, "GuardListB",
     "80-112, 279-285, 289-314"},
};

// Every number of "a, b-c, ..." in order.
std::vector<int> Numbers(const std::string& text)
{
    // Ranges include both ends, and empty text gives an empty list. A part without a leading
    // number makes std::stoi throw, which fails the test that asked for it.
    std::vector<int> out;
    std::stringstream s(text);
    std::string part;
    while (std::getline(s, part, ',')) {
        // The search starts at index 1, so a part's first character is never taken for the range
        // dash. For " 27-30" the dash is at 3, stoi skips the leading space of " 27", and the part
        // yields 27, 28, 29, 30.
        const std::size_t dash = part.find('-', 1);
        const int first = std::stoi(part.substr(0, dash));
        const int last = dash == std::string::npos ? first : std::stoi(part.substr(dash + 1));
        for (int n = first; n <= last; ++n)
            out.push_back(n);
    }
    return out;
}

// The span starts below the lowest written number, 0, and ends above the highest, 413, so the
// fallback is tested beyond both ends. A row with a number over 420 would not be compared until
// the upper limit is raised too.
constexpr int kFirstChecked = -1;
constexpr int kLastChecked = 420;

TEST(AttackTypeTables, EveryRowGivesItsValueAndEveryOtherNumberTheFallback)
{
    for (const TableText& t : kTableTexts) {
        std::map<int, float> expected;
        // emplace refuses a key that is already present and returns false, so a number written in
        // two rows of one table is reported, and the first row's value stays as the expected one.
        for (const RowText& row : t.rows)
            for (const int n : Numbers(row.numbers))
                EXPECT_TRUE(expected.emplace(n, row.value).second) << t.name << ": " << n << " in two rows";
        for (int n = kFirstChecked; n <= kLastChecked; ++n) {
            // find keeps an absent number apart from one whose written value is 0, which a plain
            // default of 0 would blur.
            const auto it = expected.find(n);
            EXPECT_FLOAT_EQ(t.table->Lookup(n), it != expected.end() ? it->second : t.fallback) << t.name << " " << n;
        }
    }
    for (const ListText& l : kListTexts) {
        const std::vector<int> listed = Numbers(l.numbers);
        for (int n = kFirstChecked; n <= kLastChecked; ++n)
            EXPECT_EQ(l.table->Contains(n), std::find(listed.begin(), listed.end(), n) != listed.end())
                << l.name << " " << n;
    }
}

TEST(AttackTypeTables, LookupsReadTheTables)
{
    // 113 and 330 come from the rows "113, 114" and "330-333". 500 and the largest signed 32-bit
    // value are in no row, so they must give the fallback group 0.
    const struct {
        std::uint32_t action;
        int group;
    } groups[] = {{113, 5}, {330, 2}, {500, 0}, {0x7FFFFFFF, 0}};
    for (const auto& g : groups)
        EXPECT_EQ(cGameObj::GetPlayerActionGroup(g.action), g.group) << g.action;

    // A null record is expected to give the fallback of the matching table, 4 and 0. IsLaunchType
    // must give 0 for it even with the flag at 1, which accepts many unlisted types.
    EXPECT_EQ(cEnemyObj::GetHitReactionClass(nullptr), 4);
    EXPECT_EQ(cEnemyObj::GetHitCategory(nullptr), 0);
    EXPECT_EQ(cEnemyObj::IsLaunchType(nullptr, 1), 0);
    const std::vector<int> launch = Numbers("11, 22, 47-60, 62, 63, 152-159, 162-164, 186-188, 194-197");
    const std::vector<int> never = Numbers("80-112, 124-127, 221-253");
    HitInfo r{};
    for (int type = kFirstChecked; type <= kLastChecked; ++type) {
        r.type = type;
        const bool listed = std::find(launch.begin(), launch.end(), type) != launch.end();
        // With flag 0 only the launch list counts; with flag 1 any type that is not refused counts
        // too. So 22 gives 1 both ways, 30 gives 0 then 1, and 90 gives 0 both ways. At the upper
        // edge 254 is still accepted with the flag and 255 is not.
        const bool refused = type <= 10 || type > 254 || std::find(never.begin(), never.end(), type) != never.end();
        EXPECT_EQ(cEnemyObj::IsLaunchType(&r, 0), listed ? 1 : 0) << type;
        EXPECT_EQ(cEnemyObj::IsLaunchType(&r, 1), listed || !refused ? 1 : 0) << type;
    }
    // 30 is the only number in its ReactionClasses row, and 290 lies inside the HitCategories
    // range 289-292. Both results differ from the fallbacks already seen for null, so the type
    // must really have been looked up.
    r.type = 30;
    EXPECT_EQ(cEnemyObj::GetHitReactionClass(&r), 10);
    r.type = 290;
    EXPECT_EQ(cEnemyObj::GetHitCategory(&r), 1);
}

} // namespace
