      PROGRAM COM
      INCLUDE 'inc.h'
      REAL A, B
      COMMON /BLK2/ A, B
      N = 1
      A = 2.0
      B = 3.0
      PRINT *, N, A, B
      END
