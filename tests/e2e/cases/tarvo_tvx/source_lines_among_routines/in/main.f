      PROGRAM MAIN
      INTEGER N
      N = 1
      CALL ADD(N)
      END
