      PROGRAM LENOK
      INTEGER*2 I
      INTEGER*8 K
      REAL*8 R
      LOGICAL*1 L
      LOGICAL*2 M
      COMPLEX*16 Z
      INTEGER*8 IF8
      I = 1
      K = I
      R = 2.0D0
      L = .TRUE.
      M = L
      Z = (1.0D0, 2.0D0)
      PRINT *, I, K, R, L, M, Z, IF8()
      END
      INTEGER*8 FUNCTION IF8()
      IF8 = 8
      END
