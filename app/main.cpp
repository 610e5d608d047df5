/*
 * Turns the command line into a running application and its outcome into the process's exit code.
 */
#include <iostream>

#include "app/Application.h"
#include "app/CommandLine.h"
#include "platform/core/Log.h"

int main(int argc, char** argv) {
  const CommandLine line = CommandLine::parse(argc, argv);
  // Tested before help, so a command line with an error exits with 2 even when it also asks for
  // help.
  if (!line.error.empty()) {
    std::cerr << "orbwright: " << line.error << '\n';
    return 2;
  }
  if (line.help) {
    std::cout << CommandLine::usage();
    return 0;
  }
  // Problems reach the person at the terminal, not only the log file.
  orb::Log::echoToStderr(line.logToStderr ? orb::Log::Level::Info : orb::Log::Level::Warning,
                         "orbwright");
  StartFailure failure;
  auto app = Application::create(line, failure);
  if (!app) {
    std::cerr << "orbwright: " << failure.message << '\n';
    return failure.exitCode;
  }
  return app->run();
}
