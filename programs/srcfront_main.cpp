// srcfront: the Fortran front end. The whole run lives in the driver library.
#include "frontend/driver/driver.h"
#include "frontend/base/standard_descriptors.h"

int main(int argc, char** argv) {
  keep_standard_descriptors_taken();
  return srcfront_main(argc, argv);
}
