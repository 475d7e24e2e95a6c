      PROGRAM I
      INCLUDE 'inc.h'
      PRINT *, K
      END
