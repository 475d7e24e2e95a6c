// tarvo: the Fortran checker.
#include "checker/tarvo.h"
#include "frontend/base/standard_descriptors.h"

int main(int argc, char** argv) {
  keep_standard_descriptors_taken();
  return tarvo_main(argc, argv);
}
