// Seeds: stores as the client writes them, with a name, with every
// achievement, and with the damage a hand-edited file shows; leaderboards
// with details and attachments, and damaged ones.

#include "SeedWriter.h"
#include "fixtures/LeaderboardsWriter.h"
#include "fixtures/ServiceStoreWriter.h"

// Writes two families of seeds, store texts and leaderboard texts, although the target feeds every
// input to both readers. Each variant starts as a copy of an earlier specification and changes a
// little, so the damaged texts still hold good entries among the bad lines. Exit code 2 means the
// writer could not open; otherwise the writer's own result is returned.
int main(int argc, char** argv)
{
    fuzzseeds::cSeedWriter seeds;
    if (!seeds.Open(argc, argv))
        return 2;
    fixtures::ServiceStoreSpec plain;
    seeds.Write("plain", fixtures::BuildServiceStore(plain));
    fixtures::ServiceStoreSpec named = plain;
    named.name = "Mira Vale";
    named.achievements = {"ACHIEVEMENT_00_PLAY_CLEAR_PROLOGUE", "ACHIEVEMENT_93_SCE_TRAIN_EVADE"};
    seeds.Write("named", fixtures::BuildServiceStore(named));
    fixtures::ServiceStoreSpec many = plain;
    for (int i = 0; i < 50; ++i)
        many.achievements.push_back("ACHIEVEMENT_" + std::to_string(i) + "_X");
    seeds.Write("many", fixtures::BuildServiceStore(many));
    fixtures::ServiceStoreSpec damaged = named;
    damaged.newline = "\r\n";
    // The name literal is split because "\x01b" would read as one escape, and the junk line passes
    // its length, 9, so that the bytes after the NUL are kept.
    damaged.extraLines = {"user zz", "name", std::string("name a\x01") + "b", "achievement", "\tachievement  A B",
                          std::string("junk\0line", 9), "user 0", "user 0x1f"};
    seeds.Write("damaged", fixtures::BuildServiceStore(damaged));
    fixtures::LeaderboardsSpec boards;
    // Board 1 lists 500 before 900, against the falling score order the target checks after
    // loading.
    boards.entries.push_back({1, 0x11, 500, {1, 500, 2, 7}, {}});
    boards.entries.push_back({1, 0x22, 900, {}, {0x01, 0x02, 0xfe}});
    boards.entries.push_back({236, 0x11, -3, std::vector<std::int32_t>(64, -1), std::vector<std::uint8_t>(48, 0xab)});
    seeds.Write("boards", fixtures::BuildLeaderboards(boards));
    fixtures::LeaderboardsSpec badBoards = boards;
    badBoards.newline = "\r\n";
    // The fourth line announces 2 details but gives one.
    badBoards.extraLines = {"entry LB_000 11 1 0 -", "entry LB_237 11 1 0 -", "entry LB_001 0 1 0 -",
                            "entry LB_001 11 1 2 5 -", "entry LB_001 11 1 0 abc", "entry LB_002 11 +1 0 -",
                            "entry LB_002 11111111111111111 1 0 -", "junk"};
    seeds.Write("boards_damaged", fixtures::BuildLeaderboards(badBoards));
    fixtures::LeaderboardsSpec badHeader = boards;
    badHeader.header = "zorvane-leaderboards 2";
    seeds.Write("boards_header", fixtures::BuildLeaderboards(badHeader));
    return seeds.Result();
}
