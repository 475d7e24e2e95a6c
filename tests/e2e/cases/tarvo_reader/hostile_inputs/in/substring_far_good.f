      PROGRAM P
      CHARACTER*10 C
      C = 'ABCDEFGHIJ'
      PRINT *, C(1:10)
      END
