      PROGRAM P
      PARAMETER (N = 10)
      REAL N
      PRINT *, N
      END
