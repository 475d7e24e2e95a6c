      PROGRAM S
      X = 1                                                             + Y
      PRINT *, X
      END
