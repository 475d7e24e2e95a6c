      SUBROUTINE ADD(N)
      INTEGER N
      INCLUDE 'k.inc'
      N = N + K
      END
