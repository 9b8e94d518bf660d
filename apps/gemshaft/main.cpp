// gemshaft: the game in a desktop window.
#include <cstdio>

#include "gemshaft/HostOptions.h"
#include "gemshaft/WindowHost.h"

// Turns the command line into options and runs one window host with them, exiting 2 on bad
// arguments and 1 on a failed start.
int main(int argc, char** argv) {
  std::string error;
  auto options = gemshaft::ParseHostOptions(argc, argv, error);
  if (!options) {
    std::fprintf(stderr, "gemshaft: %s\n%s", error.c_str(), gemshaft::HostUsage().c_str());
    return 2;
  }
  if (options->help) {
    std::fputs(gemshaft::HostUsage().c_str(), stdout);
    return 0;
  }
  gemshaft::WindowHost host(*options);
  if (!host.Start()) return 1;
  // The status is taken before the host's destructor finishes the session.
  return host.Run();
}
