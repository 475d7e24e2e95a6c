      PROGRAM P
      PARAMETER X = 1
      PRINT *, X
      END
