#pragma once
// A mkdtemp / mkstemp pattern in the temporary folder the test runs with
// ($TMPDIR, else /tmp): the test command gives each run a folder of its own
// and checks it is left empty.

#include <filesystem>
#include <string>
#include <system_error>

inline std::string TempPattern(const std::string& stem)
{
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::temp_directory_path(ec);
    if (ec)
        folder = "/tmp";
    return (folder / (stem + "XXXXXX")).string();
}
