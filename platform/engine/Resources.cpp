/*
 * Loads JSON, texts, templates and configuration records from under one content folder and caches
 * each by its path without extension. File access goes through the IsSafePath check; LoadTemplate
 * builds on LoadJson and LoadConfig on LoadText, so a failed lookup is passed up as null. Files
 * that are missing or unreadable are not cached and are tried again on the next call, whereas a
 * configuration that fails to parse is remembered as refused. Callers get raw pointers to the
 * cached objects.
 */
#include "platform/engine/Resources.h"

#include <algorithm>
#include <fstream>
#include <new>
#include <sstream>

#include "platform/core/Error.h"
#include "platform/core/Log.h"
#include "platform/engine/ConfigReader.h"
#include "platform/engine/Json.h"

namespace quarnel {
namespace fs = std::filesystem;
namespace {

bool ReadFile(const fs::path& file, std::string& out) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  // An empty file inserts nothing and still ends as an empty string and true.
  s << in.rdbuf();
  out = s.str();
  return true;
}

void LogOutOfMemory(const std::string& key) {
  Log::Error("Resource '" + key + "' is too large to load (out of memory)");
}

}  // namespace

const Json* FindComponentFields(const Json& object, std::string_view typeName) {
  // Static because its address is returned. It stands for a component that exists without usable
  // fields, so callers can tell that from null, which means no such component. The first match
  // wins.
  static const Json empty = Json::object();
  auto components = object.find("components");
  if (components == object.end() || !components->is_array()) return nullptr;
  for (const Json& component : *components) {
    auto type = component.find("type");
    if (type == component.end() || !type->is_string() || type->get<std::string>() != typeName) continue;
    auto fields = component.find("fields");
    return fields != component.end() && fields->is_object() ? &*fields : &empty;
  }
  return nullptr;
}

Resources::Resources(fs::path contentRoot) : root_(std::move(contentRoot)) {}
Resources::~Resources() = default;

bool Resources::IsSafePath(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
      path.find(':') != std::string_view::npos || path.find('\0') != std::string_view::npos)
    return false;
  std::size_t start = 0;
  // The `<=` catches a trailing slash: for "a/" the second pass starts at 2, equal to the size,
  // finds an empty part and returns false. For "a/b" the parts are "a" and "b", and the loop ends
  // when no slash is left.
  while (start <= path.size()) {
    const std::size_t slash = path.find('/', start);
    const std::string_view part =
        path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (part.empty() || part == "." || part == "..") return false;
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return true;
}

std::optional<fs::path> Resources::Resolve(std::string_view path,
                                           std::initializer_list<std::string_view> extensions) const {
  if (!IsSafePath(path)) {
    Log::Error("Refused resource path '" + std::string(path) +
               "': it must be relative and stay inside the content folder");
    return std::nullopt;
  }
  for (std::string_view ext : extensions) {
    // The extension is appended, not substituted, so "a.b" finds "a.b.json". The first extension
    // that names a regular file wins, which is why LoadText prefers .json to .txt.
    fs::path file = root_ / (std::string(path) + std::string(ext));
    std::error_code ec;
    if (fs::is_regular_file(file, ec)) return file;
  }
  return std::nullopt;
}

const Json* Resources::LoadJson(std::string_view path) {
  if (auto it = json_.find(path); it != json_.end()) return it->second.get();
  const std::string key(path);
  const auto file = Resolve(path, {".json"});
  if (!file) return nullptr;
  std::unique_ptr<Json> parsed;
  try {
    std::string text;
    if (!ReadFile(*file, text)) {
      Log::Error("Cannot read resource '" + key + "'");
      return nullptr;
    }
    parsed = std::make_unique<Json>(ParseJson(text, "Resource '" + key + "'"));
  } catch (const Error& e) {
    Log::Error(e.message());
    return nullptr;
  } catch (const std::bad_alloc&) {
    LogOutOfMemory(key);
    return nullptr;
  }
  // The slot is made only after parsing has succeeded, so an error leaves no null entry that later
  // calls would take for a cached result.
  auto& slot = json_[key];
  slot = std::move(parsed);
  return slot.get();
}

const ObjectTemplate* Resources::LoadTemplate(std::string_view path) {
  if (auto it = templates_.find(path); it != templates_.end()) return it->second.get();
  const std::string key(path);
  const Json* json = LoadJson(path);
  if (!json || !json->is_object() || json->value("kind", "") != "template") return nullptr;
  // A template without a root is built from an empty object instead of being refused.
  const Json root = json->contains("root") ? (*json)["root"] : Json::object();
  auto& slot = templates_[key];
  slot = std::make_unique<ObjectTemplate>(key, root);
  return slot.get();
}

void* Resources::LoadConfig(const TypeInfo& type, std::string_view path) {
  if (auto it = configs_.find(path); it != configs_.end()) {
    // The stored object may be null: a record already refused as this type returns null again
    // without a second log entry.
    if (it->second.type == type.type()) return it->second.object.get();
    if (it->second.object) {
      Log::Error("Configuration '" + it->first + "' is not a " + type.name());
      return nullptr;
    }
    // Refused as another type: read it again as this one.
  }
  const std::string key(path);
  const TextAsset* text = LoadText(path);
  if (!text) {
    Log::Error("Missing configuration '" + key + "'");
    return nullptr;
  }
  std::shared_ptr<void> config = type.CreateRecord();
  if (!config) {
    Log::Error("Configuration type " + type.name() + " cannot be created");
    return nullptr;
  }
  try {
    ReadConfigRecord(type, config.get(), ParseConfigFields(text->text, key, type.name()), key);
  } catch (const Error& e) {
    Log::Error(e.message());
    config = nullptr;  // kept refused, so that it is reported once
  }
  // PathOf looks a record up by its address, so a refused one, which has none, is not entered.
  if (config) configPaths_[config.get()] = key;
  configs_.insert_or_assign(key, Config{config, type.type()});
  return config.get();
}

std::string Resources::PathOf(const void* config) const {
  auto it = configPaths_.find(config);
  return it == configPaths_.end() ? std::string() : it->second;
}

const TextAsset* Resources::LoadText(std::string_view path) {
  if (auto it = texts_.find(path); it != texts_.end()) return it->second.get();
  const std::string key(path);
  const auto file = Resolve(path, {".json", ".txt"});
  if (!file) return nullptr;
  auto asset = std::make_unique<TextAsset>();
  try {
    if (!ReadFile(*file, asset->text)) {
      Log::Error("Cannot read resource '" + key + "'");
      return nullptr;
    }
  } catch (const std::bad_alloc&) {
    LogOutOfMemory(key);
    return nullptr;
  }
  asset->path = key;
  asset->name = file->stem().string();
  auto& slot = texts_[key];
  slot = std::move(asset);
  return slot.get();
}

std::vector<const TextAsset*> Resources::LoadAllTexts(std::string_view folder) {
  std::vector<const TextAsset*> out;
  if (!IsSafePath(folder)) {
    Log::Error("Refused resource folder '" + std::string(folder) + "'");
    return out;
  }
  const fs::path dir = root_ / std::string(folder);
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return out;
  std::vector<std::string> paths;
  for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    const std::string ext = it->path().extension().string();
    if (ext != ".json" && ext != ".txt") continue;
    fs::path relative = fs::relative(it->path(), root_, ec);
    // Strips the last extension, the part Resolve adds back: "ui/a.json" and "ui/a.txt" both
    // become "ui/a".
    relative.replace_extension();
    paths.push_back(relative.generic_string());
  }
  // Sorting makes the result independent of directory order and brings equal paths together for
  // `unique`, so a text present with both extensions is returned once, from its .json file.
  std::sort(paths.begin(), paths.end());
  paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
  for (const std::string& p : paths)
    if (const TextAsset* asset = LoadText(p)) out.push_back(asset);
  return out;
}

void Resources::UnloadUnused() {
  // Pointers handed out by LoadJson, LoadText and LoadAllTexts must not be used after this.
  // Templates and configurations stay cached.
  texts_.clear();
  json_.clear();
}

}  // namespace quarnel
