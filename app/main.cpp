/*
 * Turns the command line into application options, then takes one of two paths. With --dump-stage,
 * a headless application loads the locations, writes one generated stage to standard output and
 * quits without running frames. Otherwise display, UI, audio and desktop services are installed on
 * the application's engine before it runs.
 */
#include <CLI/CLI.hpp>

#include <iostream>
#include <limits>
#include <string>

#include "levels/SCRAllLocations.h"
#include "levels/dev/StageDump.h"
#include "platform/audio/AudioWorld.h"
#include "platform/engine/Application.h"
#include "platform/render/RenderWorld.h"
#include "platform/ui/UiSystem.h"
#include "runtime/debug/DeveloperMode.h"
#include "services/DesktopServices.h"
#include "services/RegisterGame.h"

int main(int argc, char** argv) {
  CLI::App cli{"quarnel - a top-down action shooter"};
  cli.set_version_flag("--version", std::string("quarnel ") + QUARNEL_VERSION);
  quarnel::ApplicationOptions options;
  std::string contentDir;
  std::string dataDir;
  std::string cloudDir;
  bool developer = false;
  cli.add_flag("--headless", options.headless, "Run the frames without a window");
  cli.add_option("--content", contentDir, "Folder of the game's content")->check(CLI::ExistingDirectory);
  cli.add_option("--data-dir", dataDir, "Folder of the player's data");
  cli.add_option("--cloud-dir", cloudDir,
                 "Folder of the saved games' cloud copy (default: <data dir>/cloud)");
  cli.add_option("--scene", options.scene, "The first scene")->capture_default_str();
  cli.add_option("--frames", options.frames, "Stop after this many frames (-1: run until quit)")
      ->capture_default_str()
      ->check(CLI::Range(-1, std::numeric_limits<int>::max()));
  cli.add_flag("--dev", developer, "Developer mode: the debug console (F12) and developer shortcuts work");
  quarnel::levels::StageDumpRequest dump;
  auto* dumpStage =
      cli.add_option("--dump-stage", dump.seed, "Write a generated stage of this seed as text and quit");
  // Given without --dump-stage, this is a parse error instead of being silently ignored.
  cli.add_option("--dump-location", dump.location, "The location of --dump-stage")->needs(dumpStage);
  cli.add_flag("--dump-boss", dump.boss, "--dump-stage makes the boss stage")->needs(dumpStage);
  // Returns from main on a parse error, and also after --help or --version, so nothing below runs
  // then. The bound variables are filled only here, so the folders are copied into the options
  // afterwards.
  CLI11_PARSE(cli, argc, argv);
  options.contentDir = contentDir;
  options.dataDir = dataDir;
  if (developer) DeveloperMode::Set(true);

  RegisterGame();
  // Tests whether the option was given, not its value, so seed 0 still dumps a stage.
  if (*dumpStage) {
    options.headless = true;
    quarnel::Application app(options);
    try {
      const auto all = quarnel::levels::SCRAllLocations::Load(app.engine().resources());
      const int count = static_cast<int>(all.locations.size());
      // With 3 locations, 0 to 2 pass and 3 ends with exit code 1. An empty list has no valid
      // range to print, so it skips this check and goes on to DumpStage.
      if (count > 0 && (dump.location < 0 || dump.location >= count)) {
        std::cerr << "--dump-location: " << dump.location << " is not a location; valid: 0 to " << count - 1
                  << "\n";
        return 1;
      }
      return quarnel::levels::DumpStage(all, dump, std::cout) ? 0 : 1;
    } catch (const std::exception& e) {
      std::cerr << e.what() << "\n";
      return 1;
    }
  }
  quarnel::Application app(options);
  quarnel::render::DisplaySettings display;
  display.title = options.title;
  display.iconPng = (app.engine().options().contentDir / "GUI/Icons/Quarnel.png").string();
  display.width = options.width;
  display.height = options.height;
  quarnel::render::RenderWorld::InstallFor(app, display);
  quarnel::ui::UiSystem::Install(app.engine());
  quarnel::audio::AudioWorld::Of(app.engine()).Install(app.engine());
  InstallDesktopServices(app.engine(), cloudDir);
  // The value Run returns becomes the exit code of the process.
  return app.Run();
}
