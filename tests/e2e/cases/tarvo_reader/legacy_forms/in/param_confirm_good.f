      PROGRAM P
      PARAMETER (N = 10)
      INTEGER N
      REAL A(N)
      A(1) = 1.0
      PRINT *, A(1)
      END
