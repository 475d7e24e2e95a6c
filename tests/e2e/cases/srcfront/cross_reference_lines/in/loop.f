      PROGRAM LOOP
      INTEGER I, N
      N = 0
      DO 10 I = 1, 3
         N = N + I
         I = I + 1
   10 CONTINUE
      PRINT *, N
      END
