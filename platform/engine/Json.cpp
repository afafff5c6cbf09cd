#include "platform/engine/Json.h"

#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/core/Error.h"

namespace quarnel {
namespace {

// nlohmann prefixes its messages with an internal id ("[json.exception.parse_error.101] ").
std::string WithoutExceptionId(const char* what) {
  std::string message = what;
  if (!message.empty() && message.front() == '[') {
    const auto end = message.find("] ");
    if (end != std::string::npos) message.erase(0, end + 2);
  }
  return message;
}

// Builds the document from the parser's events. nlohmann's own callback parser rescans the parent
// container at the end of every object, which makes a long array of objects quadratic; this builder
// appends in constant time. The depth bound is checked before a container is opened, and a repeated key
// is refused, or replaces the earlier value in place, as nlohmann does.
class DocumentBuilder {
 public:
  static constexpr std::size_t kLinearLookUp = 16;

  using string_t = Json::string_t;
  using binary_t = Json::binary_t;

  DocumentBuilder(std::string_view source, const JsonParseOptions& options)
      : source_(source), options_(options) {}

  Json Take() { return std::move(root_); }

  bool null() { return Place(Json(nullptr)); }
  bool boolean(bool value) { return Place(Json(value)); }
  bool number_integer(Json::number_integer_t value) { return Place(Json(value)); }
  bool number_unsigned(Json::number_unsigned_t value) { return Place(Json(value)); }
  bool number_float(Json::number_float_t value, const string_t&) { return Place(Json(value)); }
  bool string(string_t& value) { return Place(Json(std::move(value))); }
  bool binary(binary_t& value) { return Place(Json::binary(std::move(value))); }

  bool start_object(std::size_t) { return Open(Json::object()); }
  bool start_array(std::size_t) { return Open(Json::array()); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }

  bool key(string_t& key) {
    replacing_ = Seen(key);
    if (replacing_ && options_.rejectDuplicateKeys)
      throw Error(
          std::string(source_) + ": the key \"" + key + "\" appears twice in one object (" + OpenPath() + ")",
          "Keep one entry per name in " + std::string(source_) + ".");
    key_ = std::move(key);
    return true;
  }

  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
    throw Error(std::string(source_) + ": invalid JSON: " + WithoutExceptionId(e.what()),
                "Check the file's syntax or restore it from a good copy.");
  }

 private:
  // Puts `value` where the text has it; the address stays valid while the value is open, since its parent
  // grows only after it closes.
  Json* Add(Json&& value) {
    if (open_.empty()) {
      root_ = std::move(value);
      return &root_;
    }
    Json& parent = *open_.back();
    if (parent.is_array()) {
      auto& items = parent.get_ref<Json::array_t&>();
      items.push_back(std::move(value));
      return &items.back();
    }
    auto& members = parent.get_ref<Json::object_t&>();
    if (replacing_) {
      Json& existing = members[key_];
      existing = std::move(value);
      return &existing;
    }
    auto& entries = static_cast<Json::object_t::Container&>(members);
    entries.emplace_back(std::move(key_), std::move(value));
    return &entries.back().second;
  }

  // Whether the open object already has `key`: a look along its few members, or, once it has many, in a
  // set of its keys kept from then on.
  bool Seen(const string_t& key) {
    const std::size_t depth = open_.size() - 1;
    const auto& members =
        static_cast<const Json::object_t::Container&>(open_.back()->get_ref<Json::object_t&>());
    std::unordered_set<std::string>& keys = keysByDepth_[depth];
    if (members.size() < kLinearLookUp) {
      for (const auto& member : members)
        if (member.first == key) return true;
      return false;
    }
    if (keys.empty())
      for (const auto& member : members) keys.insert(member.first);
    return !keys.insert(key).second;
  }

  // Where the innermost open container sits, as "in fields.players[2]" ("in the document" for the root);
  // only the first steps of a very deep path are spelt out.
  std::string OpenPath() const {
    constexpr std::size_t kShownSteps = 8;
    std::string path;
    for (std::size_t i = 1; i < open_.size() && i <= kShownSteps; ++i) {
      const Json& parent = *open_[i - 1];
      if (parent.is_array()) {
        const auto& items = parent.get_ref<const Json::array_t&>();
        path += "[" + std::to_string(open_[i] - items.data()) + "]";
        continue;
      }
      const auto& members =
          static_cast<const Json::object_t::Container&>(parent.get_ref<const Json::object_t&>());
      for (const auto& member : members)
        if (&member.second == open_[i]) path += (path.empty() ? "" : ".") + member.first;
    }
    if (open_.size() > kShownSteps + 1) path += "...";
    return path.empty() ? "in the document" : "in " + path;
  }

  bool Place(Json&& value) {
    Add(std::move(value));
    return true;
  }

  bool Open(Json&& container) {
    const int depth = static_cast<int>(open_.size());
    if (depth + 1 > options_.maxDepth)
      throw Error(std::string(source_) + ": JSON nested deeper than " + std::to_string(options_.maxDepth) +
                      " levels (" + OpenPath() + ")",
                  "The file is damaged or not meant for the game; restore it from a good copy.");
    const bool object = container.is_object();
    open_.push_back(Add(std::move(container)));
    if (object) {
      if (keysByDepth_.size() <= static_cast<std::size_t>(depth)) keysByDepth_.resize(depth + 1);
      keysByDepth_[depth].clear();
    }
    return true;
  }

  bool Close() {
    open_.pop_back();
    return true;
  }

  std::string_view source_;
  const JsonParseOptions& options_;
  Json root_;
  std::vector<Json*> open_;
  std::vector<std::unordered_set<std::string>> keysByDepth_;
  string_t key_;
  bool replacing_ = false;
};

}  // namespace

Json ParseJson(std::string_view text, std::string_view source, const JsonParseOptions& options) {
  DocumentBuilder builder(source, options);
  try {
    Json::sax_parse(text, &builder);
  } catch (const Json::exception& e) {
    throw Error(std::string(source) + ": invalid JSON: " + WithoutExceptionId(e.what()),
                "Check the file's syntax or restore it from a good copy.");
  }
  return builder.Take();
}

}  // namespace quarnel
