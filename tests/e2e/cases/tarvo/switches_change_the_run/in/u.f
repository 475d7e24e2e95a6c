      PROGRAM U
      INTEGER UNUSED, NEVSET, J, K
      J = NEVSET
      K = 1
      PRINT *, J
      X = 1.0
      PRINT *, X
      END
