/*
 * Wraps an owner's action as a plain callback that holds the owner's token weakly. Removal and
 * search unwrap the stack's entries and compare token ownership, which works even after a token
 * has expired.
 */
#include "meta/windows/BackAction.h"

#include <algorithm>

std::function<void()> BackAction::Make(const std::shared_ptr<std::function<void()>>& token) {
  BackAction action;
  action._token = token;
  return action;
}

namespace {
bool MadeFrom(const std::function<void()>& entry, const std::shared_ptr<std::function<void()>>& token) {
  // Gives null when the entry holds another kind of callable, so foreign entries never match.
  const BackAction* action = entry.target<BackAction>();
  return action && action->Owns(token);
}
}  // namespace

void BackAction::RemoveFrom(std::vector<std::function<void()>>& stack,
                            const std::shared_ptr<std::function<void()>>& token) {
  std::erase_if(stack, [&](const std::function<void()>& entry) { return MadeFrom(entry, token); });
}

bool BackAction::Contains(const std::vector<std::function<void()>>& stack,
                          const std::shared_ptr<std::function<void()>>& token) {
  return std::any_of(stack.begin(), stack.end(),
                     [&](const std::function<void()>& entry) { return MadeFrom(entry, token); });
}

void BackAction::operator()() const {
  // The locked pointer keeps the action alive while it runs, even if the action makes its owner
  // drop the token.
  if (auto action = _token.lock(); action && *action) (*action)();
}
