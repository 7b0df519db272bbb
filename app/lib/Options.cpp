/*
 * Describes the command line to CLI11 and parses it into RunnerOptions. The options are bound to
 * the caller's fields by reference, so parsing writes straight into them. An empty result means
 * the program should go on; a number is the exit code to stop with.
 */
#include "app/lib/Options.h"

#include <charconv>
#include <cstdint>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

namespace runner {

namespace {
// A whole number from 0 to max, said plainly when it is not one.
CLI::Validator WholeNumber(const char* what, unsigned long long max) {
  // what is captured as a bare pointer and must outlive the parse, which the string literals
  // passed below do.
  return CLI::Validator(
      [what, max](std::string& value) -> std::string {
        // For an unsigned type from_chars takes no sign and skips no blanks, so "-1" and " 5"
        // fail; "12x" stops before the end, and a number too big for 64 bits sets failed.
        unsigned long long n = 0;
        const char* end = value.data() + value.size();
        auto [stop, failed] = std::from_chars(value.data(), end, n);
        if (!value.empty() && failed == std::errc() && stop == end && n <= max) return {};
        return fmt::format("'{}' is not a number of {} (a whole number from 0 to {})", value, what, max);
      },
      "N");
}
}  // namespace

std::optional<int> ParseOptions(int argc, char** argv, RunnerOptions& options) {
  CLI::App cli{"Tovik World: plays the game headless on a content pack and prints the engine log."};
  cli.footer("With neither a script nor --frames the demo session is played: a short road through the game,\n"
             "told in a few lines. Every run leaves the engine log in tovik-world.log in the data folder.\n"
             "Relative paths are taken from the current folder. The play-script format is described in\n"
             "content/README.md.");
  // Set before the option is declared, because default_str reads it for the help text.
  options.content = TOVIK_SOURCE_DIR "/content";
  cli.add_option("--content", options.content, "Content pack folder")
      ->type_name("DIR")
      ->default_str(options.content.string());
  cli.add_option("--data", options.data,
                 "The app's data folder (default $XDG_DATA_HOME/tovik-world or ~/.local/share/tovik-world)")
      ->type_name("DIR");
  auto* script = cli.add_option("--script", options.script, "Play script to run (one command per line)")->type_name("FILE");
  cli.add_option("--services", options.services,
                 "Outcomes of the outside services (network, consent, ads, remote configuration) as JSON")
      ->type_name("FILE");
  auto* frames =
      cli.add_option("--frames", options.frames, "Frames to play after the script, or alone in place of the demo session")
          ->type_name("N")
          ->check(WholeNumber("frames", 10000000));
  // script and frames were kept as handles for this: CLI11 turns --window together with either of
  // them into a parse error.
  cli.add_flag("--window", options.window,
               "Play live in a window (mouse, touch, Escape for back, F3 for the figures); needs a desktop or Xvfb")
      ->excludes(script)
      ->excludes(frames);
  cli.add_flag("--log", options.echoLog, "Print the engine log in the demo session too");
  cli.add_option("--seed", options.seed, "Seed of the random source")
      ->type_name("N")
      ->check(WholeNumber("the seed", UINT64_MAX))
      ->default_val(1);
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    // CallForHelp derives from ParseError and so must be caught first, or --help would be reported
    // as a usage error. exit prints the help text and returns the code.
    return cli.exit(e);
  } catch (const CLI::ParseError& e) {
    fmt::print(stderr, "tovik-world: {} (see --help)\n", e.what());
    return 2;
  }
  return std::nullopt;
}

}  // namespace runner
