#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

namespace quarnel {
class Engine;
class Resources;
}  // namespace quarnel

// The configuration content of one running game, by type: each configuration asset is read and checked
// once, the first time the game needs it, and kept until the game ends. A type T is loaded by
// `static std::shared_ptr<T> T::Load(ContentCatalogue&)` and names its file in `T::Path`. The areas above
// the runtime own their types; this catalogue only holds them, so the includes keep pointing down.
class ContentCatalogue : public std::enable_shared_from_this<ContentCatalogue> {
 public:
  // Loads what it lacks from `resources`; a catalogue without resources holds only what was put in.
  explicit ContentCatalogue(quarnel::Resources* resources = nullptr);
  ~ContentCatalogue();
  ContentCatalogue(const ContentCatalogue&) = delete;
  ContentCatalogue& operator=(const ContentCatalogue&) = delete;

  // The content of type T: the stored one, else loaded and checked now and stored. A load that throws
  // stores nothing, so the next call reports the same fault.
  template <class T>
  T& Get() {
    if (T* stored = Find<T>()) return *stored;
    if (!resources_) Missing(T::Path);
    std::shared_ptr<T> loaded = T::Load(*this);
    T& result = *loaded;
    entries_[typeid(T)] = std::move(loaded);
    return result;
  }

  // Puts (or replaces) the content of type T; the catalogue keeps it alive.
  template <class T>
  T& Put(std::shared_ptr<T> content) {
    T& result = *content;
    entries_[typeid(T)] = std::move(content);
    return result;
  }

  // The stored content of type T, or null; never loads.
  template <class T>
  T* Find() const {
    auto it = entries_.find(typeid(T));
    return it == entries_.end() ? nullptr : static_cast<T*>(it->second.get());
  }

  // Where the content is read from; an Error for a catalogue without resources.
  quarnel::Resources& resources() const;

  // The catalogue of a running engine, made over its resources on first use and dropped with the engine,
  // so a new engine starts from a fresh catalogue.
  static std::shared_ptr<ContentCatalogue> Of(quarnel::Engine& engine);

  // The catalogue the static `Instance` accessors read: the innermost Scope's, else the current engine's.
  // The global controller hands this one down to the systems it builds.
  static ContentCatalogue& current();

  // Makes a catalogue the current one until the scope ends (a test's own content).
  class Scope {
   public:
    explicit Scope(std::shared_ptr<ContentCatalogue> catalogue);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
    ContentCatalogue& catalogue() const { return *catalogue_; }

   private:
    std::shared_ptr<ContentCatalogue> catalogue_;
    ContentCatalogue* previous_;
  };

 private:
  [[noreturn]] static void Missing(std::string_view path);

  quarnel::Resources* resources_;
  std::unordered_map<std::type_index, std::shared_ptr<void>> entries_;
};
