      SUBROUTINE SB(N)
      INTEGER*3 K
      N = 1
      END
