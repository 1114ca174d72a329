// Seeds: the lines the run by the virtual pad writes, and a few it refuses.

#include "SeedWriter.h"

int main(int argc, char** argv)
{
    fuzzseeds::cSeedWriter seeds;
    if (!seeds.Open(argc, argv))
        return 2;
    seeds.Write("press", std::string("4 a"));
    seeds.Write("rest", std::string("4"));
    seeds.Write("stick", std::string("0 lefty=-32768"));
    seeds.Write("many", std::string("12 dpdown start leftshoulder\trightx=32767 lefttrigger=3341 righttrigger=0"));
    seeds.Write("bad", std::string("1 guide misc1 +leftx=5 lefttrigger=-1 9999999 x=y"));
    return seeds.Result();
}
