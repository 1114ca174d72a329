// shaderpack <source list> <glsl folder> <output>: writes the shader pack,
// the listed programs and the model shader library's generated ones (from
// the templates in <glsl folder>/model).

#include "shaderpack/ModelPrograms.h"
#include "shaderpack/ShaderPackBuild.h"

#include <cstdio>
#include <fstream>
#include <sstream>

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: shaderpack <source list> <glsl folder> <output>\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in) {
        std::fprintf(stderr, "shaderpack: cannot read %s\n", argv[1]);
        return 1;
    }
    std::vector<cPackProgram> programs;
    std::string error;
    fixtures::Bytes pack;
    if (!ParseShaderPackSource(text.str(), &programs, &error) ||
        !AddModelShaderPrograms(std::string(argv[2]) + "/model", &programs, &error) ||
        !BuildShaderPack(programs, argv[2], &pack, &error)) {
        std::fprintf(stderr, "shaderpack: %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    std::ofstream out(argv[3], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(pack.data()), static_cast<std::streamsize>(pack.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "shaderpack: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
