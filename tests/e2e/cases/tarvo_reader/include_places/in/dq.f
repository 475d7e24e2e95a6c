      PROGRAM D
      INCLUDE 'dq.inc'
      DATA C /1, 2/
      PRINT *, A, B, I, C
      END
