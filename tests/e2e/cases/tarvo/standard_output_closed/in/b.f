      PROGRAM B
      X = = 1
      END
