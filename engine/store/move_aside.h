#pragma once
// Setting a damaged file aside without losing it.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Renames `file`, and its SQLite side files (-wal, -shm, -journal) when present, to
// `<file>.damaged-<UTC time>` (a number is added when that name is taken). Nothing is ever
// overwritten or deleted. Returns the new name, or nothing with `error` set.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string& error);

// `<file>.<tag>-<UTC time>`, with a number added when that name or one of its side-file names
// is taken; nothing with `error` set when no such name is free.
std::optional<std::filesystem::path> FreeNameBeside(const std::filesystem::path& file, std::string_view tag,
                                                    std::string& error);

}  // namespace engine
