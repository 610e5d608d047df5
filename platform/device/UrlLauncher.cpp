#include "platform/device/UrlLauncher.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace orb {
namespace {

// Runs in the forked child, so it uses only calls that are safe between fork and exec. The
// intermediate child exits at once; the grandchild, reparented to init, runs the program. An
// exec failure is sent back through `report` (closed on a successful exec by O_CLOEXEC).
[[noreturn]] void runDetached(char* const argv[], int report) {
  pid_t grandchild = ::fork();
  if (grandchild == 0) {
    ::setsid();
    ::execvp(argv[0], argv);
  }
  int failure = errno;
  if (grandchild != 0 && grandchild != -1) {
    ::_exit(0);
  }
  [[maybe_unused]] ssize_t ignored = ::write(report, &failure, sizeof failure);
  ::_exit(127);
}

int readReport(int fd) {
  int failure = 0;
  ssize_t n;
  do {
    n = ::read(fd, &failure, sizeof failure);
  } while (n < 0 && errno == EINTR);
  return n == sizeof failure ? failure : 0;
}

}  // namespace

bool launchDetached(const std::string& program, const std::string& argument, std::string& error) {
  std::string programCopy = program;
  std::string argumentCopy = argument;
  char* const argv[] = {programCopy.data(), argumentCopy.data(), nullptr};
  int pipeEnds[2];
  if (::pipe2(pipeEnds, O_CLOEXEC) != 0) {
    error = std::generic_category().message(errno);
    return false;
  }
  pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeEnds[0]);
    runDetached(argv, pipeEnds[1]);
  }
  int forkErrno = errno;
  ::close(pipeEnds[1]);
  int failure = child < 0 ? forkErrno : readReport(pipeEnds[0]);
  ::close(pipeEnds[0]);
  if (child > 0) {
    while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
  if (failure != 0) {
    error = std::generic_category().message(failure);
    return false;
  }
  return true;
}

}  // namespace orb
