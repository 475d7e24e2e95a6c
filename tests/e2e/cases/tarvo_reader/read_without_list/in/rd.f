      PROGRAM R
      INTEGER U, K
      REAL X
      U = 10
      READ (10)
      READ (U)
      READ (10, END=20)
      READ (10) X
      READ (10), X
      READ (U, ERR=20)
      READ 30, K
      READ (30), K
   20 CONTINUE
      PRINT 1.5, K
   30 FORMAT (I5)
      END
