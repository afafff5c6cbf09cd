#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class Contexts;

// What the console needs of areas built later: the weapon catalogue (combat) and the notification wrapper
// (platform services). Their owners install them at start-up; until then a command that needs one answers,
// as a warning in the log the console mirrors, that its area is not built yet.
struct ConsoleHooks {
  // The pack (= hero index) of the catalogue's weapon `id`; throws when the catalogue has no such weapon.
  std::function<int(int id)> weaponType;
  // Schedules the wrapper's test notification.
  std::function<void()> testNotification;

  static ConsoleHooks& installed();
};

// Runs the console's typed commands ("layer_8_9", "giveweapon_12_3", ...).
class ConsoleCommands {
 public:
  explicit ConsoleCommands(Contexts& contexts) : contexts_(contexts) {}

  // Logs the lower-cased text, then runs its command. A failure is logged, never thrown.
  void Run(std::string_view text);

 private:
  using Pieces = std::vector<std::string>;

  void SetCommands(const Pieces& pieces);
  void RenderLayer(const Pieces& pieces);
  void RefreshDay();
  void DebugObj();
  void SetHealth(const Pieces& pieces);
  void GiveWeapon(const Pieces& pieces);
  void Post();
  void GiveLevel(const Pieces& pieces);
  void SetHud();
  void SetTestNotification();

  Contexts& contexts_;
};
