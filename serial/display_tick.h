// SPDX-License-Identifier: MIT
#pragma once
#include <functional>
#include <optional>

// Display modes of the picture display control; the value is the mode's
// place in the window's display-mode list.
enum class DisplayMode { Sequential = 0, Random = 1, OnClick = 2 };

// The mode at `index` of the display-mode list. An index outside it (a list
// with nothing selected) is no mode at all: the ticks and the clicks then
// show nothing.
constexpr DisplayMode DisplayModeAtIndex(int index) { return static_cast<DisplayMode>(index); }
constexpr int DisplayModeIndex(DisplayMode mode) { return static_cast<int>(mode); }

// The picture one tick of the display timer shows, or nothing: with no
// pictures, and in the on-click mode. Sequential takes the one after
// `curSel` modulo the count, wrapping to the first (no current picture
// counts as before the first, and one past the end counts on from there);
// random takes `random()` modulo the count.
std::optional<int> PickTickPicture(DisplayMode mode, int count, int curSel, const std::function<int()>& random);
