/*
 * Runs the parsed options, unless parsing already yields an exit code.
 */
#include "app/lib/Options.h"
#include "app/lib/Runner.h"

int main(int argc, char** argv) {
  runner::RunnerOptions options;
  if (auto code = runner::ParseOptions(argc, argv, options)) return *code;
  return runner::Run(options);
}
