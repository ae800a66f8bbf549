#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// What a solving command of the menus does to the results area and the search state; the
// window around it adds the menu and status-bar steps.
struct SolvingCommand {
    std::span<const std::string_view> HeadingLines;
    // The single-solution search needs its stop flag lowered before it starts.
    bool ResetsFirstSolutionFound = false;
    void (*Search)(std::int32_t level) = nullptr;
};

namespace SolvingCommands {
extern const SolvingCommand SendMoreExhaustive;
extern const SolvingCommand SendMoreMax;
extern const SolvingCommand SendMoreMoy;
extern const SolvingCommand MagicMax;
extern const SolvingCommand MagicMoy;
extern const SolvingCommand MagicFirst;
} // namespace SolvingCommands

// Clears the bound results area and writes the command's heading lines.
void WriteHeadings(const SolvingCommand& command);
// Resets what the search counts and runs it from level 1 to its end.
void RunSearch(const SolvingCommand& command);
// The whole text the command leaves in a results area of its own.
std::string CommandOutput(const SolvingCommand& command);
