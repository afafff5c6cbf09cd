#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "platform/render/TextLabel.h"

namespace quarnel::render {

// The runs of each line, in order.
using RichLines = std::vector<std::vector<TextRun>>;

// Breaks runs into lines at "\n" and, when wrapWidth > 0, before a word that would pass wrapWidth
// pixels (measured by measureWidth). Spaces at a break are dropped; a word wider than the whole line is
// cut between characters. Colours stay with their text across breaks.
RichLines WrapRichText(const std::vector<TextRun>& runs, int wrapWidth,
                       const std::function<int(std::string_view)>& measureWidth);

}  // namespace quarnel::render
