#pragma once
// Where screenshots go and how they are named, never over an earlier file.
#include <filesystem>
#include <string>

// $XDG_PICTURES_DIR/Ringroad, else $HOME/Pictures/Ringroad, else ./screenshots.
std::filesystem::path ScreenshotFolder();
// "TestImage<w> x <h> <n>.png" in folder with the first n at or after number that is free;
// number is left at the one used.
std::filesystem::path NextScreenshotPath(const std::filesystem::path& folder, int width, int height, int& number);
