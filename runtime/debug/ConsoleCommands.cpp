/*
 * Turns a typed line into one action on the running game. Run logs the line, splits it into pieces
 * and passes them to SetCommands, which picks a handler by piece 0; handlers read their arguments
 * from piece 1 on. They act on the contexts, the main camera, the shader globals or the debug
 * overlay. A malformed argument is thrown as an error that Run catches and logs, while a missing
 * required one ends the command silently. Two commands also need a function installed in
 * ConsoleHooks.
 */
#include "runtime/debug/ConsoleCommands.h"

#include <algorithm>
#include <cctype>

#include "data/ContextsRoot.h"
#include "data/generated/Game/Game.h"
#include "data/generated/Global/Global.h"
#include "data/generated/components/GameBoosterComponents.h"
#include "data/generated/components/GameCharacterComponents.h"
#include "data/generated/components/GlobalComponents.h"
#include "data/values/ProgressLimits.h"
#include "platform/core/Error.h"
#include "platform/core/Log.h"
#include "platform/engine/Objects.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/ShaderGlobals.h"
#include "runtime/debug/CommandParser.h"
#include "runtime/debug/MainDebug.h"

namespace {

std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// Throws rather than falling back to a default, so a mistyped argument leaves a message in the log
// through the catch in Run.
int Number(const std::string& piece) {
  if (auto value = ParseWholeInt(piece)) return *value;
  throw quarnel::Error("\"" + piece + "\" is not a whole number");
}

// A value below `min` is refused; one above `last` becomes `last` (the progress the game can compute).
int Bounded(const std::string& command, const char* what, int value, int min, int last) {
  // The two ends are treated differently: givelevel_0 fails because its minimum is 1, while a
  // level past the last one is lowered to it with a warning and the command goes on.
  if (value < min)
    throw quarnel::Error(std::string(what) + " " + std::to_string(value) + " is below " +
                         std::to_string(min));
  if (value <= last) return value;
  quarnel::Log::Warning("Command " + command + ": " + what + " " + std::to_string(value) +
                        " is beyond the last, set to " + std::to_string(last));
  return last;
}

}  // namespace

ConsoleHooks& ConsoleHooks::installed() {
  // Built on the first call, so installing a hook does not depend on the order in which static
  // objects are initialised.
  static ConsoleHooks hooks;
  return hooks;
}

void ConsoleCommands::Run(std::string_view text) {
  const std::string command = Lower(text);
  quarnel::Log::Message(command);
  const Pieces pieces = SplitCommand(command);
  // Empty text, or text made only of underscores, has no pieces; it is logged but runs nothing,
  // and front() below stays valid.
  if (pieces.empty()) return;
  try {
    SetCommands(pieces);
  } catch (const std::exception& e) {
    quarnel::Log::Error("Command " + pieces.front() + " failed: " + e.what());
  }
}

void ConsoleCommands::SetCommands(const Pieces& pieces) {
  const std::string name = Lower(pieces.front());
  if (name == "layer") {
    RenderLayer(pieces);
  } else if (name == "refreshday") {
    RefreshDay();
  } else if (name == "debug") {
    DebugObj();
  } else if (name == "health") {
    SetHealth(pieces);
  } else if (name == "giveweapon") {
    GiveWeapon(pieces);
  } else if (name == "post") {
    Post();
  } else if (name == "givelevel") {
    GiveLevel(pieces);
  } else if (name == "hud") {
    SetHud();
  } else if (name == "notification") {
    SetTestNotification();
  } else {
    quarnel::Log::Message("No command: " + name);
  }
}

void ConsoleCommands::RenderLayer(const Pieces& pieces) {
  quarnel::render::CameraComponent* camera = quarnel::render::CameraComponent::main();
  for (std::size_t i = 1; i < pieces.size(); ++i) {
    // Masking with 31 keeps the shift inside a 32-bit mask: 33 becomes layer 1 and -1 becomes
    // layer 31. The number is parsed before the camera is tested, so a bad one is reported even
    // without a camera. Layers before it stay toggled: layer_8_x flips layer 8 and then fails.
    const auto layer = static_cast<unsigned>(Number(pieces[i])) & 31u;
    if (!camera) continue;
    // Exclusive or flips just this layer's bit, so repeating the command restores the mask. The
    // work is done unsigned because layer 31 uses the sign bit of an int.
    camera->cullingMask = static_cast<int>(static_cast<unsigned>(camera->cullingMask) ^ (1u << layer));
  }
}

void ConsoleCommands::RefreshDay() {
  GlobalContext& global = *contexts_.global;
  if (!global.hasShop()) return;
  ShopComponent& shop = *global.mutableShop();
  shop.timePrev = "";
  // The edited component is handed back to the entity that already holds it, so the other shop
  // fields keep their values.
  GlobalEntity* holder = global.shopEntity();
  holder->ReplaceComponent(GlobalComponentsLookup::Shop, &shop);
}

void ConsoleCommands::DebugObj() {
  namespace globals = quarnel::render::ShaderGlobals;
  // The keyword itself is the state; with no flag kept here, the toggle still works if other code
  // changes the keyword.
  if (globals::IsKeywordEnabled("DEBUGDEPTH")) {
    globals::DisableKeyword("DEBUGDEPTH");
  } else {
    globals::EnableKeyword("DEBUGDEPTH");
  }
}

void ConsoleCommands::SetHealth(const Pieces& pieces) {
  if (pieces.size() < 2) return;
  const auto value = static_cast<float>(Number(pieces[1]));
  GameEntity* player = nullptr;
  // Takes the first entity that has both components and stops; if the group is empty, player stays
  // null and the command does nothing.
  for (GameEntity* e :
       contexts_.game->GetGroup(GameMatcher::AllOf(GameMatcher::Player(), GameMatcher::Health()))
           .GetEntities()) {
    player = e;
    break;
  }
  if (!player) return;
  // Both numbers are set, so health_50 leaves the player full at 50 of 50, whatever the values
  // were before.
  player->MutateHealth([value](HealthComponent& health) {
    health.maxValue = value;
    health.value = value;
  });
}

void ConsoleCommands::GiveWeapon(const Pieces& pieces) {
  if (pieces.size() < 2) return;
  const int id = Number(pieces[1]);
  // The level is optional: giveweapon_12 gives level 0. It is checked before the hook is looked
  // up, so a bad level is reported even when no catalogue is installed.
  const int level = pieces.size() > 2 ? Bounded(pieces[0], "weapon level", Number(pieces[2]), 0,
                                                ProgressLimits::kMaxWeaponLevel)
                                      : 0;
  const auto& weaponType = ConsoleHooks::installed().weaponType;
  // Calling an empty std::function would throw, so a missing hook is answered with a warning
  // instead.
  if (!weaponType) {
    quarnel::Log::Warning(
        "placeholder: giveweapon needs the weapon catalogue of the combat area, which is not built yet");
    return;
  }
  const int type = weaponType(id);
  GlobalContext& global = *contexts_.global;
  if (!global.hasWeaponsEquip() || !global.weaponsEquip()->chars) {
    throw quarnel::Error("there is no weapon inventory");
  }
  auto& chars = *global.weaponsEquip()->chars;
  // The hook's result is used as an index into chars, which may be shorter than that or hold a
  // null entry.
  if (type < 0 || type >= static_cast<int>(chars.size()) || !chars[type]) {
    throw quarnel::Error("the inventory has no hero " + std::to_string(type) + " for weapon " +
                         std::to_string(id));
  }
  // The checks that can refuse the weapon are above this point, so a refused command leaves the
  // inventory as it was.
  SaveControllerRecords::WeaponObj weapon;
  weapon.id = id;
  weapon.level = level;
  weapon.type = type;
  global.MutateWeaponsEquip(
      [&](WeaponsEquipComponent& inventory) { (*inventory.chars)[type]->weapons.AddUnique(weapon); });
}

void ConsoleCommands::Post() {
  if (auto* camera = quarnel::render::CameraComponent::main())
    camera->postProcessing = !camera->postProcessing;
}

void ConsoleCommands::GiveLevel(const Pieces& pieces) {
  if (pieces.size() < 2) return;
  // Bounded throws before ReplaceLevel is called, so a refused level changes nothing.
  contexts_.global->ReplaceLevel(Bounded(pieces[0], "level", Number(pieces[1]), 1, ProgressLimits::kMaxLevel),
                                 0);
}

void ConsoleCommands::SetHud() {
  // The overlay is looked up on each call, so the command simply does nothing while none is found.
  if (auto* hud = quarnel::Objects::FindOfType<MainDebug>()) hud->Activated(!hud->Activated());
}

void ConsoleCommands::SetTestNotification() {
  const auto& notify = ConsoleHooks::installed().testNotification;
  if (!notify) {
    quarnel::Log::Warning(
        "placeholder: notification needs the notification wrapper of the platform services, which is not "
        "built yet");
    return;
  }
  notify();
}
