#pragma once

#include <functional>
#include <memory>
#include <vector>

// A back-stack entry that its owner can find again and that does nothing once its owner is gone.
// The stack holds plain callbacks; the owner's token tells its own entry apart.
class BackAction {
 public:
  // The callback for the stack, calling `action` while `token` lives.
  static std::function<void()> Make(const std::shared_ptr<std::function<void()>>& token);
  // Removes every entry made from `token`.
  static void RemoveFrom(std::vector<std::function<void()>>& stack,
                         const std::shared_ptr<std::function<void()>>& token);
  // The stack holds an entry made from `token`.
  static bool Contains(const std::vector<std::function<void()>>& stack,
                       const std::shared_ptr<std::function<void()>>& token);

  // Runs the owner's action while the token lives; nothing after.
  void operator()() const;
  bool Owns(const std::shared_ptr<std::function<void()>>& token) const {
    return !_token.owner_before(token) && !token.owner_before(_token);
  }

 private:
  std::weak_ptr<std::function<void()>> _token;
};
