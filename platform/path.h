#pragma once

#include <string>

namespace klikzo::platform {

#ifdef _WIN32
inline constexpr char kPathSeparator = '\\';
#else
inline constexpr char kPathSeparator = '/';
#endif

// "folder" + separator + "name"; a folder that ends in a separator gets no second one.
std::string JoinPath(const std::string& folder, const std::string& name);
// The part before the last separator; a path without one comes back whole.
std::string ParentFolder(const std::string& path);
// The part after the last separator; a path without one comes back whole.
std::string FileNameOf(const std::string& path);

}  // namespace klikzo::platform
