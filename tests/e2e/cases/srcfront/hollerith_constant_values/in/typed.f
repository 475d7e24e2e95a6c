      PROGRAM TYPED
      INTEGER I
      PARAMETER (I = 4HABCD)
      PRINT *, I
      END
