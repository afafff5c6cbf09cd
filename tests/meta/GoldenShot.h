#pragma once

#include <string>
#include <vector>

#include "platform/engine/SceneObject.h"
#include "tests/support/GoldenImage.h"

// Compares the screen with tests/meta/golden/<name>.png and the given probes (see MatchesGolden).
void ExpectScreenMatchesGolden(const std::string& name, int width, int height,
                               const std::vector<quarnel::testing::ImageProbe>& probes = {});

// Where a UI object's rectangle lands on a screen `height` pixels high, as image rows count.
quarnel::testing::PixelBox ScreenPixels(const quarnel::SceneObject& object, int height);

// Every active label with text under `root`, on a screen of that size: its glyphs show and match the
// stored image exactly.
std::vector<quarnel::testing::ImageProbe> LabelProbes(const quarnel::SceneObject& root, int width,
                                                      int height);

// Every active toggle under `root` with a mark: the labels on it lie within the mark, so that no text runs
// over the frame around it.
void ExpectTogglesFrameTheirLabels(const quarnel::SceneObject& root);
