      PROGRAM Q
      PARAMETER_X = 1
      END
