      PROGRAM Q
      INCLUDE 'inc.h'
      PRINT *, N
      END
