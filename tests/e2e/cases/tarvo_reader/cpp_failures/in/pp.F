#include "missing.h"
      PROGRAM P
      PRINT *, 1
      END
