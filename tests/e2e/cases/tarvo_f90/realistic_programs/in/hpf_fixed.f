      PROGRAM HPFFIX
      INTEGER N
      PARAMETER (N = 100)
      REAL X(N), Y(N)
      INTEGER I
CHPF$ PROCESSORS P(4)
CHPF$ DISTRIBUTE X(BLOCK)
CHPF$+ ONTO P
CHPF$ ALIGN Y(I)
CHPF$+ WITH X(I)
      DO 10 I = 1, N
        X(I) = REAL(I)
        Y(I) = 2.0 * X(I)
   10 CONTINUE
      PRINT *, Y(N)
      END
