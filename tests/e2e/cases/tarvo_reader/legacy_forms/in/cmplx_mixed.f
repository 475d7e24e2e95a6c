      PROGRAM P
      REAL X
      INTEGER I
      COMPLEX Z
      X = 1.0
      I = 2
      Z = CMPLX(X, I)
      PRINT *, Z
      END
