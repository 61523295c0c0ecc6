// Entry point of vexoskel.
#include "app/glut_app.h"
#include "app/options.h"
#include "formats/describe_state.h"

#include <iostream>

int main(int argc, char** argv) {
  // --describe-state needs neither a window nor a state; --help and
  // --version, answered by runProgram, go first.
  const ParsedArguments parsed = parseArguments(argc, argv);
  const RunOptions& o = parsed.options;
  if (parsed.error.empty() && o.describeState && !o.help && !o.version) {
    std::cout << describeState().dump(1) << "\n";
    return 0;
  }
  return runProgram(argc, argv);
}
