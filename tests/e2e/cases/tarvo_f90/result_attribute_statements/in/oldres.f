      FUNCTION F(N)
      INTEGER N
      REAL F
      DIMENSION F(3)
      F = N
      END
