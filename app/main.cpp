#include <CLI/CLI.hpp>

#include <iostream>
#include <string>

int main(int argc, char** argv) {
  CLI::App app{"quarnel - a top-down action shooter"};
  app.set_version_flag("--version", std::string("quarnel ") + QUARNEL_VERSION);
  bool headless = false;
  std::string contentDir;
  std::string dataDir;
  app.add_flag("--headless", headless, "Run the frames without a window");
  app.add_option("--content", contentDir, "Folder of the game's content");
  app.add_option("--data-dir", dataDir, "Folder of the player's data");
  CLI11_PARSE(app, argc, argv);

  std::cout << "quarnel " << QUARNEL_VERSION << ": nothing playable is built yet.\n";
  return 0;
}
