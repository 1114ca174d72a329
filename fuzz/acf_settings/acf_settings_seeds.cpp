// Seeds: settings images from the tests' writer, with every table filled,
// old versions, a foreign target and a header cut short.

#include "SeedWriter.h"
#include "fixtures/AcfWriter.h"

using namespace fixtures;

int main(int argc, char** argv)
{
    fuzzseeds::cSeedWriter seeds;
    if (!seeds.Open(argc, argv))
        return 2;
    AcfSpec s;
    s.target = 6;
    s.voiceLimitGroups = {{"footsteps", 4}, {"voice", 2}};
    s.dspSettings = {{"DspBusSetting_0", 0, 2, 0, 3}};
    s.dspBuses = 2;
    s.dspEffects = 1;
    s.dspSends = 1;
    s.aisacControlNames = {{"Distance", 10005}, {"Speed", 20001}};
    s.globalAisacs = {{10005, 0xFFFF}, {12, 0}};
    s.globalAisacNames = {{"GlobalA", 0}};
    s.graphs = 2;
    s.autoModulations = 1;
    s.categories = {{0, 0}, {1, 0}, {7, 1}};
    s.categoryNames = {{"Bgm", 1}, {"Se", 0}, {"Voice", 2}};
    s.categoryParameterBlocks = 1;
    s.categoryReacts = 1;
    s.cueLimitSlots = 2;
    s.cueLimitNodes = 5;
    s.aisacs = {{10005, 0xFFFF}, {30000, 0}};
    s.gameVariables = {{3, 0.25f}, {9, 0.75f}};
    s.gameVariableNames = {{"Rain", 1}, {"Time", 0}};
    s.dspParameters = Bytes(24, 1);
    s.dspSnapshots = {"DspBusSetting_0", "Quiet", "Loud"};
    s.selectors = {{"Floor", 2}};
    s.selectorLabels = {"Stone", "Wood"};
    seeds.Write("full", BuildAcf(s));
    AcfSpec old = s;
    old.version = 0x00060000;
    seeds.Write("version-6", BuildAcf(old));
    AcfSpec foreign = s;
    foreign.target = 2;
    seeds.Write("target-2", BuildAcf(foreign));
    AcfSpec narrow = s;
    narrow.headerColumns = 22;
    seeds.Write("narrow-header", BuildAcf(narrow));
    seeds.Write("empty", BuildAcf(AcfSpec{}));
    return seeds.Result();
}
