      SUBROUTINE B(N)
      INTEGER N
      PRINT *, N
      END
