/*
 * Binds a click and a submit to the same Command, which reads the label's text at that moment and
 * runs it through a ConsoleCommands built for the one call.
 */
#include "runtime/debug/CommandButton.h"

#include "data/ContextsRoot.h"
#include "data/EngineContexts.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "runtime/debug/ConsoleCommands.h"
#include "runtime/debug/DeveloperMode.h"

void CommandButton::Start() {
  if (button) button->onClick().Add([this] { Command(); });
  if (entry) entry->onSubmit().Add([this] { Command(); });
}

void CommandButton::Command() {
  // Developer mode is tested on each call, so switching it takes effect without binding the events
  // again.
  if (!DeveloperMode::Enabled() || !commandText) return;
  ConsoleCommands(ContextsOf(object().engine())).Run(commandText->text());
}
