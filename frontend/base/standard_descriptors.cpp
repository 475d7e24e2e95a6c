// The standard descriptors kept taken (standard_descriptors.h).
#include "frontend/base/standard_descriptors.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

void keep_standard_descriptors_taken() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // The lowest free number is taken by open: fd itself, as those below
    // it are taken already.
    int opened = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    if (opened != fd) {
      if (opened < 0 || dup2(opened, fd) < 0) _exit(4);
      close(opened);
    }
  }
}
