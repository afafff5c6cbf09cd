#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/Json.h"
#include "platform/engine/TypeRegistry.h"

namespace quarnel {

// An object template ("prefab"): a file {"kind": "template", "root": {object}} under the content folder.
// An object is {"name", "active", "layer", "tag", "transform": {"position", "rotation", "scale"},
// "components": [{"type": "Name", "enabled": true, "fields": {...}}], "children": [objects]}; every
// member may be absent. References to objects of the same template are "Path/From/Root#Type".
class ObjectTemplate {
 public:
  ObjectTemplate(std::string path, Json root) : path_(std::move(path)), root_(std::move(root)) {}
  const std::string& path() const { return path_; }
  const Json& root() const { return root_; }

 private:
  std::string path_;
  Json root_;
};

// The "fields" of the first component of typeName on a template's object (empty when it lists none); null
// when the object has no such component.
const Json* FindComponentFields(const Json& object, std::string_view typeName);

// A text file of the content folder, read whole.
struct TextAsset {
  std::string path;  // resource path, without extension
  std::string name;  // file name without extension
  std::string text;
};

// Content by resource path: relative to the content folder, '/' separated, without extension.
// Paths that are absolute or contain ".." (or a backslash, or an empty part) are refused and logged.
// Typed assets are JSON files (".json"); text assets are ".json" or ".txt" files. Everything is cached and
// owned here: templates and configurations live as long as the engine, text assets and JSON until
// UnloadUnused.
class Resources {
 public:
  explicit Resources(std::filesystem::path contentRoot);
  ~Resources();

  const std::filesystem::path& root() const { return root_; }

  // True when the path may be used: relative, no "..", no empty or "." parts, no backslash.
  static bool IsSafePath(std::string_view path);
  // The file of a resource with one of the extensions (tried in order); none when refused or absent.
  std::optional<std::filesystem::path> Resolve(std::string_view path,
                                               std::initializer_list<std::string_view> extensions) const;

  // Null when there is no template at the path (a resource of another kind counts as missing).
  const ObjectTemplate* LoadTemplate(std::string_view path);
  // A configuration asset {"kind": "config", "type": "<registered name of T>", "fields": {...}}: read once
  // and shared. Null (and an error naming the path) when missing, unreadable or of another type.
  template <class T>
  T* Load(std::string_view path) {
    return static_cast<T*>(LoadConfig(TypeRegistry::global().Require(typeid(T)), path));
  }
  void* LoadConfig(const TypeInfo& type, std::string_view path);
  // The path a loaded configuration came from; empty for anything else.
  std::string PathOf(const void* config) const;

  // Null when absent.
  const TextAsset* LoadText(std::string_view path);
  // Every text asset under the folder and its subfolders, sorted by resource path (byte order).
  std::vector<const TextAsset*> LoadAllTexts(std::string_view folder);
  // The parsed JSON of a ".json" resource; null when absent or unreadable (logged with the path).
  const Json* LoadJson(std::string_view path);

  // Drops cached text and JSON (every pointer LoadText, LoadAllTexts and LoadJson gave goes stale);
  // templates and configurations stay.
  void UnloadUnused();

 private:
  std::filesystem::path root_;
  // Looked up by string_view: resources are fetched during play (a pool's template, a configuration every
  // frame), and a key string would allocate.
  struct PathHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view path) const noexcept {
      return std::hash<std::string_view>{}(path);
    }
  };
  template <class T>
  using ByPath = std::unordered_map<std::string, T, PathHash, std::equal_to<>>;
  ByPath<std::unique_ptr<TextAsset>> texts_;
  ByPath<std::unique_ptr<Json>> json_;
  ByPath<std::unique_ptr<ObjectTemplate>> templates_;
  struct Config {
    std::shared_ptr<void> object;
    std::type_index type;
  };
  ByPath<Config> configs_;
  std::unordered_map<const void*, std::string> configPaths_;
};

}  // namespace quarnel
