#pragma once
// Files of a folder that match a pattern.

#include <string>
#include <vector>

namespace Platform {

// Names of the regular files in folder matching the "*?" pattern, letter
// case ignored, sorted without regard to case (the folder's own order is
// not stable). Empty when the folder is missing.
std::vector<std::string> ListFolder(const std::string& folder, const std::string& pattern);

} // namespace Platform
