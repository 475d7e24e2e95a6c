      PROGRAM DATAH
      INTEGER I
      CHARACTER*4 C
      DATA I /4HABCD/
      DATA C /4HWXYZ/
      PRINT *, I, C
      END
