// The wrapper through which an end-to-end case runs each program: it is
// installed under the program's name, runs the program of that name from
// the folder RUN_RECORDED_BIN with the same arguments, and ends as the
// program did, with its exit status or 128 + the signal that ended it. A run
// ended by a signal other than SIGPIPE (a crash, an abort, a sanitizer trap)
// is also appended to the file RUN_RECORDED_CRASHES as one line
// "NAME ARGS: ended by signal N", for the case runner to fail the case.
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
  const char* bin = std::getenv("RUN_RECORDED_BIN");
  const char* crashes = std::getenv("RUN_RECORDED_CRASHES");
  if (argc < 1 || bin == nullptr || crashes == nullptr) {
    std::fprintf(stderr, "run_recorded: RUN_RECORDED_BIN and RUN_RECORDED_CRASHES must be set\n");
    return 127;
  }
  const char* slash = std::strrchr(argv[0], '/');
  const char* name = slash != nullptr ? slash + 1 : argv[0];
  std::string program = std::string(bin) + "/" + name;

  pid_t pid = fork();
  if (pid < 0) {
    std::perror("run_recorded: fork");
    return 127;
  }
  if (pid == 0) {
    argv[0] = const_cast<char*>(name);
    execv(program.c_str(), argv);
    std::fprintf(stderr, "run_recorded: cannot run %s: %s\n", program.c_str(), std::strerror(errno));
    _exit(127);
  }
  // Signals meant for the program (a terminal's, a pipeline's) reach it as
  // well; the wrapper waits for its end.
  std::signal(SIGINT, SIG_IGN);
  std::signal(SIGQUIT, SIG_IGN);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) {
      std::perror("run_recorded: waitpid");
      return 127;
    }
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  int sig = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  if (sig != SIGPIPE) {
    std::string line = std::string(name);
    for (int i = 1; i < argc; ++i) line += std::string(" ") + argv[i];
    line += ": ended by signal " + std::to_string(sig) + "\n";
    if (FILE* f = std::fopen(crashes, "a")) {
      std::fputs(line.c_str(), f);
      std::fclose(f);
    }
  }
  return 128 + sig;
}
