      PROGRAM P77
      IMPLICIT DOUBLE PRECISION (A-H, O-Z)
      PARAMETER (N = 3)
      DIMENSION C(0:N), A(4, 4)
      REAL A
      CHARACTER*16 UPCASE, NAME
      INTEGER LENTRM
      EXTERNAL FN, DFN
      COMMON // WORK(10), NWORK
      COMMON /CTRL/ TOL, MAXIT
      INTEGER MAXIT
      DATA (C(I), I = 0, N) /-5.0D0, -2.0D0, 0.0D0, 1.0D0/
      DATA ((A(I,J), I = 1, 4), J = 1, 4) /16*1.5/
      SQ(Y) = Y*Y
      HYP(Y, Z) = SQRT(SQ(Y) + SQ(Z))
      TOL = 1.0D-12
      MAXIT = 50
      NWORK = 0
      NAME = UPCASE('newton')
      WRITE (*, '(1X, A)') NAME(1:LENTRM(NAME))
      CALL NEWTON(FN, DFN, 2.0D0, TOL, MAXIT, X, IER)
      IF (IER) 10, 20, 10
   10 WRITE (*, *) 'NO CONVERGENCE', IER
      STOP 'FAILED'
   20 WRITE (*, 30) X, POLY(N, C, X), HYP(3.0D0, 4.0D0)
   30 FORMAT (1X, 'ROOT', F12.8, 2E12.4, F6.2)
      CALL TABLE(6, 4, A, 4)
      ASSIGN 40 TO LAB
      GO TO LAB, (40, 50)
   40 CONTINUE
   50 DO 60 I = 1, 10
      DO 60 J = 1, 2
         WORK(I) = I*J
   60 CONTINUE
      WRITE (*, *) WORK(10), NWORK
      END
C
      DOUBLE PRECISION FUNCTION FN(X)
      DOUBLE PRECISION X, C(0:3), POLY
      DATA C /-5.0D0, -2.0D0, 0.0D0, 1.0D0/
      FN = POLY(3, C, X)
      END
C
      DOUBLE PRECISION FUNCTION DFN(X)
      DOUBLE PRECISION X, C(0:3), DPOLY
      DATA C /-5.0D0, -2.0D0, 0.0D0, 1.0D0/
      DFN = DPOLY(3, C, X)
      END
