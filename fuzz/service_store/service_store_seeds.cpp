// Seeds: stores as the client writes them, with a name, with every
// achievement, and with the damage a hand-edited file shows.

#include "SeedWriter.h"
#include "fixtures/ServiceStoreWriter.h"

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
    damaged.extraLines = {"user zz", "name", std::string("name a\x01") + "b", "achievement", "\tachievement  A B",
                          std::string("junk\0line", 9), "user 0", "user 0x1f"};
    seeds.Write("damaged", fixtures::BuildServiceStore(damaged));
    return seeds.Result();
}
