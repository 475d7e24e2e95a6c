      PROGRAM OLDF
      INTEGER N /3/
      REAL A(2) /1.0, 2.0/
      CHARACTER*4 C /'ABCD'/
      INTEGER I, J /4/, K /5/
      INTEGER M
      I = N + J + K
      PRINT *, I, A(1), A(2), C, M
      END
