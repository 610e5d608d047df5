#include <iostream>

#include "app/Application.h"
#include "app/CommandLine.h"

int main(int argc, char** argv) {
  const CommandLine line = CommandLine::parse(argc, argv);
  if (!line.error.empty()) {
    std::cerr << "orbwright: " << line.error << '\n';
    return 2;
  }
  if (line.help) {
    std::cout << CommandLine::usage();
    return 0;
  }
  std::string error;
  auto app = Application::create(line, error);
  if (!app) {
    std::cerr << "orbwright: " << error << '\n';
    return 1;
  }
  return app->run();
}
