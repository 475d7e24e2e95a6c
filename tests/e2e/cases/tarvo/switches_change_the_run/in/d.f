      PROGRAM D
      INTEGER J
      J = 1
D     PRINT *, J
      END
