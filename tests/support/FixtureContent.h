#pragma once

#include <memory>
#include <string_view>

#include "runtime/core/ContentCatalogue.h"
#include "runtime/core/Services.h"

namespace quarnel {
class Resources;
}

namespace quarnel::testing {

// A content catalogue of a test's own configurations, the current one while the fixture lives. Made over
// resources, it reads what the test did not put from them as the game would; made without, it refuses.
class FixtureContent {
 public:
  explicit FixtureContent(Resources* resources = nullptr)
      : scope_(std::make_shared<ContentCatalogue>(resources)) {}
  // Also hands the catalogue down through `services`, as the global controller does.
  FixtureContent(Resources* resources, Services& services) : FixtureContent(resources) {
    services.content = shared();
  }

  template <class T>
  T& Put(std::shared_ptr<T> content) {
    return scope_.catalogue().Put(std::move(content));
  }
  // Parses the text as the configuration file T and puts the result.
  template <class T>
  T& Parse(std::string_view text) {
    return Put(T::Parse(text, T::Path));
  }

  ContentCatalogue& catalogue() const { return scope_.catalogue(); }
  std::shared_ptr<ContentCatalogue> shared() const { return scope_.catalogue().shared_from_this(); }

 private:
  ContentCatalogue::Scope scope_;
};

}  // namespace quarnel::testing
