      PROGRAM LOOP
      INTEGER I, N
      N = 0
      DO 10 I = 1, 3
         N = N + I
         N = N * 2
   10 CONTINUE
      IF (N .GT. 5) THEN
         N = 1
      ELSE IF (N .GT. 2) THEN
         N = 2
      ELSE
         N = 3
      END IF
      PRINT *, N
      END
