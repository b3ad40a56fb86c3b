#pragma once

#include <string>

// The floors of the settings file measurements: the plain system calls that
// loading and saving cannot do without. Both throw on a failed call.
namespace bench {

// Opens the file, asks its size and reads it whole in one call.
std::string ReadInOneCall(const std::string& path);

// Writes `bytes` into a new file beside `path`, flushes it to disk, moves it
// over `path` and flushes the folder, as the exit save does.
void WriteFlushRename(const std::string& path, const std::string& bytes);

}  // namespace bench
