      PROGRAM PROPER
      INTRINSIC SQRT
      REAL X, Y
      INTEGER C
      X = 4.0
      Y = SQRT(X)
      CALL SYSTEM_CLOCK(C)
      PRINT *, X, Y, C
      END
