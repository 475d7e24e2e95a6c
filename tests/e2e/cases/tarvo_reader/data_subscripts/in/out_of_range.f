C     CONSTANT SUBSCRIPTS OUTSIDE THE BOUNDS, BELOW AND ABOVE, IN ONE
C     DIMENSION AND IN THE SECOND OF TWO, BESIDE THE BOUNDS THEMSELVES.
      PROGRAM P
      INTEGER C(3), D(0:2), H(2,3), E(3), F
      DATA C(4) /4/
      DATA C(3), C(1) /3, 1/
      DATA D(-1) /0/
      DATA D(0), D(2) /0, 2/
      DATA H(2,4) /5/
      DATA H(2,3) /6/
      DATA (C(I), I = 2, 2) /7/
      EQUIVALENCE (E(4), F)
      PRINT *, C, D, H, E, F
      END
