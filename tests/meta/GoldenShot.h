#pragma once

#include <string>

// Compares the screen with tests/meta/golden/<name>.png: at most 1% of the pixels may differ by more than
// 48 levels in a channel (other Mesa versions move edges and glyphs). QUARNEL_UPDATE_GOLDEN=1 writes the
// image instead; a failing capture is kept beside the test binary.
void ExpectScreenMatchesGolden(const std::string& name, int width, int height);
