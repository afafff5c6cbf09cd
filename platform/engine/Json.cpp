#include "platform/engine/Json.h"

#include <string>
#include <unordered_set>
#include <vector>

#include "platform/core/Error.h"

namespace quarnel {
namespace {

// nlohmann's parser is iterative; the callback sees each container open before it is pushed, so the
// depth bound is enforced before any deeper level exists.
class ParseGuard {
 public:
  ParseGuard(std::string_view source, const JsonParseOptions& options) : source_(source), options_(options) {}

  bool operator()(int depth, Json::parse_event_t event, Json& parsed) {
    switch (event) {
      case Json::parse_event_t::object_start:
        CheckDepth(depth);
        if (options_.rejectDuplicateKeys) {
          // Siblings at one depth are parsed one after the other, so one set per depth is enough.
          if (keysByDepth_.size() <= static_cast<std::size_t>(depth)) keysByDepth_.resize(depth + 1);
          keysByDepth_[depth].clear();
        }
        break;
      case Json::parse_event_t::array_start:
        CheckDepth(depth);
        break;
      case Json::parse_event_t::key:
        if (options_.rejectDuplicateKeys) {
          const std::string& key = parsed.get_ref<const std::string&>();
          if (!keysByDepth_[depth - 1].insert(key).second) {
            throw Error(std::string(source_) + ": the key \"" + key + "\" appears twice in one object",
                        "Keep one entry per name in " + std::string(source_) + ".");
          }
        }
        break;
      default:
        break;
    }
    return true;
  }

 private:
  void CheckDepth(int depth) const {
    if (depth + 1 > options_.maxDepth) {
      throw Error(
          std::string(source_) + ": JSON nested deeper than " + std::to_string(options_.maxDepth) + " levels",
          "The file is damaged or not meant for the game; restore it from a good copy.");
    }
  }

  std::string_view source_;
  const JsonParseOptions& options_;
  std::vector<std::unordered_set<std::string>> keysByDepth_;
};

// nlohmann prefixes its messages with an internal id ("[json.exception.parse_error.101] ").
std::string WithoutExceptionId(const char* what) {
  std::string message = what;
  if (!message.empty() && message.front() == '[') {
    const auto end = message.find("] ");
    if (end != std::string::npos) message.erase(0, end + 2);
  }
  return message;
}

}  // namespace

Json ParseJson(std::string_view text, std::string_view source, const JsonParseOptions& options) {
  ParseGuard guard(source, options);
  try {
    return Json::parse(text, [&guard](int depth, Json::parse_event_t event, Json& parsed) {
      return guard(depth, event, parsed);
    });
  } catch (const Json::exception& e) {
    throw Error(std::string(source) + ": invalid JSON: " + WithoutExceptionId(e.what()),
                "Check the file's syntax or restore it from a good copy.");
  }
}

}  // namespace quarnel
