// Seeds: message files from the tests' writer: the sample, one with a
// negative index base and a design size of 0, one of many short records
// with every control code, and one without texts.

#include "SeedWriter.h"
#include "fixtures/MesWriter.h"

using namespace fixtures;

int main(int argc, char** argv)
{
    fuzzseeds::cSeedWriter seeds;
    if (!seeds.Open(argc, argv))
        return 2;
    const MesSpec s = MesSampleSpec();
    seeds.Write("sample", BuildMes(s));
    MesSpec odd = s;
    odd.indexBase = -1;
    odd.designSize = 0;
    odd.glyphs[3].spacingClass = 9;
    seeds.Write("odd-font", BuildMes(odd));
    MesSpec codes = s;
    codes.texts = {MesCodes("{8010}{0032}big{8011}\n{8030}red{803F}{8040}m{804F}"),
                   MesCodes("{8050}{8051}{8070}{8071}{0005}{8072}{0001}{0000}"),
                   MesCodes("{8F00}{0001}{8F01}{0000}{0010}sub{8F02}{8002}{8F01}{0011}{0020}two"),
                   MesCodes("{9005}t{90FF}{8100}{811E}{8002}\n\n"), MesCodes("{1041}own")};
    seeds.Write("codes", BuildMes(codes));
    MesSpec empty = s;
    empty.texts.clear();
    empty.glyphs.resize(4);
    seeds.Write("empty", BuildMes(empty));
    return seeds.Result();
}
