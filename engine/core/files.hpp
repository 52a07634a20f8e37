// Whole-file reads and crash-safe whole-file writes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The whole file's bytes, or nullopt when it does not exist or cannot be read.
std::optional<std::string> read_file(const std::string& path);

// Writes `path` + ".tmp" in the same folder (replacing one a killed write left), flushes it to
// disk, renames it over `path` and flushes the folder, so a crash or a failed write never
// leaves half a file (the old file stays whole until the rename) and a write that returned
// true survives a power cut. Returns false (and removes the temporary file) when any step
// fails; false after the rename means the new file is in place but its folder not synced.
bool write_file_atomic(const std::string& path, std::string_view contents);

bool file_exists(const std::string& path);

// Copies a file byte for byte; false when the source cannot be read or the copy not written.
bool copy_file(const std::string& from, const std::string& to);

}  // namespace engine
