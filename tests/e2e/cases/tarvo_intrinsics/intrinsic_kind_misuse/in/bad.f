      PROGRAM MISUSE
      INTRINSIC SQRT
      REAL X, Y
      INTEGER C
      X = 4.0
      CALL SQRT(X)
      Y = SYSTEM_CLOCK(C)
      PRINT *, X, Y
      END
