/*
 * Sets up an empty back stack with no base action, then turns a press of Cancel into one call of
 * Back, which picks the action to run from the Global context.
 */
#include "meta/windows/BackActionsSystem.h"

#include <functional>
#include <memory>
#include <vector>

#include "data/generated/Global/Global.h"
#include "data/generated/components/GlobalComponents.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "runtime/core/Services.h"

BackActionsSystem::BackActionsSystem(Contexts& contexts, Services& services)
    : _contexts(contexts), _input(services.engine->input()) {}

void BackActionsSystem::Initialize() {
  _contexts.global->ReplaceBackActions({}, std::make_shared<std::vector<std::function<void()>>>());
}

void BackActionsSystem::Execute() {
  if (_input.GetButtonDown("Cancel")) Back();
}

void BackActionsSystem::Back() {
  GlobalContext& global = *_contexts.global;
  if (!global.hasBackActions()) return;
  auto stack = global.backActions()->addActions;
  if (!stack || stack->empty()) {
    // Copied: the action may replace BackActions.
    const std::function<void()> base = global.backActions()->action;
    if (base) base();
    return;
  }
  // Taken off the stack before it runs, so the action can push or remove entries without
  // disturbing this one. An empty callback still uses up the press.
  const std::function<void()> top = std::move(stack->back());
  stack->pop_back();
  if (top) top();
}
