#pragma once

#include <nlohmann/json.hpp>

#include <string_view>

#include "platform/engine/JsonFwd.h"

namespace quarnel {

// Limits for parsing text that may be damaged or hostile (saves, content files).
struct JsonParseOptions {
  // Deeper documents are refused: nothing that reads or copies a document then recurses past this.
  int maxDepth = 256;
  // A repeated key inside one object is an error naming the key (the last one would win silently).
  bool rejectDuplicateKeys = false;
};

// The one way the game parses JSON text. Throws quarnel::Error naming `source` on a syntax error, on
// nesting deeper than options.maxDepth and (when asked) on a repeated key.
Json ParseJson(std::string_view text, std::string_view source, const JsonParseOptions& options = {});

}  // namespace quarnel
