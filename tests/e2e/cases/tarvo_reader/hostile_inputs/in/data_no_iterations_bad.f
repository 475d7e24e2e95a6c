      PROGRAM P
      REAL M(5), A(5,3)
      INTEGER I, J
      DATA (M(I), I = 3, 1) /1.0/
      DATA ((A(I,J), I = 5, 3), J = 1, 3) /9*1.0/
      PRINT *, M(1), A(1,1)
      END
