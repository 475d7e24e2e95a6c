      PROGRAM A
      X = 1.0
      END
