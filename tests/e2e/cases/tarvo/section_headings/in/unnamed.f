      X = 1
      PRINT *, X
      N = = 1
      END
