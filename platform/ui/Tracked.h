#pragma once

#include <cstdint>
#include <unordered_map>

namespace quarnel::ui {

// Knows which instances of I are alive, so that a pointer kept across frames (a captured drag target)
// is checked before use. Each instance gets a serial number, so a new instance at a freed address is
// not mistaken for the old one. Not thread-safe: instances are made and destroyed on the main thread.
template <class I>
class Tracked {
 public:
  class Ref {
   public:
    Ref() = default;
    explicit Ref(I* instance) {
      if (!instance) return;
      const Tracked* key = instance;
      instance_ = instance;
      key_ = key;
      serial_ = key->serial_;
    }
    // Null once the instance is gone.
    I* get() const {
      if (!key_) return nullptr;
      const auto found = live().find(key_);
      return found != live().end() && found->second == serial_ ? instance_ : nullptr;
    }

   private:
    I* instance_ = nullptr;
    const Tracked* key_ = nullptr;
    std::uint64_t serial_ = 0;
  };

 protected:
  Tracked() : serial_(++counter()) { live()[this] = serial_; }
  Tracked(const Tracked&) : Tracked() {}
  Tracked& operator=(const Tracked&) { return *this; }
  ~Tracked() { live().erase(this); }

 private:
  static std::unordered_map<const Tracked*, std::uint64_t>& live() {
    static std::unordered_map<const Tracked*, std::uint64_t> map;
    return map;
  }
  static std::uint64_t& counter() {
    static std::uint64_t value = 0;
    return value;
  }

  std::uint64_t serial_;
};

}  // namespace quarnel::ui
