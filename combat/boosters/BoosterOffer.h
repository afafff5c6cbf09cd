#pragma once

#include <vector>

namespace quarnel {
class Random;
}

// Up to three different booster ids drawn uniformly from [0, count), in slot order. A catalogue of fewer
// than three gives as many as it has (every id once), and an empty one gives none, so the draw always ends.
std::vector<int> DrawBoosterOffer(int count, quarnel::Random& random);
