// Seeds: packs from the tests' writer, with and without their optional
// tables.

#include "SeedWriter.h"
#include "fixtures/DatWriter.h"

using namespace fixtures;

int main(int argc, char** argv)
{
    fuzzseeds::cSeedWriter seeds;
    if (!seeds.Open(argc, argv))
        return 2;
    // The last two members both have no bytes, but only "hole" sets the extra flag, so the writer
    // is given both kinds of empty member.
    const std::vector<DatMember> members = {{"pl0010.mot", "mot", Bytes(10, 1)},
                                            {"tex_a.wtb", "wtb", Bytes(20, 2)},
                                            {"tex_b.wtb", "wtb", Bytes(30, 3)},
                                            {"hole", "bin", {}, true},
                                            {"empty", "bin", {}}};
    seeds.Write("full", BuildDat(members));
    DatWriterOptions bare;
    bare.extTable = false;
    bare.sizeTable = false;
    seeds.Write("no-exts-no-sizes", BuildDat(members, bare));
    DatWriterOptions noNames;
    noNames.nameTable = false;
    // An alignment of 1 asks for no padding, so sizes such as 10 and 30 are not rounded up.
    noNames.alignment = 1;
    seeds.Write("no-names", BuildDat(members, noNames));
    DatWriterOptions tight;
    // The longest name, "pl0010.mot", has 10 characters; with its terminator it fills an 11-byte
    // entry exactly.
    tight.nameEntrySize = 11;
    seeds.Write("tight-names", BuildDat(members, tight));
    return seeds.Result();
}
