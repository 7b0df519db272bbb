#include "app/lib/Options.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

namespace runner {

std::optional<int> ParseOptions(int argc, char** argv, RunnerOptions& options) {
  CLI::App cli{"Tovik World: plays the game headless on a content pack and prints the engine log."};
  cli.footer("With neither a script nor --frames the demo session is played: a short road through the game,\n"
             "told in a few lines; the engine log goes to tovik-world.log in the data folder.\n"
             "The play-script format is described in content/README.md.");
  options.content = TOVIK_SOURCE_DIR "/content";
  cli.add_option("--content", options.content, "Content pack folder")
      ->type_name("DIR")
      ->default_str(options.content.string());
  cli.add_option("--data", options.data,
                 "The app's data folder (default $XDG_DATA_HOME/tovik-world or ~/.local/share/tovik-world)")
      ->type_name("DIR");
  cli.add_option("--script", options.script, "Play script to run (one command per line)")->type_name("FILE");
  cli.add_option("--frames", options.frames, "Frames to play after the script, or alone in place of the demo session")
      ->type_name("N")
      ->check(CLI::Range(0, 10000000));
  cli.add_flag("--log", options.echoLog, "Print the engine log in the demo session too");
  cli.add_option("--seed", options.seed, "Seed of the random source")->type_name("N")->default_val(1);
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return cli.exit(e);
  } catch (const CLI::ParseError& e) {
    fmt::print(stderr, "tovik-world: {} (see --help)\n", e.what());
    return 2;
  }
  return std::nullopt;
}

}  // namespace runner
