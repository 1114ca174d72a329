// shaderpack <source list> <glsl folder> <output>: writes the shader pack,
// the listed programs and the generated ones of the model shader library and
// the layout shaders (from the templates in <glsl folder>/model and /layout).
// shaderpack --byte-code <source list> <output>: writes a pack of byte-code
// programs without GLSL under the names and tables of the list and of the
// model programs (a fixture of the game's own pack).

#include "shaderasm/ShaderAsmPrograms.h"
#include "shaderpack/LayoutPrograms.h"
#include "shaderpack/ModelPrograms.h"
#include "shaderpack/ShaderPackBuild.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

int main(int argc, char** argv)
{
    const bool byteCode = argc == 4 && std::strcmp(argv[1], "--byte-code") == 0;
    if (argc != 4) {
        std::fprintf(stderr, "usage: shaderpack <source list> <glsl folder> <output>\n"
                             "       shaderpack --byte-code <source list> <output>\n");
        return 2;
    }
    const char* source = byteCode ? argv[2] : argv[1];
    std::ifstream in(source, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in) {
        std::fprintf(stderr, "shaderpack: cannot read %s\n", source);
        return 1;
    }
    std::vector<cPackProgram> programs;
    std::string error;
    fixtures::Bytes pack;
    // The byte-code pack takes the generated programs' names and tables from
    // the templates beside the list (<list folder>/glsl).
    const std::string glslDir =
        byteCode ? (std::filesystem::path(source).parent_path() / "glsl").string() : std::string(argv[2]);
    const std::string modelTemplates = glslDir + "/model";
    const bool built = ParseShaderPackSource(text.str(), &programs, &error) &&
                       AddModelShaderPrograms(modelTemplates, &programs, &error) &&
                       AddLayoutShaderPrograms(glslDir + "/layout", &programs, &error) &&
                       (byteCode ? BuildByteCodeShaderPack(programs, &pack, &error)
                                 : BuildShaderPack(programs, argv[2], &pack, &error));
    if (!built) {
        std::fprintf(stderr, "shaderpack: %s: %s\n", source, error.c_str());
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
