// ilshow: prints the program database of an IL file.
#include "ilshow/ilshow.h"
#include "frontend/base/standard_descriptors.h"

int main(int argc, char** argv) {
  keep_standard_descriptors_taken();
  return ilshow_main(argc, argv);
}
