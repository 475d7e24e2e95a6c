      PROGRAM LENBAD
      INTEGER*3 I
      REAL*2 R
      LOGICAL*8 L
      INTEGER IF3
      I = 1
      R = 2.0
      L = .TRUE.
      PRINT *, I, R, L, IF3()
      END
      INTEGER*3 FUNCTION IF3()
      IF3 = 3
      END
