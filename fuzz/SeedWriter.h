#pragma once
// Writes the starting corpus of a fuzz target: one file per seed in the folder
// named on the seed writer's command line.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace fuzzseeds {

class cSeedWriter {
public:
    // False (with a message) when no folder was given.
    bool Open(int argc, char** argv)
    {
        if (argc != 2) {
            std::fprintf(stderr, "usage: %s CORPUS_FOLDER\n", argc > 0 ? argv[0] : "seeds");
            return false;
        }
        mFolder = argv[1];
        return true;
    }

    void Write(const std::string& name, const std::uint8_t* data, std::size_t size)
    {
        const std::string path = mFolder + "/" + name;
        std::FILE* f = std::fopen(path.c_str(), "wb");
        if (f == nullptr || std::fwrite(data, 1, size, f) != size) {
            std::fprintf(stderr, "seeds: cannot write %s\n", path.c_str());
            mFailed = true;
        }
        if (f != nullptr)
            std::fclose(f);
    }
    void Write(const std::string& name, const std::vector<std::uint8_t>& bytes)
    {
        Write(name, bytes.data(), bytes.size());
    }
    // The bytes of an array of words (program tokens and the like).
    template <class T>
    void WriteWords(const std::string& name, const std::vector<T>& words)
    {
        Write(name, reinterpret_cast<const std::uint8_t*>(words.data()), words.size() * sizeof(T));
    }
    void Write(const std::string& name, const std::string& text)
    {
        Write(name, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    }

    // The seed writer's exit status.
    int Result() const { return mFailed ? 1 : 0; }

private:
    std::string mFolder;
    bool mFailed = false;
};

} // namespace fuzzseeds
