// The standard descriptors kept taken (standard_descriptors.h).
#include "frontend/base/standard_descriptors.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {
// How /dev/null is opened in place of a closed standard descriptor: the
// input and the output so that they cannot be used, the error stream so
// that it takes every message and keeps none.
constexpr int placeholder_modes[3] = {O_WRONLY, O_RDONLY, O_WRONLY};
// The standard descriptors that the program was started with closed, one
// bit each.
unsigned started_closed = 0;
}  // namespace

void keep_standard_descriptors_taken() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    started_closed |= 1u << fd;
    // The lowest free number is taken by open: fd itself, as those below
    // it are taken already.
    int opened = open("/dev/null", placeholder_modes[fd]);
    if (opened != fd) {
      if (opened < 0 || dup2(opened, fd) < 0) _exit(4);
      close(opened);
    }
  }
}

int descriptor_refusal(int fd, int wanted) {
  int access = fcntl(fd, F_GETFL);
  if (access < 0) return errno;
  int mode = access & O_ACCMODE;
  bool other_way = wanted == O_RDONLY ? mode == O_WRONLY : mode == O_RDONLY;
  return other_way ? EBADF : 0;
}

bool standard_descriptor_started_closed(int fd) {
  return fd >= 0 && fd <= 2 && (started_closed >> fd & 1u) != 0;
}
