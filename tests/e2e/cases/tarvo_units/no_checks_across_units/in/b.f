      SUBROUTINE B
      COMMON /C/ I
      I = 1
      R = F(1)
      CALL A
      END
      SUBROUTINE S(I)
      INTEGER I
      I = 0
      END
      INTEGER FUNCTION F(X)
      REAL X
      F = INT(X)
      END
      REAL FUNCTION F2()
      F2 = 0.0
      END
      SUBROUTINE S2
      CALL F2
      END
