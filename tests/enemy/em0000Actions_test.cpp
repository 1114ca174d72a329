// The em0000 action list against the two lists that name the actions: the
// checks that do nothing, the motions of each action, the names, and the
// two tables (complete, the empty check where an action has none).

#include "enemy/em0000.h"
#include "enemy/em0000/em0000Actions.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <sstream>
#include <string>

namespace {

// One entry of an expected list. The tests look an entry up by its position, so entry n has to
// describe action n and a list may not skip a number. An empty string means the list names no
// motion for that action.
struct cListedAction {
    int action;
    // Order and repeats carry no meaning, because Numbers turns the text into a set.
    const char* motions; // hex numbers separated by spaces
};

// The action list by roles: every action's motions.
constexpr cListedAction kRoleList[] = {
    {0, "001 002"},
    {1, "004"},
    {2, "003"},
    {3, "003 004"},
    {4, "000 008"},
    {5, "010 011 016 017 01f"},
    {6, "005 006 018 019 01a 01b"},
    {7, "015 01c 01d"},
    {8, "160 161"},
    {9, "012 013 014"},
    {10, "013 014"},
    {11, "162 163 164 165"},
    {12, "051"},
    {13, "060"},
    {14, "064"},
    {15, "050"},
    {16, "055"},
    {17, "05e"},
    {18, "056"},
    {19, "053"},
    {20, "065"},
    {21, "067 068"},
    {22, "054"},
    {23, "057 058 059"},
    {24, "069"},
    {25, "076"},
    {26, "052"},
    {27, "06a 06b 06c"},
    {28, "066"},
    {29, "061 062 063"},
    {30, "043 046 07d 07e"},
    {31, "00a 00b 00c 00d 07f"},
    {32, "073 074 075"},
    {33, "080 081 082"},
    {34, "084"},
    {35, "070 071 072"},
    {36, "139"},
    {37, "009 303 305 306"},
    {38, "304"},
    {39, "302"},
    {40, "302"},
    {41, "01e"},
    {42, "07b"},
    {43, "077"},
    {44, "077"},
    {45, ""},
    {46, "05f 06d"},
    {47, "078"},
    {48, "05a 05b 05c"},
    {49, "05d"},
    {50, "079"},
    {51, "07a"},
    {52, "04c 04d"},
    {53, "089"},
    {54, "089"},
    {55, "204 205"},
    {56, "140"},
    {57, ""},
    {58, "033 034 035 036 037 038 039 136 137 138 158 202"},
    {59, "073 075"},
    {60, "03f 040 042"},
    {61, "03d 03f 042 13f 149 203"},
    {62, "200 201 203 852"},
    {63, "03c 03d 045 145 146"},
    {64, "03d 146"},
    {65, "048 049 11e 204 205"},
    {66, "132 133"},
    {67, "013 014"},
    {68, "044 047 15b 15c"},
    {69, "141 144 147 148 15d 15e"},
    {70, "142 143"},
    {71, "03a 03b"},
    {72, "159 15a"},
    {73, "134 135"},
    {74, "131"},
    {75, "076"},
    {76, "041"},
    {77, "032"},
    {78, "102 103 104 105 106"},
    {79, "043 044 100 101"},
    {80, "090 091 092 093 094 095 120"},
    {81, "121 122 124 12c 400 403 404"},
    {82, "127 12a"},
    {83, "126 12b"},
    {84, "107 108 109"},
    {85, "10a 10b 10c 10d"},
    {86, "044 047"},
    {87, "11a 11c 11d"},
    {88, "151 152"},
    {89, "037"},
    {90, "212"},
    {91, "10e"},
    {92, ""},
    {93, "032"},
    {94, "220"},
    {95, "153 154 210 211"},
    {96, "044 047"},
    {97, "030"},
    {98, "150 155"},
    {99, ""},
    {100, ""},
    {101, ""},
    {102, ""},
    {103, "03f"},
    {104, "046"},
    {105, ""},
    {106, ""},
    {107, "001 002"},
    {108, "001 002"},
    {109, "010 002"},
    {110, "079 007"},
    {111, ""},
    {112, ""},
    {113, "850"},
    {114, "855"},
    {115, ""},
    {116, "300 301"},
    {117, "01e"},
    {118, "01e"},
    {119, "085 086 087 088"},
    {120, ""},
    {121, ""},
    {122, ""},
    {123, ""},
    {124, ""},
    {125, ""},
    {126, ""},
};
// Its checks that do nothing.
constexpr int kRoleListEmpty[] = {1, 2, 3, 11, 25, 32};

// The action list by names: every action's motions.
constexpr cListedAction kNameList[] = {
    {0, "001 002"},
    {1, "004"},
    {2, "003"},
    {3, "003 004"},
    {4, "000 008"},
    {5, "010 011 016 017 01f"},
    {6, "018 019 01a 01b"},
    {7, "01c 01d 015"},
    {8, "160 161"},
    {9, "012 013 014"},
    {10, "013 014"},
    {11, "162 163 164 165"},
    {12, "051"},
    {13, "060"},
    {14, "064"},
    {15, "050"},
    {16, "055"},
    {17, "05e"},
    {18, "056"},
    {19, "053"},
    {20, "065"},
    {21, "067 068"},
    {22, "054"},
    {23, "057 058 059"},
    {24, "069"},
    {25, "076"},
    {26, "052"},
    {27, "06a 06b 06c"},
    {28, "066"},
    {29, "061 062 063"},
    {30, "043 046 07d 07e"},
    {31, "00a 00b 00c 00d 07f"},
    {32, "073 074 075"},
    {33, "080 081 082"},
    {34, "084"},
    {35, "070 071 072"},
    {36, "139"},
    {37, "009 303 305 306"},
    {38, "304"},
    {39, "302"},
    {40, "302"},
    {41, "01e"},
    {42, "07b"},
    {43, "077"},
    {44, "077"},
    {45, "007"},
    {46, "05f 06d"},
    {47, "078"},
    {48, "05a 05b 05c"},
    {49, "05d"},
    {50, "079"},
    {51, "07a"},
    {52, "04c 04d"},
    {53, "089"},
    {54, ""},
    {55, "204 205"},
    {56, "140"},
    {57, "030 031"},
    {58, "032 033 034 035 036 037 038 039 136 137 138 158 202"},
    {59, "073 075"},
    {60, "040 041 042 03f"},
    {61, "13f 149 200 201 203"},
    {62, "200 201 203 852"},
    {63, "03c 145 045"},
    {64, "146 03d"},
    {65, ""},
    {66, "132"},
    {67, "013"},
    {68, ""},
    {69, ""},
    {70, "142 143"},
    {71, "03a 03b"},
    {72, "159 15a"},
    {73, "134 135"},
    {74, "131"},
    {75, "076"},
    {76, "041"},
    {77, "200 201 032"},
    {78, "102 103 104 105 106"},
    {79, ""},
    {80, ""},
    {81, ""},
    {82, ""},
    {83, ""},
    {84, ""},
    {85, ""},
    {86, ""},
    {87, ""},
    {88, "151 152"},
    {89, ""},
    {90, ""},
    {91, ""},
    {92, "031 030"},
    {93, "032"},
    {94, "220"},
    {95, ""},
    {96, ""},
    {97, "030"},
    {98, "155 150"},
    {99, ""},
    {100, ""},
    {101, "110 111 112 113 114 115 116 117 118 119"},
    {102, "007 05a 05b 05c"},
    {103, "03f"},
    {104, "046"},
    {105, "117"},
    {106, "116"},
    {107, "001 002"},
    {108, "001 002"},
    {109, "002 010"},
    {110, "079 007"},
    {111, "007"},
    {112, "850"},
    {113, "850"},
    {114, "855"},
    {115, "007"},
    {116, "300 301"},
    {117, "01e"},
    {118, "01e"},
    {119, "085 086 087 088"},
    {120, "007 000 052 05a 05b 05c"},
    {121, ""},
    {122, ""},
    {123, ""},
    {124, "007"},
    {125, "096"},
    {126, "000 303"},
};
// Its 55 checks that do nothing.
constexpr int kNameListEmpty[] = {1,  2,  3,  11, 25, 32, 35, 36, 42,  43,  44,  56,  57,  58,  59,  62,  64,  69, 70,
                                  71, 72, 75, 78, 79, 80, 82, 83, 86,  88,  89,  90,  91,  92,  93,  94,  95,  96, 97,
                                  98, 99, 100, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 114, 115};

// Reads a motion string into a set of ints, word by word in base 16: "010 002" becomes {2, 16} and
// "" becomes the empty set. strtol returns 0 for a word that is not hex, and 000 is itself a
// listed motion, so a typing slip shows up as a wrong motion and not as a parse error.
std::set<int> Numbers(const char* text)
{
    std::set<int> out;
    std::istringstream in(text);
    std::string word;
    while (in >> word)
        out.insert(static_cast<int>(std::strtol(word.c_str(), nullptr, 16)));
    return out;
}

// Copies the row's motionCount motions into a set, so that they compare with the result of Numbers
// whatever order the row keeps them in. A motion stored twice counts once.
std::set<int> RowMotions(const em0000Actions::cActionRow& row)
{
    return std::set<int>(row.motions, row.motions + row.motionCount);
}

// Pins the shape of the row table: row i holds action i, and the names start with eAct and differ
// from each other. The size is an ASSERT because the checks after it assume a table of that
// length.
TEST(Em0000Actions, EveryActionHasARowInOrderWithAUniqueName)
{
    const auto rows = em0000Actions::Rows();
    ASSERT_EQ(rows.size(), 127u);
    std::set<std::string> names;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].action, static_cast<int>(i));
        EXPECT_EQ(std::strncmp(rows[i].name, "eAct", 4), 0) << rows[i].name;
        // The set holds std::string, so names are compared by text and not by pointer; insert
        // gives false in second when the same text came before.
        EXPECT_TRUE(names.insert(rows[i].name).second) << rows[i].name << " twice";
    }
    EXPECT_STREQ(em0000Actions::NameOf(eActCombatWait), "eActCombatWait");
    EXPECT_STREQ(em0000Actions::NameOf(eActRideCarrier), "eActRideCarrier");
    // Actions run from 0 to 126, so 127 is the first number past the end and -1 the first below
    // the start. Both must give the placeholder.
    EXPECT_STREQ(em0000Actions::NameOf(127), "?");
    EXPECT_STREQ(em0000Actions::NameOf(-1), "?");
}

// Measures each row against the lists above: hasCheck against the name list's empty checks, the
// motions against the union of what the two lists give.
TEST(Em0000Actions, BothListsAgreeWithTheRowsOnChecksAndMotions)
{
    // A number typed twice would shrink the set below 55 and stop the test here, before it could
    // stand in for one left out.
    const std::set<int> emptyByName(std::begin(kNameListEmpty), std::end(kNameListEmpty));
    ASSERT_EQ(emptyByName.size(), 55u);
    // The role list names just six empty checks, so it is tested as a subset. The loop below takes
    // the longer name list as the measure for hasCheck.
    for (int a : kRoleListEmpty)
        EXPECT_TRUE(emptyByName.count(a) != 0) << "action " << a << " has an empty check in both lists";
    for (int a = 0; a < eActCount; ++a) {
        const em0000Actions::cActionRow& row = *em0000Actions::Row(a);
        // This works in both directions: action 0 is not among the empties and must have a check,
        // action 1 is and must have none.
        EXPECT_EQ(row.hasCheck, emptyByName.count(a) == 0) << row.name;
        const std::set<int> motions = RowMotions(row);
        const std::set<int> byRole = Numbers(kRoleList[a].motions), byName = Numbers(kNameList[a].motions);
        // The lists differ in places, and neither alone is the full answer. Action 45 has no
        // motion by role and 007 by name, giving {007}; action 6 has six by role and four of the
        // same by name, giving the six.
        std::set<int> both = byRole;
        both.insert(byName.begin(), byName.end());
        // Set equality fails for a motion the row lacks as well as for one that neither list
        // mentions.
        EXPECT_EQ(motions, both) << row.name << ": the motions both lists give it";
    }
}

// Walks the check and exec tables over the whole action range. The null tests come first, as a
// null entry would be a call through a null pointer once that action is run.
TEST(Em0000Actions, TheTablesAreCompleteAndAnActionWithoutACheckHasTheEmptyOne)
{
    for (int a = 0; a < eActCount; ++a) {
        EXPECT_NE(em0000::ActionCheckTable[a], nullptr) << a;
        EXPECT_NE(em0000::ActionExecTable[a], nullptr) << a;
        // The rule is tested one way: no check in the row means CheckNone in the table. A row that
        // has a check only needs a non-null entry.
        if (!em0000Actions::Row(a)->hasCheck) {
            EXPECT_EQ(em0000::ActionCheckTable[a], &em0000::CheckNone) << em0000Actions::NameOf(a);
        }
    }
    // A table shifted by one entry would still be free of nulls, so three known actions are tied
    // to their own functions.
    EXPECT_EQ(em0000::ActionExecTable[eActCombatWait], &em0000::ExecCombatWait);
    EXPECT_EQ(em0000::ActionExecTable[eActDeath], &em0000::ExecDeath);
    EXPECT_EQ(em0000::ActionExecTable[eActDespawn], &em0000::ExecDespawn);
}

} // namespace
